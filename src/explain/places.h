// Places in the input text: lines and columns as an editor counts them, the
// tokens the reader takes, and bytes and counts as messages show them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace funnels::explain {

// A byte of the input, as an offset and as the line and column an editor
// shows for it (both from 1; a line ends at LF, at CR LF and at a lone CR;
// columns count bytes).
struct Place {
  std::uint64_t offset;
  std::uint64_t line;
  std::uint64_t column;
};

// The lines of a text, found once, so that each place costs a search rather
// than a scan from the start.
class Lines {
public:
  explicit Lines(std::string_view text);
  Place place_of(std::uint64_t offset) const;

private:
  // The offset of each line's first byte.
  std::vector<std::uint64_t> starts_;
};

// A token as the reader takes it: after the blanks at `from`, up to 32 bytes
// above 32. None when the text ends first, at its end or at a Ctrl-Z.
struct Token {
  std::uint64_t start;
  std::uint64_t length;
  std::uint64_t end() const { return start + length; }
};

std::optional<Token> token_at(std::string_view text, std::uint64_t from);

// The bytes as C escapes them: printable ASCII as it is, \r, \n, \t, \\, \"
// and \xHH for the rest.
std::string escaped(std::string_view bytes);

// The bytes escaped and in double quotes, as messages show a token or a
// line: "3x", "1 2 3 \r\n".
std::string in_quotes(std::string_view bytes);

// A count and its noun: "1 link", "3 links".
std::string plural(std::size_t count, const char* one, const char* many);

// A file name as messages show it: control bytes and backslashes escaped as
// above, so that no name can break a message's line, and every other byte
// as it is, so that a UTF-8 name reads as it is spelt.
std::string shown_name(std::string_view name);

// Whether the token is a number as the reader's grammar writes one: an
// optional sign, then decimal digits or "$" and hexadecimal digits. Its
// range is not checked.
bool looks_like_number(std::string_view token);

} // namespace funnels::explain

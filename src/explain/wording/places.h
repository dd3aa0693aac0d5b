// Places in the input text: lines and columns as an editor counts them, and
// the tokens the reader takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace funnels::explain {

// An index into the input text, which the tool holds whole. The file layer
// counts a file's bytes in 64 bits, wider than an index where pointers have
// 32 (WebAssembly's); each of its offsets into a text held whole fits one,
// as text_index() asserts.
using TextIndex = std::size_t;
TextIndex text_index(std::uint64_t file_offset);

// A byte of the input, as an offset and as the line and column an editor
// shows for it (both from 1; a line ends at LF, at CR LF and at a lone CR;
// columns count bytes).
struct Place {
  TextIndex offset;
  TextIndex line;
  TextIndex column;
};

// The lines of a text, found once, so that each place costs a search rather
// than a scan from the start.
class Lines {
public:
  explicit Lines(std::string_view text);
  Place place_of(TextIndex offset) const;

private:
  // The offset of each line's first byte.
  std::vector<TextIndex> starts_;
};

// A token as the reader takes it: after the blanks at `from`, up to 32 bytes
// above 32. None when the text ends first, at its end or at a Ctrl-Z.
struct Token {
  TextIndex start;
  TextIndex length;
  TextIndex end() const { return start + length; }
};

std::optional<Token> token_at(std::string_view text, TextIndex from);

// The end of the whole run of token bytes at `token`, past the cut the
// reader makes after max_token bytes.
TextIndex whole_end(std::string_view text, const Token& token);

// Whether the token is a number as the reader's grammar writes one: an
// optional sign, then decimal digits or "$" and hexadecimal digits. Its
// range is not checked.
bool looks_like_number(std::string_view token);

// A whole run of token bytes that is a number: the bytes [start, end).
struct NumberRun {
  TextIndex start;
  TextIndex end;
};

// The whole runs of token bytes in [from, to) that are numbers, in order; a
// run is cut at `to`.
std::vector<NumberRun> number_runs(std::string_view text, TextIndex from, TextIndex to);

} // namespace funnels::explain

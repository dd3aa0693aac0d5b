// Places in the input text.
#include "explain/places.h"

#include "files/text_file.h"

#include <algorithm>
#include <array>

namespace funnels::explain {

namespace {

// The text file layer's byte classes, so that the tokens and lines told
// here are those the reader meets.
using in_place::carriage_return;
using in_place::end_of_text;
using in_place::is_blank;
using in_place::is_token_byte;
using in_place::line_feed;
using in_place::space;

} // namespace

Lines::Lines(std::string_view text) : starts_{0} {
  for (std::uint64_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<std::uint8_t>(text[i]);
    // CR LF ends one line, at its LF.
    const bool ends_line =
        byte == line_feed ||
        (byte == carriage_return &&
         (i + 1 >= text.size() || static_cast<std::uint8_t>(text[i + 1]) != line_feed));
    if (ends_line)
      starts_.push_back(i + 1);
  }
}

Place Lines::place_of(std::uint64_t offset) const {
  // The last line that starts at or before the offset.
  const auto line = std::upper_bound(starts_.begin(), starts_.end(), offset) - 1;
  return {offset, static_cast<std::uint64_t>(line - starts_.begin()) + 1, offset - *line + 1};
}

std::optional<Token> token_at(std::string_view text, std::uint64_t from) {
  std::uint64_t at = from;
  while (at < text.size() && is_blank(static_cast<std::uint8_t>(text[at])))
    ++at;
  if (at >= text.size() || static_cast<std::uint8_t>(text[at]) == end_of_text)
    return std::nullopt;
  std::uint64_t length = 0;
  while (at + length < text.size() && length < max_token &&
         is_token_byte(static_cast<std::uint8_t>(text[at + length])))
    ++length;
  return Token{at, length};
}

namespace {

// Appends the byte as escaped() writes it, or as it is when it needs no
// escape; `keep_high` keeps the bytes from 128 up as they are.
void append_escaped(std::string& out, char ch, bool keep_high) {
  static constexpr std::array<char, 16> hex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                               '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
  const auto byte = static_cast<unsigned char>(ch);
  switch (ch) {
  case '\r':
    out += "\\r";
    return;
  case '\n':
    out += "\\n";
    return;
  case '\t':
    out += "\\t";
    return;
  case '\\':
    out += "\\\\";
    return;
  default:
    break;
  }
  if ((byte >= space && byte < 127) || (keep_high && byte >= 128)) {
    out += ch;
    return;
  }
  out += "\\x";
  out += hex[byte >> 4];
  out += hex[byte & 15];
}

} // namespace

std::string escaped(std::string_view bytes) {
  std::string out;
  for (const char ch : bytes) {
    if (ch == '"')
      out += '\\';
    append_escaped(out, ch, false);
  }
  return out;
}

std::string in_quotes(std::string_view bytes) { return "\"" + escaped(bytes) + "\""; }

std::string plural(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string shown_name(std::string_view name) {
  std::string out;
  for (const char ch : name)
    append_escaped(out, ch, true);
  return out;
}

bool looks_like_number(std::string_view token) {
  if (!token.empty() && (token.front() == '+' || token.front() == '-'))
    token.remove_prefix(1);
  const bool hex = !token.empty() && token.front() == '$';
  if (hex)
    token.remove_prefix(1);
  if (token.empty())
    return false;
  return std::ranges::all_of(token, [hex](char ch) {
    const bool digit = ch >= '0' && ch <= '9';
    const bool hex_letter = (ch >= 'A' && ch <= 'F') || (ch >= 'a' && ch <= 'f');
    return digit || (hex && hex_letter);
  });
}

} // namespace funnels::explain

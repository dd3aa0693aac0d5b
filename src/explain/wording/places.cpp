// Places in the input text.
#include "explain/wording/places.h"

#include "files/text_file.h"

#include <algorithm>
#include <cassert>

namespace funnels::explain {

// Maps byte offsets to lines and columns, and finds tokens and numbers in the text. Lines scans
// the text once for line starts, and place_of then searches that table. The token functions share
// is_token_byte, so they agree on where a run of token bytes stops; token_at also stops at
// max_token bytes, and whole_end goes on from there.
TextIndex text_index(std::uint64_t file_offset) {
  assert(file_offset <= SIZE_MAX && "an offset into a text held whole fits an index into it");
  return static_cast<TextIndex>(file_offset);
}

namespace {

// The text file layer's byte classes, so that the tokens and lines told
// here are those the reader meets.
using in_place::carriage_return;
using in_place::end_of_text;
using in_place::is_blank;
using in_place::is_token_byte;
using in_place::line_feed;

} // namespace

Lines::Lines(std::string_view text) : starts_{0} {
  for (TextIndex i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<std::uint8_t>(text[i]);
    // CR LF ends one line, at its LF.
    const bool ends_line =
        byte == line_feed ||
        (byte == carriage_return &&
         (i + 1 >= text.size() || static_cast<std::uint8_t>(text[i + 1]) != line_feed));
    // A line break at the very end still starts a line: "a\n" gives the starts 0 and 2.
    if (ends_line)
      starts_.push_back(i + 1);
  }
}

Place Lines::place_of(TextIndex offset) const {
  // The last line that starts at or before the offset.
  const auto line = std::upper_bound(starts_.begin(), starts_.end(), offset) - 1;
  return {offset, static_cast<TextIndex>(line - starts_.begin()) + 1, offset - *line + 1};
}

std::optional<Token> token_at(std::string_view text, TextIndex from) {
  TextIndex at = from;
  while (at < text.size() && is_blank(static_cast<std::uint8_t>(text[at])))
    ++at;
  if (at >= text.size() || static_cast<std::uint8_t>(text[at]) == end_of_text)
    return std::nullopt;
  TextIndex length = 0;
  while (at + length < text.size() && length < max_token &&
         is_token_byte(static_cast<std::uint8_t>(text[at + length])))
    ++length;
  return Token{at, length};
}

TextIndex whole_end(std::string_view text, const Token& token) {
  TextIndex end = token.end();
  while (end < text.size() && is_token_byte(static_cast<std::uint8_t>(text[end])))
    ++end;
  return end;
}

bool looks_like_number(std::string_view token) {
  if (!token.empty() && (token.front() == '+' || token.front() == '-'))
    token.remove_prefix(1);
  const bool hex = !token.empty() && token.front() == '$';
  if (hex)
    token.remove_prefix(1);
  // A lone sign or "$" has nothing left here, and all_of would be true for it.
  if (token.empty())
    return false;
  return std::all_of(token.begin(), token.end(), [hex](char ch) {
    const bool digit = ch >= '0' && ch <= '9';
    const bool hex_letter = (ch >= 'A' && ch <= 'F') || (ch >= 'a' && ch <= 'f');
    return digit || (hex && hex_letter);
  });
}

// `to` must not exceed text.size(), since the loops check against `to` alone. A `from` inside a
// run takes the rest as a run: in "12 345", 4 finds "45".
std::vector<NumberRun> number_runs(std::string_view text, TextIndex from, TextIndex to) {
  std::vector<NumberRun> numbers;
  TextIndex at = from;
  while (at < to) {
    if (!is_token_byte(static_cast<std::uint8_t>(text[at]))) {
      ++at;
      continue;
    }
    TextIndex end = at;
    while (end < to && is_token_byte(static_cast<std::uint8_t>(text[end])))
      ++end;
    // The run is tested whole, so digits within a longer word are not reported.
    if (looks_like_number(text.substr(at, end - at)))
      numbers.push_back({at, end});
    at = end;
  }
  return numbers;
}

} // namespace funnels::explain

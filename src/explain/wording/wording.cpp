// The words of the explain tool's messages.
#include "explain/wording/wording.h"

#include "files/in_place.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace funnels::explain {

// Builds the pieces of text that messages are made of; each function returns a new string and
// keeps no state between calls. Escaping is shared: append_escaped handles one byte, and escaped
// and shown_name differ in what they let through. in_quotes wraps escaped, while shell_quoted
// relies on shown_name for text with control bytes. fill scans only the pattern, so a "{}" inside
// a part is copied as it is.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> parts) {
  std::string out;
  const std::string_view* part = parts.begin();
  for (std::size_t at = 0; at < pattern.size(); ++at) {
    if (pattern.substr(at, 2) == "{}") {
      assert(part != parts.end() && "a pattern has a part for each {}");
      out += *part;
      ++part;
      // Together with the loop's own step this passes both braces.
      ++at;
      continue;
    }
    out += pattern[at];
  }
  assert(part == parts.end() && "a pattern has a {} for each part");
  return out;
}

// A count of 0 takes the plural: "0 links".
std::string plural(std::uint64_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string word_list(const std::vector<std::string>& words) {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    // With three words, i = 1 puts a comma and i = 2, the last, puts "and".
    if (i > 0)
      text += i + 1 == words.size() ? " and " : ", ";
    text += words[i];
  }
  return text;
}

namespace {

// The numbers a message lists by name; more are counted, so that a line of
// many stays short.
constexpr std::size_t most_numbers_named = 6;

} // namespace

std::string the_numbers(const std::vector<std::string>& numbers) {
  // Six numbers are still named; seven become "7 numbers".
  if (numbers.size() > most_numbers_named)
    return plural(numbers.size(), "number", "numbers");
  return (numbers.size() == 1 ? "the number " : "the numbers ") + word_list(numbers);
}

namespace {

// Appends the byte as escaped() writes it, or as it is when it needs no
// escape; `keep_high` keeps the bytes from 128 up as they are.
void append_escaped(std::string& out, char ch, bool keep_high) {
  static constexpr std::array<char, 16> hex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                               '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
  // Where char is signed, a byte from 128 up would be negative and its shift would index outside
  // the hex table.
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
  // 127 (DEL) is excluded and comes out as \x7F.
  if ((byte >= in_place::space && byte < 127) || (keep_high && byte >= 128)) {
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
    // append_escaped leaves a double quote alone, so its backslash is added here, and names from
    // shown_name keep their quotes bare.
    if (ch == '"')
      out += '\\';
    append_escaped(out, ch, false);
  }
  return out;
}

std::string in_quotes(std::string_view bytes) { return "\"" + escaped(bytes) + "\""; }

namespace {

// Without the cast, a signed char would make each byte of a UTF-8 letter negative and so count as
// control.
bool is_control(char ch) { return static_cast<unsigned char>(ch) < ' ' || ch == '\x7F'; }

bool holds_control(std::string_view text) {
  return std::any_of(text.begin(), text.end(), is_control);
}

} // namespace

std::string shown_name(std::string_view name) {
  // A name without control bytes needs no escape, and a Windows path keeps
  // its backslashes single, as the user typed it.
  if (!holds_control(name))
    return std::string(name);
  std::string out;
  for (const char ch : name)
    append_escaped(out, ch, true);
  return out;
}

std::string shell_quoted(std::string_view text) {
  const bool control = holds_control(text);
  std::string out = control ? "$'" : "'";
  for (const char ch : control ? shown_name(text) : std::string(text)) {
    // Plain single quotes have no escape, so the word is closed, a quoted quote added and the word
    // reopened: it's becomes 'it'\''s'. Inside $'...' a backslash is enough, and it is added after
    // shown_name has run, so it is not doubled.
    if (ch == '\'')
      out += control ? "\\'" : "'\\''";
    else
      out += ch;
  }
  return out + "'";
}

bool powershell_names(std::string_view name) {
  return std::none_of(name.begin(), name.end(),
                      [](char ch) { return static_cast<unsigned char>(ch) < ' ' || ch == '\x7F'; });
}

std::string powershell_quoted(std::string_view text) {
  std::string out = "'";
  for (const char ch : text) {
    out += ch;
    if (ch == '\'')
      out += '\'';
  }
  return out + "'";
}

std::string place_text(const std::optional<Place>& place) {
  if (!place)
    return "";
  return fill("line {}, column {}: ", {std::to_string(place->line), std::to_string(place->column)});
}

std::string node_list(const std::vector<int>& nodes) {
  std::string text;
  for (std::size_t i = 0; i < nodes.size();) {
    std::size_t last = i;
    // Extends the run while each number is one more than the last, so only ascending neighbours
    // join; a duplicate starts a new run.
    while (last + 1 < nodes.size() && nodes[last + 1] == nodes[last] + 1)
      ++last;
    if (!text.empty())
      text += ", ";
    text += std::to_string(nodes[i]);
    if (last > i) {
      // A run of two reads as a pair and only longer ones get a dash: 1, 2, 3, 5, 6 gives "1-3, 5,
      // 6".
      text += last == i + 1 ? ", " : "-";
      text += std::to_string(nodes[last]);
    }
    i = last + 1;
  }
  return text;
}

// The closing node must be in the list already: 1, 3 gives "1 -> 3", with no return to 1.
std::string cycle_text(const std::vector<int>& cycle) {
  std::string text;
  for (const int node : cycle) {
    if (!text.empty())
      text += " -> ";
    text += std::to_string(node);
  }
  return text;
}

} // namespace funnels::explain

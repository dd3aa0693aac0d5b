// The findings about an input, each kind made by one function from the
// trace of its reading, and the fixes offered for them, each checked by
// reading the mended bytes.
#pragma once

#include "explain/reading/finding.h"
#include "explain/reading/read_trace.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace funnels::explain {

// An input, its lines and the trace of its reading: what every finding is
// made from.
struct Input {
  const std::string& name;
  std::string_view text;
  const Lines& lines;
  const ReadTrace& trace;

  Finding at(Kind kind, TextIndex offset, std::string message) const {
    return {kind, name, lines.place_of(offset), std::move(message)};
  }
  Finding about(Kind kind, std::string message) const {
    return {kind, name, std::nullopt, std::move(message)};
  }
  Note note(TextIndex offset, std::string message) const {
    return {lines.place_of(offset), std::move(message)};
  }
  std::string_view bytes(TextIndex from, TextIndex to) const {
    return text.substr(from, to - from);
  }
  TextIndex line_of(TextIndex offset) const { return lines.place_of(offset).line; }
};

// The failure that stopped the reading, or none; told from the trace.
std::optional<Finding> failure_of(const Input& input);

// The warnings about what the reading accepted, in the order of the text.
// `stored_above_n` is how many links into nodes above N the store holds.
std::vector<Finding> warnings_of(const Input& input, bool failed, int stored_above_n);

// Whether line 1 holds N and then a number, which funnels skips: the layout
// of N and M on one line.
bool m_on_n_line(const Input& input);

// How many links the text after the last link holds, as lines of two
// numbers each; 0 when it holds anything else.
std::size_t links_after(const Input& input);

// Offers on each finding the first of its candidate fixes that is safe, or
// says what the user must decide; reads candidates with trace_bytes().
void add_fixes(const Input& input, std::optional<Finding>& failure, std::vector<Finding>& warnings);

// What the reader does with the rest of a token it cut, as a message's
// last part: reads it as the next number, skips it with the line, or reads
// no more.
std::string cut_rest(const Input& input, const Taken& taken);

// Whether the token is numbers joined by ; or , as a spreadsheet's CSV
// writes them: "1;2", "3,4,5".
bool joined_numbers(std::string_view token);

// The numbers as the file writes them in [from, to): each whole token that
// is a number, escaped.
std::vector<std::string> numbers_in(std::string_view text, TextIndex from, TextIndex to);

} // namespace funnels::explain

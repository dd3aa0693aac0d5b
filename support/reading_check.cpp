// What must hold of the explain tool's reading for every input.
#include "reading_check.h"

#include "graph_text.h"
#include "program_state.h"

#include "explain/reading/reading.h"
#include "files/text_file.h"
#include "graph_io/read_input.h"

#include <algorithm>
#include <vector>

namespace funnels::support {

namespace {

// Holds the explain tool's account of a text against the text itself, and its proposed fixes
// against the program's own reader. One check counts how often the trace covers each byte; the
// other applies a fix's edits, has the program read the result, then compares traces from before
// and after. Both return nothing when all is well, else the first fault found. Checking a fix
// overwrites the input file and the global state.
bool is_token_byte(char ch) { return static_cast<unsigned char>(ch) > ' '; }

std::string at(const char* what, std::size_t offset) {
  return std::string(what) + " at offset " + std::to_string(offset);
}

// The whole tokens of the text that are numbers: a sign, then digits, or
// "$" and hexadecimal digits.
struct Number {
  std::size_t start;
  std::size_t end;
};

// Tests the form only, not the size: "+$1F" and "-7" pass, while "-", "$" and "1F" do not.
bool is_number(std::string_view word) {
  if (!word.empty() && (word[0] == '+' || word[0] == '-'))
    word.remove_prefix(1);
  const bool hex = !word.empty() && word[0] == '$';
  if (hex)
    word.remove_prefix(1);
  if (word.empty())
    return false;
  return std::all_of(word.begin(), word.end(), [hex](char ch) {
    const bool digit = ch >= '0' && ch <= '9';
    const bool letter = (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
    return digit || (hex && letter);
  });
}

std::vector<Number> numbers_of(std::string_view text) {
  std::vector<Number> numbers;
  for (std::size_t i = 0; i < text.size();) {
    if (!is_token_byte(text[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && is_token_byte(text[end]))
      ++end;
    if (is_number(text.substr(i, end - i)))
      numbers.push_back({i, end});
    i = end;
  }
  return numbers;
}

// Both ends must agree, so a number of which the reading took only a part does not count as taken.
bool taken_by(const explain::ReadTrace& trace, std::size_t start, std::size_t length) {
  return std::any_of(trace.taken.begin(), trace.taken.end(), [&](const explain::Taken& each) {
    return each.token.start == start && each.whole_end == start + length;
  });
}

bool in_rest_of_line(const explain::ReadTrace& trace, std::size_t offset) {
  return std::any_of(trace.skipped.begin(), trace.skipped.end(), [&](const explain::Skipped& each) {
    return each.why == explain::Why::rest_of_line && each.from <= offset && offset < each.to;
  });
}

// Whether a whole token that is no number stands before `offset` on its
// line, which ends at CR or LF.
bool after_a_word(std::string_view text, std::size_t offset) {
  std::size_t from = offset;
  while (from > 0 && text[from - 1] != '\r' && text[from - 1] != '\n')
    --from;
  while (from < offset) {
    if (!is_token_byte(text[from])) {
      ++from;
      continue;
    }
    std::size_t end = from;
    while (end < text.size() && is_token_byte(text[end]))
      ++end;
    // A token that runs past the offset is not before it, so the number being asked about never
    // counts as its own word.
    if (end <= offset && !is_number(text.substr(from, end - from)))
      return true;
    from = end;
  }
  return false;
}

} // namespace

std::optional<std::string> unaccounted_byte(std::string_view text,
                                            const explain::ReadTrace& trace) {
  // How many taken or skipped stretches cover each byte; every token byte must end at exactly 1.
  std::vector<int> cover(text.size(), 0);
  const auto mark = [&](std::size_t from, std::size_t to,
                        const char* what) -> std::optional<std::string> {
    // Comes before the blank test, which indexes text[from] and text[to - 1] and needs both to lie
    // in the text.
    if (from >= to || to > text.size())
      return at(what, from);
    if (!is_token_byte(text[from]) || !is_token_byte(text[to - 1]))
      return at("a stretch that starts or ends at a blank", from);
    for (std::size_t i = from; i < to; ++i)
      ++cover[i];
    return std::nullopt;
  };
  for (const explain::Taken& taken : trace.taken) {
    if (auto wrong = mark(taken.token.start, taken.token.end(), "an empty or outlying token"))
      return wrong;
    // A skipped stretch may hold blanks between its ends, but a taken token may not, and mark
    // looks only at the two ends.
    for (std::size_t i = taken.token.start; i < taken.token.end(); ++i) {
      if (!is_token_byte(text[i]))
        return at("a taken token holding a blank", i);
    }
  }
  for (const explain::Skipped& skipped : trace.skipped) {
    if (auto wrong = mark(skipped.from, skipped.to, "an empty or outlying stretch"))
      return wrong;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (is_token_byte(text[i]) && cover[i] != 1)
      return at(cover[i] == 0 ? "a token byte neither taken nor skipped"
                              : "a token byte taken or skipped twice",
                i);
  }
  return std::nullopt;
}

// Copies the text between edits and puts each replacement in place of its bytes: "1 2 3" with the
// byte at offset 2 replaced by "75" becomes "1 75 3". Offsets always refer to the original text.
std::optional<std::string> mended(std::string_view text, const explain::Fix& fix) {
  std::string out;
  std::size_t done = 0;
  for (const explain::Edit& edit : fix.edits) {
    // `done` is the end of the last edit, so edits must be sorted and may touch but not overlap.
    if (edit.offset < done || edit.offset + edit.length > text.size())
      return std::nullopt;
    out.append(text.substr(done, edit.offset - done));
    out += edit.replacement;
    done = edit.offset + edit.length;
  }
  out.append(text.substr(done));
  return out;
}

std::optional<std::string> broken_fix(std::string_view text, const explain::Fix& fix) {
  const std::optional<std::string> bytes = mended(text, fix);
  if (!bytes)
    return "edits out of order or beyond the text";
  // The program itself reads the mended file.
  reset_program_state();
  write_file(input_file_name, *bytes);
  read_input();
  if (io_status != status::ok)
    return "the mended file fails: " + *bytes;
  // Each number no edit touches must be taken where the edits moved it.
  const explain::ReadTrace before = explain::trace_bytes(text);
  const explain::ReadTrace trace = explain::trace_bytes(*bytes);
  for (const Number& number : numbers_of(text)) {
    std::int64_t shift = 0;
    bool touched = false;
    for (const explain::Edit& edit : fix.edits) {
      const std::size_t edit_end = edit.offset + edit.length;
      // An insertion touches a number only strictly within it. For a number at 4 to 7, inserting
      // at 5 splits it, while inserting at 4 merely moves it and at 7 leaves it in place. A
      // replacement touches it when the two ranges share a byte.
      const bool inside = edit.length == 0 ? number.start < edit.offset && edit.offset < number.end
                                           : edit.offset < number.end && number.start < edit_end;
      touched = touched || inside;
      // Edits that end at or before the number move it by their change in length. Replacing 3
      // bytes with 1 gives -2, so a number at 10 is looked for at 8; the sum is signed because it
      // can be negative.
      if (edit_end <= number.start)
        shift += static_cast<std::int64_t>(edit.replacement.size()) -
                 static_cast<std::int64_t>(edit.length);
    }
    if (touched)
      continue;
    const auto start = static_cast<std::size_t>(static_cast<std::int64_t>(number.start) + shift);
    if (taken_by(trace, start, number.end - number.start))
      continue;
    // A number of a comment may stay skipped: one that the file's own
    // reading did not take either, skipped after the fix with the rest of
    // its line, after a word on that line.
    if (taken_by(before, number.start, number.end - number.start) ||
        !in_rest_of_line(trace, start) || !after_a_word(*bytes, start))
      return at("a number the fix drops, first", number.start);
  }
  return std::nullopt;
}

// The failure's fix comes first, then those of the warnings in their order; findings without a fix
// add nothing, so the list may be empty.
std::vector<explain::Fix> fixes_of(const explain::Reading& reading) {
  std::vector<explain::Fix> fixes;
  if (reading.failure && reading.failure->fix)
    fixes.push_back(*reading.failure->fix);
  for (const explain::Finding& warning : reading.warnings) {
    if (warning.fix)
      fixes.push_back(*warning.fix);
  }
  return fixes;
}

} // namespace funnels::support

// The fixes offered for the findings: each candidate is a list of edits,
// and it is offered only when the mended bytes read without a failure and
// keep every number of the file that the edits do not touch.
#include "explain/reading/findings.h"
#include "explain/reading/reading.h"
#include "explain/wording/messages.h"
#include "explain/wording/wording.h"

#include "driver/limits.h"
#include "files/in_place.h"

#include <algorithm>
#include <cassert>

namespace funnels::explain {

bool joined_numbers(std::string_view token) {
  const std::size_t separator = token.find_first_of(";,");
  if (separator == std::string_view::npos)
    return false;
  std::size_t from = 0;
  for (std::size_t at = separator; from <= token.size(); at = token.find_first_of(";,", from)) {
    const std::size_t end = at == std::string_view::npos ? token.size() : at;
    if (!looks_like_number(token.substr(from, end - from)))
      return false;
    from = end + 1;
  }
  return true;
}

std::string applied(std::string_view text, const std::vector<Edit>& edits) {
  std::string out;
  TextIndex at = 0;
  for (const Edit& edit : edits) {
    assert(edit.offset >= at && edit.offset + edit.length <= text.size() &&
           "edits stand in order, within the text, without overlapping");
    out += text.substr(at, edit.offset - at);
    out += edit.replacement;
    at = edit.offset + edit.length;
  }
  out += text.substr(at);
  return out;
}

namespace {

bool touches(const Edit& edit, const NumberRun& number) {
  if (edit.length == 0)
    return number.start < edit.offset && edit.offset < number.end;
  return edit.offset < number.end && number.start < edit.offset + edit.length;
}

// Where a byte at `offset`, touched by no edit, stands once they are made.
TextIndex moved(TextIndex offset, const std::vector<Edit>& edits) {
  TextIndex at = offset;
  for (const Edit& edit : edits) {
    if (edit.offset + edit.length > offset || (edit.length == 0 && edit.offset > offset))
      break;
    at = at + edit.replacement.size() - edit.length;
  }
  return at;
}

// Whether the number at `start` follows a word that is no number on its
// line, as an editor shows the line: it is part of a comment.
bool in_comment(std::string_view text, TextIndex start) {
  TextIndex line = start;
  while (line > 0 && text[line - 1] != '\n' && text[line - 1] != '\r')
    --line;
  for (std::optional<Token> token = token_at(text, line); token && whole_end(text, *token) <= start;
       token = token_at(text, whole_end(text, *token))) {
    if (!looks_like_number(text.substr(token->start, whole_end(text, *token) - token->start)))
      return true;
  }
  return false;
}

bool taken_at(const ReadTrace& trace, TextIndex start, TextIndex length) {
  return std::any_of(trace.taken.begin(), trace.taken.end(), [&](const Taken& taken) {
    return taken.token.start == start && taken.whole_end == start + length;
  });
}

bool skipped_with_line(const ReadTrace& trace, TextIndex start) {
  return std::any_of(trace.skipped.begin(), trace.skipped.end(), [&](const Skipped& each) {
    return each.why == Why::rest_of_line && each.from <= start && start < each.to;
  });
}

// Whether the mended text reads without a failure and takes, as N, M or a
// link member, every number of the text that no edit touches; but a number
// in a comment that funnels skips with its line both before and after.
bool safe(const Input& input, const std::vector<Edit>& edits) {
  const std::string_view text = input.text;
  const std::string mended = applied(text, edits);
  const ReadTrace trace = trace_bytes(mended);
  if (trace.failed())
    return false;
  const std::vector<NumberRun> numbers = number_runs(text, 0, text.size());
  return std::all_of(numbers.begin(), numbers.end(), [&](const NumberRun& number) {
    if (std::any_of(edits.begin(), edits.end(),
                    [&](const Edit& edit) { return touches(edit, number); }))
      return true;
    const TextIndex start = moved(number.start, edits);
    const TextIndex length = number.end - number.start;
    if (taken_at(trace, start, length))
      return true;
    // Still a whole token of its own, which no edit joined to another.
    const std::optional<Token> token = token_at(mended, start);
    const bool whole =
        (start == 0 || !in_place::is_token_byte(static_cast<std::uint8_t>(mended[start - 1]))) &&
        token && token->start == start && whole_end(mended, *token) == start + length;
    return whole && !taken_at(input.trace, number.start, length) &&
           skipped_with_line(trace, start) && in_comment(mended, start);
  });
}

// What the LF fix's commands do: each LF, with the CRs right before it,
// becomes CR LF. A last line without LF, a Ctrl-Z that ends the text among
// it, is left as it is: funnels reads it so, and CR LF after it would make
// it one more line.
std::vector<Edit> lf_edits(std::string_view text, TextIndex from = 0) {
  std::vector<Edit> edits;
  for (TextIndex lf = text.find('\n', from); lf != std::string_view::npos;
       lf = text.find('\n', lf + 1)) {
    TextIndex crs = lf;
    while (crs > from && text[crs - 1] == '\r')
      --crs;
    if (lf - crs != 1)
      edits.push_back({crs, lf - crs, "\r"});
  }
  return edits;
}

constexpr std::string_view utf8_mark = "\xEF\xBB\xBF";

// Whether every byte of the text from `from` on is ASCII, so that
// PowerShell's reading of it as text and its writing as UTF-8 give the
// same bytes.
bool ascii_from(std::string_view text, TextIndex from) {
  return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(),
                     [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
}

// The commands that remove a UTF-8 byte-order mark (`mark`) and make the
// line ends CR LF (`lf`), as the edits of mark_edits() and lf_edits() do:
// sed on NUL-separated records, so that no line end is added at the end;
// PowerShell, whose reading of the text drops the mark, only where the rest
// is ASCII.
std::vector<Command> text_commands(const Input& input, bool mark, bool lf) {
  std::string script;
  if (mark)
    script = "1s/^\\xEF\\xBB\\xBF//";
  if (lf)
    script += std::string(script.empty() ? "" : "; ") + "s/\\r*\\n/\\r\\n/g";
  std::vector<Command> commands = {
      {Shell::posix, fill(say::command_sed, {script, shell_quoted(input.name)})}};
  if (powershell_names(input.name) && ascii_from(input.text, mark ? utf8_mark.size() : 0))
    commands.push_back({Shell::powershell, fill(lf ? say::command_ps_lf : say::command_ps_text,
                                                {powershell_quoted(input.name)})});
  return commands;
}

// Removes the byte-order mark of `mark` bytes and every NUL.
std::vector<Edit> utf16_edits(std::string_view text, TextIndex mark) {
  std::vector<Edit> edits;
  if (mark > 0)
    edits.push_back({0, mark, ""});
  for (TextIndex at = mark; at < text.size(); ++at) {
    if (text[at] == '\0')
      edits.push_back({at, 1, ""});
  }
  return edits;
}

// The one-byte encoding that removing the NULs of UTF-16 text gives, where
// there is one: ASCII when every unit is a byte below 128 after a NUL,
// Latin-1 when some are from 128 to 255; none when a unit is NUL itself or
// above 255, or the units are not whole.
enum class OneByte : std::uint8_t { none, ascii, latin1 };

OneByte one_byte(std::string_view text, TextIndex mark, bool little) {
  if ((text.size() - mark) % 2 != 0)
    return OneByte::none;
  OneByte found = OneByte::ascii;
  for (TextIndex at = mark; at < text.size(); at += 2) {
    const auto low = static_cast<unsigned char>(text[at + (little ? 0 : 1)]);
    const auto high = static_cast<unsigned char>(text[at + (little ? 1 : 0)]);
    if (high != 0 || low == 0)
      return OneByte::none;
    if (low >= 0x80)
      found = OneByte::latin1;
  }
  return found;
}

std::optional<Fix> checked(const Input& input, std::string words, std::vector<Edit> edits,
                           std::vector<Command> commands = {}) {
  if (!safe(input, edits))
    return std::nullopt;
  return Fix{std::move(words), std::move(edits), std::move(commands)};
}

bool merges_lines(const ReadTrace& trace) {
  return std::any_of(trace.skipped.begin(), trace.skipped.end(),
                     [](const Skipped& each) { return !each.merging_lfs.empty(); });
}

std::optional<Fix> lf_fix(const Input& input) {
  return checked(input, say::fix_lf, lf_edits(input.text), text_commands(input, false, true));
}

// Removes a UTF-8 byte-order mark; with `lf`, makes the line ends CR LF too.
std::optional<Fix> mark_fix(const Input& input, bool lf) {
  std::vector<Edit> edits = {{0, utf8_mark.size(), ""}};
  if (lf) {
    const std::vector<Edit> line_ends = lf_edits(input.text, utf8_mark.size());
    edits.insert(edits.end(), line_ends.begin(), line_ends.end());
  }
  return checked(input, lf ? say::fix_mark_lf : say::fix_mark, std::move(edits),
                 text_commands(input, true, lf));
}

// Saves UTF-16 text (a byte-order mark of `mark` bytes, or none) one byte a
// character. The commands are offered where the edits, which remove the
// NULs, are what they do: iconv, and PowerShell's reading of the text in its
// byte order and its writing in that one-byte encoding.
std::optional<Fix> utf16_fix(const Input& input, TextIndex mark, bool little) {
  const OneByte target = one_byte(input.text, mark, little);
  std::vector<Command> commands;
  if (target != OneByte::none) {
    const bool ascii = target == OneByte::ascii;
    const std::string from = mark > 0 ? "UTF-16" : little ? "UTF-16LE" : "UTF-16BE";
    commands = {{Shell::posix,
                 fill(say::command_iconv, {from, ascii ? "ASCII" : "LATIN1",
                                           shell_quoted(input.name), shell_quoted(input.name)})}};
    if (powershell_names(input.name))
      commands.push_back({Shell::powershell,
                          fill(say::command_ps_utf16, {powershell_quoted(input.name),
                                                       little ? "Unicode" : "BigEndianUnicode",
                                                       ascii ? "ASCII" : "GetEncoding(28591)"})});
  }
  const char* words = target == OneByte::ascii    ? say::fix_utf16_ascii
                      : target == OneByte::latin1 ? say::fix_utf16_latin1
                                                  : say::fix_utf16_nuls;
  return checked(input, words, utf16_edits(input.text, mark), std::move(commands));
}

// Breaks each link line whose skipped rest holds whole pairs of numbers and
// nothing else before each pair, so that each pair is a link line: where
// the file writes several links on a line.
std::optional<Fix> split_fix(const Input& input) {
  std::vector<Edit> edits;
  std::vector<std::string> places;
  for (const Skipped& rest : input.trace.skipped) {
    if (rest.why != Why::rest_of_line || rest.step < first_link || !rest.merging_lfs.empty())
      continue;
    std::vector<Token> tokens;
    for (std::optional<Token> token = token_at(input.text, rest.from);
         token && token->start < rest.to;
         token = token_at(input.text, whole_end(input.text, *token)))
      tokens.push_back(*token);
    const bool pairs = tokens.size() % 2 == 0 &&
                       std::all_of(tokens.begin(), tokens.end(), [&](const Token& token) {
                         return token.end() == whole_end(input.text, token) &&
                                looks_like_number(input.bytes(token.start, token.end()));
                       });
    if (!pairs || tokens.empty())
      continue;
    TextIndex previous = rest.after_values;
    for (std::size_t i = 0; i < tokens.size(); i += 2) {
      const TextIndex blank = i == 0 ? previous : tokens[i - 1].end();
      edits.push_back({blank, tokens[i].start - blank, "\r\n"});
      const Place place = input.lines.place_of(tokens[i].start);
      places.push_back(
          fill(say::split_at, {std::to_string(place.line), std::to_string(place.column)}));
    }
  }
  if (edits.empty())
    return std::nullopt;
  return checked(input, fill(say::fix_split, {word_list(places)}), std::move(edits));
}

std::optional<Fix> too_few_links_fix(const Input& input) {
  const ReadTrace& trace = input.trace;
  if (trace.ctrl_z) {
    const Place z = input.lines.place_of(*trace.ctrl_z);
    if (std::optional<Fix> fix = checked(
            input, fill(say::fix_ctrl_z, {std::to_string(z.line), std::to_string(z.column)}),
            {{*trace.ctrl_z, 1, ""}}))
      return fix;
  }
  if (merges_lines(trace)) {
    if (std::optional<Fix> fix = lf_fix(input))
      return fix;
  }
  if (std::optional<Fix> fix = split_fix(input))
    return fix;
  const Taken* m = trace.token_of(pair_count_step, Member::value);
  if (m == nullptr)
    return std::nullopt;
  const std::string read = std::to_string(trace.pairs() - 1);
  return checked(input,
                 fill(say::fix_m, {std::to_string(input.line_of(m->token.start)),
                                   escaped(input.bytes(m->token.start, m->token.end())), read}),
                 {{m->token.start, m->token.length, read}});
}

// N and M on one line: a new line between them, so that funnels reads the
// second number as M.
std::optional<Fix> m_line_fix(const Input& input) {
  const Skipped& rest = *input.trace.rest_of(node_count_step);
  const Place m = input.lines.place_of(rest.from);
  // The number after N, which m_on_n_line() found at the rest's start.
  const std::string second =
      escaped(input.bytes(rest.from, whole_end(input.text, *token_at(input.text, rest.from))));
  return checked(input,
                 fill(say::fix_m_line, {std::to_string(m.line), std::to_string(m.column), second}),
                 {{rest.after_values, rest.from - rest.after_values, "\r\n"}});
}

// M too small for the link lines after the last link: M made their count.
std::optional<Fix> more_links_fix(const Input& input) {
  const std::size_t more = links_after(input);
  const Taken* m = input.trace.token_of(pair_count_step, Member::value);
  if (more == 0 || m == nullptr || !input.trace.pair_count)
    return std::nullopt;
  const std::string count =
      std::to_string(static_cast<std::size_t>(*input.trace.pair_count) + more);
  return checked(input,
                 fill(say::fix_m, {std::to_string(input.line_of(m->token.start)),
                                   escaped(input.bytes(m->token.start, m->token.end())), count}),
                 {{m->token.start, m->token.length, count}});
}

// A Ctrl-Z that hides numbers after it: removed.
std::optional<Fix> ctrl_z_fix(const Input& input) {
  if (numbers_in(input.text, *input.trace.ctrl_z, input.text.size()).empty())
    return std::nullopt;
  const Place z = input.lines.place_of(*input.trace.ctrl_z);
  return checked(input, fill(say::fix_ctrl_z, {std::to_string(z.line), std::to_string(z.column)}),
                 {{*input.trace.ctrl_z, 1, ""}});
}

// What funnels would read in the file with the edits made, where that is no
// safe fix: "3 links", then how it fails or the numbers it skips.
std::string reading_after(const Input& input, const std::vector<Edit>& edits) {
  const std::string mended = applied(input.text, edits);
  const ReadTrace trace = trace_bytes(mended);
  const std::size_t links = trace.pairs() - (trace.failed() && trace.pairs() > 0 ? 1 : 0);
  std::string tail;
  if (trace.failed()) {
    const Lines lines(mended);
    const Input converted{input.name, mended, lines, trace};
    tail = fill(say::decide_lf_fails, {failure_of(converted)->message});
  } else {
    std::vector<std::string> dropped;
    for (const Skipped& each : trace.skipped) {
      const std::vector<std::string> numbers = numbers_in(mended, each.from, each.to);
      dropped.insert(dropped.end(), numbers.begin(), numbers.end());
    }
    if (!dropped.empty())
      tail = fill(say::decide_lf_drops, {the_numbers(dropped)});
  }
  return plural(links, "link", "links") + tail;
}

// What the file reads as with CR LF line ends, where that is no safe fix.
std::string lf_decision(const Input& input) {
  return fill(say::decide_lf, {reading_after(input, lf_edits(input.text))});
}

// Makes each ; and , between the numbers of such a token a space,
// throughout the file.
std::optional<Fix> separators_fix(const Input& input) {
  std::vector<Edit> edits;
  for (std::optional<Token> token = token_at(input.text, 0); token;
       token = token_at(input.text, whole_end(input.text, *token))) {
    const TextIndex end = whole_end(input.text, *token);
    if (!joined_numbers(input.bytes(token->start, end)))
      continue;
    for (TextIndex at = token->start; at < end; ++at) {
      if (input.text[at] == ';' || input.text[at] == ',')
        edits.push_back({at, 1, " "});
    }
  }
  if (edits.empty())
    return std::nullopt;
  return checked(input, say::fix_separators, std::move(edits));
}

// What the user must decide about a failure that no edit mends.
std::string failure_decision(const Input& input, const Finding& failure) {
  const ReadTrace& trace = input.trace;
  const std::size_t step = trace.steps() == 0 ? 0 : trace.steps() - 1;
  switch (failure.kind) {
  case Kind::byte_order_mark:
    return fill(say::decide_mark, {reading_after(input, {{0, utf8_mark.size(), ""}})});
  case Kind::utf16:
    return say::decide_utf16;
  case Kind::malformed_number: {
    // The member the malformed token stands for: N, M, or a link's end.
    std::string what;
    for (const Taken& taken : trace.taken) {
      if (taken.token.start == trace.failure.offset && taken.member != Member::value)
        what = taken.member == Member::from ? "the start of " : "the end of ";
    }
    what += step_name(step);
    return fill(say::decide_malformed, {what});
  }
  case Kind::beyond_limits: {
    if (step == node_count_step)
      return fill(say::decide_n, {std::to_string(max_nodes)});
    if (step == pair_count_step)
      return fill(say::decide_m, {std::to_string(max_stored_links)});
    const auto [a, b] = trace.values[step];
    const std::int32_t n = trace.node_count.value_or(0);
    if (n == 0)
      return fill(say::decide_no_nodes, {step_name(step)});
    if (a < 1 || a > n)
      return a > n && a <= max_nodes ? fill(say::decide_from_raise,
                                            {step_name(step), std::to_string(n), std::to_string(a)})
                                     : fill(say::decide_from, {step_name(step), std::to_string(n)});
    if (b < 1 || b > max_nodes)
      return fill(say::decide_to, {step_name(step), std::to_string(max_nodes)});
    return fill(say::decide_row_full, {std::to_string(max_incoming), std::to_string(b)});
  }
  case Kind::endless_input:
    return say::decide_endless;
  default:
    return say::decide_reading;
  }
}

// The same values read: N, M and every pair.
bool same_reading(const ReadTrace& a, const ReadTrace& b) {
  return a.failed() == b.failed() && a.node_count.value_or(0) == b.node_count.value_or(0) &&
         a.pair_count.value_or(0) == b.pair_count.value_or(0) &&
         std::equal(a.values.begin() + static_cast<std::ptrdiff_t>(std::min(a.steps(), first_link)),
                    a.values.end(),
                    b.values.begin() + static_cast<std::ptrdiff_t>(std::min(b.steps(), first_link)),
                    b.values.end());
}

} // namespace

// cppcheck-suppress constParameter ; the failure takes its fix
void add_fixes(const Input& input, std::optional<Finding>& failure,
               std::vector<Finding>& warnings) {
  const ReadTrace& trace = input.trace;
  bool lf_told = false;
  if (failure) {
    switch (failure->kind) {
    case Kind::byte_order_mark:
      failure->fix = mark_fix(input, false);
      if (!failure->fix && input.text.find('\n') != std::string_view::npos)
        failure->fix = mark_fix(input, true);
      break;
    case Kind::utf16:
      failure->fix = utf16_fix(input, 2, input.text[0] == '\xFF');
      break;
    case Kind::too_few_links:
      failure->fix = too_few_links_fix(input);
      if (!failure->fix && merges_lines(trace))
        failure->decide = lf_decision(input);
      else if (!failure->fix)
        failure->decide =
            fill(trace.ctrl_z ? say::decide_links_ctrl_z : say::decide_links,
                 {std::to_string(trace.pairs() - 1), std::to_string(trace.pair_count.value_or(0)),
                  std::to_string(trace.pair_count.value_or(0))});
      lf_told = merges_lines(trace);
      break;
    default:
      if (merges_lines(trace) && !failure->notes.empty()) {
        failure->fix = lf_fix(input);
        lf_told = failure->fix.has_value();
      }
      if (!failure->fix && failure->kind == Kind::malformed_number)
        failure->fix = separators_fix(input);
      break;
    }
    if (!failure->fix && !failure->decide)
      failure->decide = failure_decision(input, *failure);
  }
  // Bare LFs that lose nothing, since the file reads the same with CR LF
  // line ends, are no warning.
  const auto lf_warning = [](const Finding& each) { return each.kind == Kind::lf_line_ends; };
  const auto first_lf = std::find_if(warnings.begin(), warnings.end(), lf_warning);
  if (first_lf != warnings.end() && !failure &&
      same_reading(trace, trace_bytes(applied(input.text, lf_edits(input.text))))) {
    warnings.erase(std::remove_if(warnings.begin(), warnings.end(), lf_warning), warnings.end());
  } else if (first_lf != warnings.end() && !lf_told) {
    first_lf->fix = lf_fix(input);
    if (!first_lf->fix)
      first_lf->decide = lf_decision(input);
  }
  for (Finding& warning : warnings) {
    if (warning.kind == Kind::utf16_without_mark)
      warning.fix = utf16_fix(input, 0, input.text[0] != '\0');
    // The first warning of the text that its fix mends; those after it
    // follow from the same cause.
    const bool on_line_1 = warning.place && warning.place->line == 1;
    if (warning.kind == Kind::ignored_numbers && on_line_1 && m_on_n_line(input))
      warning.fix = m_line_fix(input);
    // What N and M on one line lead to, told at the cause.
    const bool follows =
        warning.kind == Kind::ignored_numbers || warning.kind == Kind::text_after_links;
    if (follows && !on_line_1 && m_on_n_line(input))
      warning.notes.push_back(
          input.note(input.trace.rest_of(node_count_step)->from, say::m_on_n_line_cause));
    if (warning.kind == Kind::text_after_links && !failure)
      warning.fix = more_links_fix(input);
    if (warning.kind == Kind::text_after_ctrl_z && !failure)
      warning.fix = ctrl_z_fix(input);
  }
}

} // namespace funnels::explain

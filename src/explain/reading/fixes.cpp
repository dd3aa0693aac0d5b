// The fixes offered for the findings: each candidate is a list of edits,
// and it is offered only when the mended bytes read without a failure and
// keep every number of the file that the edits do not touch.
#include "explain/reading/findings.h"
#include "explain/reading/reading.h"
#include "explain/wording/messages.h"
#include "explain/wording/wording.h"

#include <algorithm>
#include <cassert>

namespace funnels::explain {

std::string applied(std::string_view text, const std::vector<Edit>& edits) {
  std::string out;
  std::uint64_t at = 0;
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
std::uint64_t moved(std::uint64_t offset, const std::vector<Edit>& edits) {
  std::uint64_t at = offset;
  for (const Edit& edit : edits) {
    if (edit.offset + edit.length > offset || (edit.length == 0 && edit.offset > offset))
      break;
    at = at + edit.replacement.size() - edit.length;
  }
  return at;
}

// Whether the mended text reads without a failure and takes, as N, M or a
// link member, every number of the text that no edit touches.
bool safe(std::string_view text, const std::vector<Edit>& edits) {
  const std::string mended = applied(text, edits);
  const ReadTrace trace = trace_bytes(mended);
  if (trace.failed())
    return false;
  const std::vector<NumberRun> numbers = number_runs(text, 0, text.size());
  return std::all_of(numbers.begin(), numbers.end(), [&](const NumberRun& number) {
    if (std::any_of(edits.begin(), edits.end(),
                    [&](const Edit& edit) { return touches(edit, number); }))
      return true;
    const std::uint64_t start = moved(number.start, edits);
    return std::any_of(trace.taken.begin(), trace.taken.end(), [&](const Taken& taken) {
      return taken.token.start == start && taken.whole_end == start + (number.end - number.start);
    });
  });
}

// What sed -i 's/\r*$/\r/' does: every line, split at LF, ends with one CR.
std::vector<Edit> lf_edits(std::string_view text) {
  std::vector<Edit> edits;
  std::uint64_t line = 0;
  while (line < text.size()) {
    std::uint64_t end = text.find('\n', line);
    const bool last = end == std::string_view::npos;
    if (last)
      end = text.size();
    std::uint64_t crs = end;
    while (crs > line && text[crs - 1] == '\r')
      --crs;
    if (end - crs != 1)
      edits.push_back({crs, end - crs, "\r"});
    line = end + 1;
  }
  return edits;
}

// Removes the byte-order mark of `mark` bytes and every NUL.
std::vector<Edit> utf16_edits(std::string_view text, std::uint64_t mark) {
  std::vector<Edit> edits;
  if (mark > 0)
    edits.push_back({0, mark, ""});
  for (std::uint64_t at = mark; at < text.size(); ++at) {
    if (text[at] == '\0')
      edits.push_back({at, 1, ""});
  }
  return edits;
}

std::optional<Fix> checked(const Input& input, std::string words, std::vector<Edit> edits) {
  if (!safe(input.text, edits))
    return std::nullopt;
  return Fix{std::move(words), std::move(edits)};
}

bool merges_lines(const ReadTrace& trace) {
  return std::any_of(trace.skipped.begin(), trace.skipped.end(),
                     [](const Skipped& each) { return !each.merging_lfs.empty(); });
}

std::optional<Fix> lf_fix(const Input& input) {
  return checked(input, fill(say::fix_lf, {shell_quoted(input.name)}), lf_edits(input.text));
}

// `encoding` as iconv names it: UTF-16 reads the byte-order mark, and
// without one the order of the bytes must be named.
std::optional<Fix> utf16_fix(const Input& input, std::uint64_t mark, std::string_view encoding) {
  const std::string name = shell_quoted(input.name);
  return checked(input, fill(say::fix_utf16, {name, name, encoding, name, name}),
                 utf16_edits(input.text, mark));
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
    std::uint64_t previous = rest.after_values;
    for (std::size_t i = 0; i < tokens.size(); i += 2) {
      const std::uint64_t blank = i == 0 ? previous : tokens[i - 1].end();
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

// What the file reads as with CR LF line ends, where that is no safe fix.
std::string lf_decision(const Input& input) {
  const std::string mended = applied(input.text, lf_edits(input.text));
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
  return fill(say::decide_lf, {plural(links, "link", "links"), tail});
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
      failure->fix = checked(input, fill(say::fix_mark, {"3"}), {{0, 3, ""}});
      break;
    case Kind::utf16:
      failure->fix = utf16_fix(input, 2, "UTF-16");
      break;
    case Kind::too_few_links:
      failure->fix = too_few_links_fix(input);
      if (!failure->fix)
        failure->decide =
            merges_lines(trace)
                ? lf_decision(input)
                : fill(say::decide_links, {std::to_string(trace.pairs() - 1),
                                           std::to_string(trace.pair_count.value_or(0)),
                                           std::to_string(trace.pair_count.value_or(0))});
      lf_told = merges_lines(trace);
      break;
    default:
      if (merges_lines(trace) && !failure->notes.empty()) {
        failure->fix = lf_fix(input);
        lf_told = failure->fix.has_value();
      }
      break;
    }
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
      warning.fix = utf16_fix(input, 0, input.text[0] == '\0' ? "UTF-16BE" : "UTF-16LE");
  }
}

} // namespace funnels::explain

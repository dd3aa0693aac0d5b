// The failure that stopped a reading, told from its trace: one function per
// kind.
#include "explain/reading/findings.h"
#include "explain/wording/messages.h"
#include "explain/wording/wording.h"

#include "driver/limits.h"
#include "files/text_file.h"

namespace funnels::explain {

namespace {

// Byte order marks as raw bytes, compared with the very start of the input: three bytes in UTF-8,
// two in UTF-16, where their order tells little from big endian.
constexpr std::string_view utf8_mark = "\xEF\xBB\xBF";
constexpr std::string_view utf16_little_mark = "\xFF\xFE";
constexpr std::string_view utf16_big_mark = "\xFE\xFF";

// Quotes the part of the token the reader took. Where the token was cut, the bytes from
// `token.end()` to `whole_end` are not in it; `cut_rest` tells of those.
std::string token_text(const Input& input, const Taken& taken) {
  return in_quotes(input.bytes(taken.token.start, taken.token.end()));
}

// A number as the file writes it, and its value where that reads
// otherwise: "3", or "$FFFFFFFF, that is -1"; within a sentence, with a
// comma that closes the aside.
std::string as_written(const Input& input, const Taken* taken, std::int32_t value,
                       bool within = false) {
  std::string plain = std::to_string(value);
  // With no token there is no spelling to show, so the value stands alone.
  if (taken == nullptr)
    return plain;
  const std::string written = escaped(input.bytes(taken->token.start, taken->token.end()));
  // The comparison is of text, not of value: "7" gives "7", while "007" gives "007, that is 7".
  if (written == plain)
    return plain;
  return written + ", that is " + plain + (within ? "," : "");
}

// The token the last step took last. A link takes its start before its end, so `to` is tried
// first, then `from`; the steps for N and M have a `value` instead. Null when the step took no
// token. The trace must hold at least one step, or the subtraction wraps around.
const Taken* failing_token(const Input& input) {
  const ReadTrace& trace = input.trace;
  const std::size_t step = trace.steps() - 1;
  if (const Taken* to = trace.token_of(step, Member::to))
    return to;
  if (const Taken* from = trace.token_of(step, Member::from))
    return from;
  return trace.token_of(step, Member::value);
}

// A note on each token of the failed step that the reader cut: what it read
// of it, and what became of the rest.
void note_cuts(const Input& input, Finding& finding) {
  const ReadTrace& trace = input.trace;
  for (const Taken& taken : trace.taken) {
    // Cuts in earlier steps did not stop the reading and are passed over here. Adding one to the
    // left side, rather than subtracting on the right, keeps the test sound for a trace without
    // steps.
    if (taken.step + 1 != trace.steps() || !taken.cut())
      continue;
    const std::string meaning = taken.member == Member::value ? step_name(taken.step)
                                : taken.member == Member::from
                                    ? "the start of " + step_name(taken.step)
                                    : "the end of " + step_name(taken.step);
    std::string message =
        fill(say::cut_in_failure, {std::to_string(max_token), token_text(input, taken), meaning});
    message += ", " + cut_rest(input, taken);
    // The note points at the first byte left out of the token, not at its start.
    finding.notes.push_back(input.note(taken.token.end(), std::move(message)));
  }
}

// Each bare LF before the failure that merged lines: the likely cause.
void note_line_merges(const Input& input, Finding& finding) {
  // Without a place there is no offset to tell which merges came before the failure.
  if (!finding.place)
    return;
  for (const Skipped& rest : input.trace.skipped) {
    if (rest.why != Why::rest_of_line || rest.merging_lfs.empty())
      continue;
    // One note per skipped rest, at its first LF, however many lines were swallowed.
    const TextIndex lf = rest.merging_lfs.front();
    if (lf >= finding.place->offset)
      continue;
    // Each LF in the rest hides one more line: two of them give "the next 2 lines". When the
    // skipping ran to the end of the text, no CR stopped it and the count no longer matters.
    const std::size_t merged = rest.merging_lfs.size();
    const bool no_cr_behind = rest.line_end == LineEnd::end_of_text;
    const std::string what = no_cr_behind  ? "all after it"
                             : merged == 1 ? "the next line"
                                           : "the next " + std::to_string(merged) + " lines";
    finding.notes.push_back(input.note(lf, fill(say::merge_note, {what})));
  }
}

// Tells whether a bad first token comes from a byte order mark. The caller asks this for a failure
// at offset 0, as the mark can stand nowhere else. None when the text starts with no known mark,
// and the caller then reports a plain malformed number.
std::optional<Finding> encoding_failure(const Input& input, const Taken& token) {
  const std::string shown = token_text(input, token);
  if (input.text.starts_with(utf8_mark)) {
    // A token of exactly three bytes is the mark and nothing more; with "3" right behind it the
    // token has four, and the message says the mark is part of N.
    const bool alone = token.token.length == utf8_mark.size();
    return input.at(Kind::byte_order_mark, 0,
                    fill(alone ? say::utf8_mark_alone : say::utf8_mark_in_n, {shown}));
  }
  const bool little = input.text.starts_with(utf16_little_mark);
  if (little || input.text.starts_with(utf16_big_mark))
    return input.at(Kind::utf16, 0,
                    fill(little ? say::utf16_le_mark : say::utf16_be_mark, {shown}));
  return std::nullopt;
}

Finding malformed_number(const Input& input) {
  const TextIndex offset = text_index(input.trace.failure.offset);
  const Taken* token = failing_token(input);
  // No token begins where the failure stands, so there is nothing to quote and the message shows
  // an empty text.
  if (token == nullptr || token->token.start != offset)
    return input.at(Kind::malformed_number, offset, fill(say::malformed, {"\"\""}));
  if (offset == 0) {
    if (std::optional<Finding> encoding = encoding_failure(input, *token))
      return *encoding;
  }
  Finding finding =
      input.at(Kind::malformed_number, offset, fill(say::malformed, {token_text(input, *token)}));
  // Looks at the whole run of bytes, past any cut, since the separator may lie beyond what the
  // reader took.
  const std::string_view whole = input.bytes(token->token.start, token->whole_end);
  if (joined_numbers(whole)) {
    // Relies on `joined_numbers` accepting only text with a ';' or ',' in it, as `npos` would
    // spoil the sum. For "3;4" at offset 10 the note stands at 11.
    const TextIndex separator = token->token.start + whole.find_first_of(";,");
    finding.notes.push_back(input.note(separator, fill(say::separator_note, {in_quotes(whole)})));
  }
  return finding;
}

// That M is more links than the store holds: the note at M.
Note never_stored_note(const Input& input) {
  const Taken* m = input.trace.token_of(pair_count_step, Member::value);
  return input.note(
      m != nullptr ? m->token.start : input.trace.stop,
      fill(say::m_never_stored, {std::to_string(max_stored_links), std::to_string(max_stored_links),
                                 std::to_string(max_incoming), std::to_string(max_nodes)}));
}

// The text ended before link M was complete. The last step is the unfinished link, so it is taken
// off the count: with `pairs()` at 3 and M at 5, two links were read of five.
Finding too_few_links(const Input& input) {
  const ReadTrace& trace = input.trace;
  const std::size_t read = trace.pairs() - 1;
  const std::int32_t m = trace.pair_count.value_or(0);
  const char* where = trace.ctrl_z ? say::too_few_at_ctrl_z : say::too_few_at_end;
  Finding finding =
      input.at(Kind::too_few_links, trace.stop,
               fill(say::too_few, {where, plural(read, "link", "links"), std::to_string(m)}));
  if (const Taken* m_token = trace.token_of(pair_count_step, Member::value))
    finding.notes.push_back(input.note(
        m_token->token.start, fill(say::m_announced, {as_written(input, m_token, m, true)})));
  // Adding the missing links would not be enough here, since M itself exceeds the store.
  if (m > max_stored_links)
    finding.notes.push_back(never_stored_note(input));
  return finding;
}

// Finds which limit was broken by testing in the order of reading: N or M, a missing link end, the
// start, the end. What passes all of these leaves a full row as the cause.
Finding beyond_limits(const Input& input) {
  const ReadTrace& trace = input.trace;
  const std::size_t step = trace.steps() - 1;
  if (step == node_count_step || step == pair_count_step) {
    const Taken* token = trace.token_of(step, Member::value);
    const std::int32_t value = trace.values[step].first;
    // A count without a token is placed where its step began.
    const TextIndex at = token != nullptr ? token->token.start : trace.starts[step];
    const bool n = step == node_count_step;
    return input.at(Kind::beyond_limits, at,
                    fill(n ? say::n_beyond : say::m_beyond,
                         {as_written(input, token, value, true),
                          std::to_string(n ? std::int32_t{max_nodes} : max_pairs)}));
  }
  const Taken* from = trace.token_of(step, Member::from);
  const Taken* to = trace.token_of(step, Member::to);
  // This must come before the range tests: they would judge a value that was never read, and they
  // use `from` and `to` without a null check.
  if (to == nullptr)
    return too_few_links(input);
  const auto [a, b] = trace.values[step];
  const std::int32_t n = trace.node_count.value_or(0);
  const std::string which = step_name(step);
  // The start is held against N as the file gives it, the end further down against `max_nodes`.
  // With N at 4, a start of 5 is reported here, but an end of 5 is not measured against N. With N
  // at 0 no start can be right, hence the separate message.
  if (a < 1 || a > n)
    return input.at(
        Kind::beyond_limits, from->token.start,
        n == 0 ? fill(say::from_without_nodes, {which, as_written(input, from, a)})
               : fill(say::from_beyond, {which, as_written(input, from, a), std::to_string(n)}));
  if (b < 1 || b > max_nodes)
    return input.at(
        Kind::beyond_limits, to->token.start,
        fill(say::to_beyond, {which, as_written(input, to, b), std::to_string(max_nodes)}));
  // Both ends are in range, so the row of node `b` has no room for another incoming link.
  Finding full =
      input.at(Kind::beyond_limits, to->token.start,
               fill(say::row_full, {which, std::to_string(b), std::to_string(max_incoming)}));
  // Past the store's size the row that fills first is where it shows.
  if (trace.pair_count.value_or(0) > max_stored_links)
    full.notes.push_back(never_stored_note(input));
  return full;
}

} // namespace

// Says what became of the bytes beyond a cut: never read, skipped, or taken as the next number.
std::string cut_rest(const Input& input, const Taken& taken) {
  const ReadTrace& trace = input.trace;
  const std::string_view rest = input.bytes(taken.token.end(), taken.whole_end);
  // A malformed number latches the failure as it is read: every read after
  // it takes nothing.
  if (trace.failure.code == status::malformed_number && &taken == &trace.taken.back())
    return fill(say::cut_rest_unread, {in_quotes(rest)});
  // After a link's start the reader goes on to its end on the same line, so the rest becomes that
  // number. After `to` or `value` the rest of the line is skipped.
  if (taken.member != Member::from)
    return fill(say::cut_rest_skipped, {in_quotes(rest)});
  // The next read takes a token as every read does: its first max_token
  // bytes, the rest of them cut again.
  if (rest.size() > max_token)
    return fill(say::cut_rest_next_cut,
                {std::to_string(max_token), in_quotes(rest.substr(0, max_token))});
  return fill(say::cut_rest_next, {in_quotes(rest)});
}

// Picks the finding by the status code, then adds the notes on likely causes. None when the
// reading went through.
std::optional<Finding> failure_of(const Input& input) {
  const ReadTrace& trace = input.trace;
  if (!trace.failed())
    return std::nullopt;
  std::optional<Finding> finding;
  if (trace.failure.code == status::malformed_number)
    finding = malformed_number(input);
  else if (trace.failure.code == status::beyond_limits)
    finding = beyond_limits(input);
  else
    // The bytes the reader reads are those the tool holds; no other failure
    // can reach it.
    finding = input.about(Kind::read_error, fill(say::cannot_read, {"the reader met a failure"}));
  // Every branch above has set the finding. The notes on cuts come first, then those on merged
  // lines, which need its place and add nothing to a read error without one.
  note_cuts(input, *finding);
  note_line_merges(input, *finding);
  return finding;
}

} // namespace funnels::explain

// The warnings about what a reading accepted, told from its trace: one
// function per kind.
#include "explain/reading/findings.h"
#include "explain/wording/messages.h"
#include "explain/wording/wording.h"

#include "driver/limits.h"
#include "files/in_place.h"
#include "files/text_file.h"

#include <algorithm>
#include <cassert>
#include <iterator>

namespace funnels::explain {

// Gives the numbers that lie in [from, to) as text fit for a message: each run is cut out of the
// input whole and escaped. Several warnings below use an empty result to mean that nothing worth
// naming was passed over, so it decides their wording, and in some cases whether they are told.
std::vector<std::string> numbers_in(std::string_view text, TextIndex from, TextIndex to) {
  const std::vector<NumberRun> runs = number_runs(text, from, to);
  std::vector<std::string> numbers;
  numbers.reserve(runs.size());
  std::transform(runs.begin(), runs.end(), std::back_inserter(numbers),
                 [text](const NumberRun& run) {
                   return escaped(text.substr(run.start, run.end - run.start));
                 });
  return numbers;
}

namespace {

// The end of the physical line at `from`, at its first CR or LF, within
// [from, to).
TextIndex line_end(std::string_view text, TextIndex from, TextIndex to) {
  TextIndex at = from;
  // The bound is tested before the byte is read, since `to` may be the size of the text. With no
  // CR or LF in the stretch the result is `to` itself.
  while (at < to && text[at] != '\r' && text[at] != '\n')
    ++at;
  return at;
}

// Where the first number in [from, to) starts; there is one.
TextIndex first_number(std::string_view text, TextIndex from, TextIndex to) {
  // Each step goes on from the end of the whole run, not of the token: a run longer than max_token
  // would otherwise be entered again in its middle and pass for a second token.
  for (std::optional<Token> token = token_at(text, from); token && token->start < to;
       token = token_at(text, whole_end(text, *token))) {
    if (looks_like_number(text.substr(token->start, whole_end(text, *token) - token->start)))
      return token->start;
  }
  // Callers must have found a number with numbers_in over the same bounds first. Where asserts are
  // compiled out, a stretch without one yields its own start.
  assert(false && "the stretch holds a number");
  return from;
}

// Where a rest begins past the rest of a token the reader cut: the last
// token of the rest's step.
TextIndex uncut(const Input& input, const Skipped& rest) {
  // The end node is the last token of a link's step, while N and M have a single value, so the two
  // lookups cover every kind of step.
  const Taken* last = input.trace.token_of(rest.step, Member::to);
  if (last == nullptr)
    last = input.trace.token_of(rest.step, Member::value);
  // Only a rest that begins exactly where the cut token ends is moved. If the run is max_token + 2
  // bytes long, rest.from is token.end() and the result lies 2 bytes further on, so those two
  // bytes are not told again as an ignored number.
  return last != nullptr && last->cut() && last->token.end() == rest.from ? last->whole_end
                                                                          : rest.from;
}

// Whether a line ends in [from, to), as an editor shows it.
bool across_lines(std::string_view text, TextIndex from, TextIndex to) {
  // Needs from <= to: the length is unsigned, and a negative one would wrap and search the whole
  // remaining text.
  return text.substr(from, to - from).find_first_of("\r\n") != std::string_view::npos;
}

bool across_lines(const Input& input, const Taken& from, const Taken& to) {
  return across_lines(input.text, from.token.end(), to.token.start);
}

// False for a step that lacks either end, such as N, M or a link that broke off, so callers may
// ask it of any step.
bool link_across_lines(const Input& input, std::size_t step) {
  const Taken* from = input.trace.token_of(step, Member::from);
  const Taken* to = input.trace.token_of(step, Member::to);
  return from != nullptr && to != nullptr && across_lines(input, *from, *to);
}

// One warning for each line that bare LFs merge with the next.
void lf_line_ends(const Input& input, std::vector<Finding>& out) {
  for (const Skipped& rest : input.trace.skipped) {
    if (rest.why != Why::rest_of_line || rest.merging_lfs.empty())
      continue;
    // The warning stands at the first bare LF of the rest, however many lines are merged there.
    const TextIndex lf = rest.merging_lfs.front();
    const std::size_t merged = rest.merging_lfs.size();
    const std::string after = step_name(rest.step);
    std::string message;
    // The order of the cases matters: a rest that runs to the end of the text loses everything
    // after its step, so that is said before lines are counted, with its own sentence when the
    // step is N.
    if (rest.line_end == LineEnd::end_of_text && rest.step == node_count_step)
      message = fill(say::lf_all_after_n, {std::to_string(input.line_of(lf))});
    else if (rest.line_end == LineEnd::end_of_text)
      message = fill(say::lf_all_after, {after});
    else if (merged == 1)
      message = fill(say::lf_next, {after});
    else
      message = fill(say::lf_next_many, {std::to_string(merged), after});
    // Where the rest runs to the end, all after the step is lost, which
    // the sentence says; otherwise the numbers the merged lines hold.
    const std::vector<std::string> swallowed = numbers_in(input.text, lf, rest.to);
    // The numbers are gathered from the LF on, so those on the step's own line stay with
    // ignored_numbers. In "3 9", LF, "4 5", CR LF, with N = 3, this warning names 4 and 5 and the
    // other one names 9.
    if (rest.line_end != LineEnd::end_of_text && !swallowed.empty())
      message = fill(say::lf_swallows, {message, the_numbers(swallowed)});
    out.push_back(input.at(Kind::lf_line_ends, lf, std::move(message)));
  }
}

void links_across_lines(const Input& input, std::vector<Finding>& out) {
  // Starts at the first link because N and M are one token each and cannot be split over two
  // lines.
  for (std::size_t step = first_link; step < input.trace.steps(); ++step) {
    if (!link_across_lines(input, step))
      continue;
    const Taken& from = *input.trace.token_of(step, Member::from);
    const Taken& to = *input.trace.token_of(step, Member::to);
    std::string message = fill(
        say::across_lines, {step_name(step), escaped(input.bytes(to.token.start, to.token.end())),
                            std::to_string(input.line_of(to.token.start))});
    // The line's end is sought from after_values, not from rest->from, so a rest that begins on a
    // later line is not taken for part of this one. For "1", LF, "2 7", CR LF, the link is 1 to 2
    // and the 7 is named here; ignored_numbers leaves such a step out, so it is told once.
    if (const Skipped* rest = input.trace.rest_of(step)) {
      const std::vector<std::string> numbers =
          numbers_in(input.text, rest->from, line_end(input.text, rest->after_values, rest->to));
      if (!numbers.empty())
        message = fill(say::lf_swallows, {message, the_numbers(numbers)});
    }
    out.push_back(input.at(Kind::link_across_lines, from.token.start, std::move(message)));
  }
}

} // namespace

// Counts the links written after the last one the reader takes, or gives 0 as soon as one line
// there does not start with two numbers. "1 2" and "3 4" on two lines give 2; "1 2" followed by a
// line "end" gives 0, since the text is then not plainly a list of links. Tokens after the second
// on a line are not looked at.
std::size_t links_after(const Input& input) {
  const auto stretch =
      std::find_if(input.trace.skipped.begin(), input.trace.skipped.end(),
                   [](const Skipped& each) { return each.why == Why::after_links; });
  if (stretch == input.trace.skipped.end())
    return 0;
  const std::string_view text = input.text;
  std::size_t links = 0;
  for (TextIndex line = stretch->from; line < stretch->to;) {
    const TextIndex end = line_end(text, line, stretch->to);
    const std::optional<Token> from = token_at(text, line);
    // token_at can return a token of a later line, so its start is compared with this line's end;
    // a blank line is passed over without counting or ending the count.
    if (from && from->start < end) {
      const std::optional<Token> to = token_at(text, whole_end(text, *from));
      const bool pair = to && to->start < end &&
                        looks_like_number(text.substr(from->start, from->length)) &&
                        looks_like_number(text.substr(to->start, to->length));
      if (!pair)
        return 0;
      ++links;
    }
    // After CR LF this lands on the LF, which then reads as an empty line and adds nothing.
    line = end + 1;
  }
  return links;
}

// Tells whether N's line goes on with a number, as when N and M were written side by side. For "5
// 7", CR LF, "1 2", N is 5, its rest starts with 7, and the answer is true. A rest with merged
// lines gives false, as its text is no longer one line.
bool m_on_n_line(const Input& input) {
  const Skipped* rest = input.trace.rest_of(node_count_step);
  if (rest == nullptr || !rest->merging_lfs.empty())
    return false;
  const std::optional<Token> next = token_at(input.text, rest->after_values);
  return next && next->start == rest->from &&
         looks_like_number(input.bytes(next->start, whole_end(input.text, *next))) &&
         !across_lines(input.text, rest->after_values, next->start);
}

namespace {

// Numbers on the skipped rest of a line, up to where an editor ends it.
void ignored_numbers(const Input& input, std::vector<Finding>& out) {
  const ReadTrace& trace = input.trace;
  for (const Skipped& rest : trace.skipped) {
    // A link split over two lines is left to links_across_lines, which names the numbers after it
    // itself.
    if (rest.why != Why::rest_of_line || link_across_lines(input, rest.step))
      continue;
    const TextIndex end = line_end(input.text, rest.after_values, rest.to);
    // The rest of a token cut at the start is told with the cut.
    const TextIndex from = uncut(input, rest);
    const std::vector<std::string> numbers = numbers_in(input.text, from, end);
    if (numbers.empty())
      continue;
    // The rest may open with words, so the warning is placed at the first number and not at the
    // start of the rest.
    const TextIndex first = first_number(input.text, from, end);
    std::string message = fill(say::ignored, {step_name(rest.step), the_numbers(numbers)});
    const Taken* m_token = trace.token_of(pair_count_step, Member::value);
    // Tested before the plain N case because it says more. With "5 7", CR LF, "1 2", the reader
    // skips the 7 and takes M = 1 from the next line, so the message gives that line, that M and
    // the skipped 7.
    if (rest.step == node_count_step && m_on_n_line(input) && m_token != nullptr &&
        trace.pair_count) {
      message = fill(say::m_on_n_line, {std::to_string(input.line_of(m_token->token.start)),
                                        std::to_string(*trace.pair_count), the_numbers(numbers)});
    } else if (rest.step == node_count_step) {
      // An M token that was taken but gave no value leaves the message as it is: neither "then M
      // is" nor "there is no M" would be true.
      const Taken* m = trace.token_of(pair_count_step, Member::value);
      if (m != nullptr && trace.pair_count)
        message = fill(say::ignored_then_m, {message, std::to_string(input.line_of(m->token.start)),
                                             std::to_string(*trace.pair_count)});
      else if (m == nullptr)
        message = fill(say::ignored_no_m, {message});
    } else if (rest.step == pair_count_step) {
      // Without a first link, as when M is 0, the plain message stands.
      if (const Taken* a = trace.token_of(first_link, Member::from))
        message =
            fill(say::ignored_then_link, {message, std::to_string(input.line_of(a->token.start))});
    }
    out.push_back(input.at(Kind::ignored_numbers, first, std::move(message)));
  }
}

void text_after_ctrl_z(const Input& input, std::vector<Finding>& out) {
  const ReadTrace& trace = input.trace;
  // A Ctrl-Z with no text behind it makes no such stretch and so gets no warning.
  const bool after = std::any_of(trace.skipped.begin(), trace.skipped.end(),
                                 [](const Skipped& each) { return each.why == Why::after_ctrl_z; });
  if (!after)
    return;
  std::string message = trace.taken.empty() ? say::ctrl_z_before_n : say::after_ctrl_z;
  // An after_ctrl_z stretch implies that ctrl_z is set, which the dereference relies on.
  const std::vector<std::string> numbers = numbers_in(input.text, *trace.ctrl_z, input.text.size());
  if (!numbers.empty())
    message = fill(say::ctrl_z_hides, {message, the_numbers(numbers)});
  out.push_back(input.at(Kind::text_after_ctrl_z, *trace.ctrl_z, std::move(message)));
}

void text_after_links(const Input& input, std::vector<Finding>& out) {
  for (const Skipped& stretch : input.trace.skipped) {
    if (stretch.why != Why::after_links)
      continue;
    const std::int32_t m = input.trace.pair_count.value_or(0);
    std::string message =
        m == 0 ? say::after_m_zero : fill(say::after_links, {std::to_string(m), std::to_string(m)});
    // links_after gives 0 unless all the lines with text there hold pairs, so the count is added
    // only when the text looks like further links. After M = 0 they are called "links", not "more
    // links", since none were taken before.
    if (const std::size_t more = links_after(input); more > 0)
      message =
          fill(say::after_links_more, {message, m == 0 ? plural(more, "link", "links")
                                                       : plural(more, "more link", "more links")});
    out.push_back(input.at(Kind::text_after_links, stretch.from, std::move(message)));
  }
}

void link_above_n(const Input& input, int stored_above_n, std::vector<Finding>& out) {
  // The count comes from the graph store; the trace is searched only for a place to show. One
  // warning stands for all such links.
  if (stored_above_n == 0)
    return;
  const ReadTrace& trace = input.trace;
  const std::int32_t n = trace.node_count.value_or(0);
  for (std::size_t step = first_link; step < trace.steps(); ++step) {
    // With n = 5, a link 2 to 7 qualifies if 7 is within max_nodes; 2 to 5 has its end in range,
    // and 7 to 2 starts above n, so both are passed over.
    const auto [a, b] = trace.values[step];
    const Taken* to = trace.token_of(step, Member::to);
    // The first such link is always stored: its row is still empty.
    if (to == nullptr || a < 1 || a > n || b <= n || b > max_nodes)
      continue;
    out.push_back(input.at(
        Kind::link_above_n, to->token.start,
        stored_above_n == 1
            ? fill(say::above_n_one, {std::to_string(b), std::to_string(n)})
            : fill(say::above_n_many, {std::to_string(stored_above_n), std::to_string(n)})));
    return;
  }
}

// Each token the reader cut and took, but those of a failed step, which its
// failure tells of.
void cut_tokens(const Input& input, bool failed, std::vector<Finding>& out) {
  for (const Taken& taken : input.trace.taken) {
    // Steps count from 0, so the failed step, the last one begun, is the one whose number plus 1
    // equals steps().
    if (!taken.cut() || (failed && taken.step + 1 == input.trace.steps()))
      continue;
    const std::string value = std::to_string(taken.value);
    const std::string meaning =
        taken.member == Member::value  ? step_name(taken.step) + " = " + value
        : taken.member == Member::from ? "node " + value + ", the start of " + step_name(taken.step)
                                       : "node " + value + ", the end of " + step_name(taken.step);
    const std::string then = cut_rest(input, taken);
    // Placed at the first byte that was not taken, where the cut falls, rather than at the token's
    // start.
    out.push_back(
        input.at(Kind::token_cut, taken.token.end(),
                 fill(say::cut, {std::to_string(max_token),
                                 in_quotes(input.bytes(taken.token.start, taken.token.end())),
                                 meaning, then})));
  }
}

// A file of ASCII in UTF-16 without a mark: every byte at one parity is NUL.
void utf16_without_mark(const Input& input, std::vector<Finding>& out) {
  const std::string_view text = input.text;
  // UTF-16 is made of two-byte units, so an empty text or one of odd length cannot be it.
  if (text.size() < 2 || text.size() % 2 != 0)
    return;
  // Checks one half of the bytes for being all NUL, and the other half for at least one token
  // byte, so that blanks paired with NULs are not enough.
  const auto nul_at = [text](std::size_t parity) {
    bool all = true;
    bool other_token = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (i % 2 == parity)
        all = all && text[i] == '\0';
      else
        other_token = other_token || in_place::is_token_byte(static_cast<std::uint8_t>(text[i]));
    }
    return all && other_token;
  };
  // A digit such as "3" is 0x33 0x00 with the low byte first, so NULs at the odd offsets mean LE
  // and NULs at the even ones BE.
  const bool little = nul_at(1);
  if (!little && !nul_at(0))
    return;
  out.push_back(
      input.about(Kind::utf16_without_mark, fill(say::utf16_unmarked, {little ? "LE" : "BE"})));
}

void no_links(const Input& input, std::vector<Finding>& out) {
  const ReadTrace& trace = input.trace;
  // The cases are tried from the emptiest input up and each returns, so at most one warning of
  // this kind is made.
  if (input.text.empty()) {
    out.push_back(input.about(Kind::no_links, say::empty_file));
    return;
  }
  if (trace.taken.empty()) {
    // Text behind a Ctrl-Z before N is told of there.
    if (!trace.ctrl_z)
      out.push_back(input.about(Kind::no_links, say::no_number));
    return;
  }
  // N alone, or N and a comment without a number, which its rest holds.
  const Skipped* rest = trace.rest_of(node_count_step);
  // A number in N's rest rules this warning out, because ignored_numbers already says that no M
  // follows. "5 nodes" passes, "5 7" does not.
  const bool rest_alone =
      trace.skipped.empty() ||
      (trace.skipped.size() == 1 && rest != nullptr && rest->merging_lfs.empty() &&
       numbers_in(input.text, rest->from, rest->to).empty());
  // One taken token means N alone, and the test on steps() makes sure the step for M was begun, so
  // that its start can be read as the place.
  if (trace.taken.size() == 1 && trace.steps() > pair_count_step && rest_alone)
    out.push_back(input.at(Kind::no_links, trace.starts[pair_count_step], say::ends_after_n));
}

} // namespace

std::vector<Finding> warnings_of(const Input& input, bool failed, int stored_above_n) {
  std::vector<Finding> out;
  lf_line_ends(input, out);
  links_across_lines(input, out);
  ignored_numbers(input, out);
  text_after_ctrl_z(input, out);
  // After a failure the reading stopped early, so what it left unread or lacks says nothing about
  // the links; the other kinds concern what was read before and are still told.
  if (!failed) {
    text_after_links(input, out);
    no_links(input, out);
  }
  link_above_n(input, stored_above_n, out);
  cut_tokens(input, failed, out);
  utf16_without_mark(input, out);
  // In the order of the text; those about no byte of it last.
  std::stable_sort(out.begin(), out.end(), [](const Finding& a, const Finding& b) {
    // Warnings at the same offset keep the order of the calls above. The order also decides what
    // is shown: read_input_file later keeps the first three of a kind and counts the rest, naming
    // the line of the last.
    return (a.place ? a.place->offset : SIZE_MAX) < (b.place ? b.place->offset : SIZE_MAX);
  });
  return out;
}

} // namespace funnels::explain

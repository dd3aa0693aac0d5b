// The trace of one reading, made once from what the reader told its watcher.
#include "explain/reading/read_trace.h"

#include "files/in_place.h"

#include <algorithm>
#include <cassert>

namespace funnels::explain {

void Watcher::before(ReadStep /*step*/, std::uint64_t offset) {
  starts.push_back(text_index(offset));
}

void Watcher::after(ReadStep /*step*/, std::int32_t first, std::int32_t second) {
  values.emplace_back(first, second);
}

void Watcher::finished(const TextFile& file) {
  stop = text_index(read_offset(file));
  received = text_index(received_bytes(file));
}

std::string step_name(std::size_t step) {
  if (step == node_count_step)
    return "N";
  if (step == pair_count_step)
    return "M";
  return "link " + std::to_string(step - first_link + 1);
}

const Taken* ReadTrace::token_of(std::size_t step, Member member) const {
  if (step >= index.size())
    return nullptr;
  const std::size_t at = index[step].members[static_cast<std::size_t>(member)];
  return at == no_index ? nullptr : &taken[at];
}

const Skipped* ReadTrace::rest_of(std::size_t step) const {
  if (step >= index.size())
    return nullptr;
  const std::size_t at = index[step].rest;
  return at == no_index ? nullptr : &skipped[at];
}

namespace {

bool is_token_byte(std::string_view text, TextIndex at) {
  return in_place::is_token_byte(static_cast<std::uint8_t>(text[at]));
}

bool is_bare_lf(std::string_view text, TextIndex at) {
  return text[at] == '\n' && (at == 0 || text[at - 1] != '\r');
}

// Builds the trace step by step, keeping the end of what it has accounted
// for so far.
class Tracer {
public:
  Tracer(ReadTrace& trace, std::string_view text) : trace_(trace), text_(text) {}

  // Takes the token at `from` as a member of the step, if there is one
  // before the text ends: the token taken, or none.
  std::optional<Token> take(TextIndex from, std::size_t step, Member member, std::int32_t value) {
    const std::optional<Token> token = token_at(text_, from);
    if (token)
      trace_.taken.push_back({*token, whole_end(text_, *token), step, member, value});
    return token;
  }

  // The text in [from, to) that the reader reads past, for `why`: listed
  // from its first token byte to its last, when it holds one.
  Skipped* skip(TextIndex from, TextIndex to, Why why, std::size_t step = 0) {
    TextIndex first = from;
    while (first < to && !is_token_byte(text_, first))
      ++first;
    if (first >= to)
      return nullptr;
    TextIndex last = to;
    while (!is_token_byte(text_, last - 1))
      --last;
    trace_.skipped.push_back({first, last, why, step});
    return &trace_.skipped.back();
  }

  // The rest of a step's line, [from, to), where the reader's skip ended.
  void skip_rest(TextIndex from, TextIndex to, std::size_t step) {
    Skipped* rest = skip(from, to, Why::rest_of_line, step);
    if (rest == nullptr)
      return;
    rest->after_values = from;
    rest->line_end = line_end(from, to);
    for (TextIndex at = from; at < rest->to; ++at) {
      if (is_bare_lf(text_, at))
        rest->merging_lfs.push_back(at);
    }
  }

  // The text after the reading stopped at `from`: up to a Ctrl-Z the
  // reader met, then after it.
  void skip_unread(TextIndex from, Why why) {
    const TextIndex end = text_.size();
    const TextIndex z = trace_.ctrl_z.value_or(end);
    skip(from, std::max(from, z), why);
    if (trace_.ctrl_z)
      skip(z, end, Why::after_ctrl_z);
  }

private:
  LineEnd line_end(TextIndex from, TextIndex to) const {
    if (to < text_.size() && static_cast<std::uint8_t>(text_[to]) == in_place::end_of_text)
      return LineEnd::ctrl_z;
    if (to > from && text_[to - 1] == '\r')
      return LineEnd::cr;
    if (to >= from + 2 && text_[to - 1] == '\n' && text_[to - 2] == '\r')
      return LineEnd::cr_lf;
    return LineEnd::end_of_text;
  }

  ReadTrace& trace_;
  std::string_view text_;
};

} // namespace

ReadTrace trace_of(const Watcher& watcher, const FirstFailure& failure, std::string_view text) {
  assert(watcher.starts.size() == watcher.values.size() && "each step is told before and after");
  ReadTrace trace;
  trace.starts = watcher.starts;
  trace.values = watcher.values;
  trace.stop = watcher.stop;
  trace.failure = failure;
  // The reader stops at a Ctrl-Z and reads nothing after it.
  if (trace.stop < text.size() &&
      static_cast<std::uint8_t>(text[trace.stop]) == in_place::end_of_text)
    trace.ctrl_z = trace.stop;
  // A value read once a failure was latched is no value of the file.
  const bool failed = trace.failed();
  const auto read_well = [&](std::size_t step) { return !failed || step + 1 < trace.steps(); };
  const auto value_at = [&](std::size_t step) { return watcher.values[step].first; };
  if (trace.steps() > node_count_step &&
      (read_well(node_count_step) || failure.code == status::beyond_limits))
    trace.node_count = value_at(node_count_step);
  if (trace.steps() > pair_count_step &&
      (read_well(pair_count_step) || failure.code == status::beyond_limits))
    trace.pair_count = value_at(pair_count_step);

  Tracer tracer(trace, text);
  for (std::size_t step = 0; step < trace.steps(); ++step) {
    const TextIndex start = watcher.starts[step];
    const auto [first, second] = watcher.values[step];
    // Where the step's reading went on: after its last token, or at its
    // start when the text ended.
    const auto end_of = [start](const std::optional<Token>& token) {
      return token ? token->end() : start;
    };
    TextIndex end = start;
    if (step < first_link) {
      end = end_of(tracer.take(start, step, Member::value, first));
    } else {
      const std::optional<Token> from = tracer.take(start, step, Member::from, first);
      end = end_of(from);
      // A malformed first member stops the reading before the second.
      const bool stopped_at_first = failed && step + 1 == trace.steps() &&
                                    failure.code == status::malformed_number && from &&
                                    failure.offset == from->start;
      if (!stopped_at_first) {
        const std::optional<Token> to = tracer.take(end, step, Member::to, second);
        end = to ? to->end() : end;
      }
    }
    if (step + 1 < trace.steps()) {
      tracer.skip_rest(end, watcher.starts[step + 1], step);
    } else if (failed) {
      tracer.skip_unread(end, Why::after_failure);
    } else {
      tracer.skip_rest(end, std::max(end, trace.stop), step);
      tracer.skip_unread(std::max(end, trace.stop), Why::after_links);
    }
  }
  if (trace.steps() == 0)
    tracer.skip_unread(0, Why::after_failure);
  std::stable_sort(trace.skipped.begin(), trace.skipped.end(),
                   [](const Skipped& a, const Skipped& b) { return a.from < b.from; });
  trace.index.resize(trace.steps());
  for (std::size_t at = 0; at < trace.taken.size(); ++at) {
    const Taken& each = trace.taken[at];
    trace.index[each.step].members[static_cast<std::size_t>(each.member)] = at;
  }
  for (std::size_t at = 0; at < trace.skipped.size(); ++at) {
    if (trace.skipped[at].why == Why::rest_of_line)
      trace.index[trace.skipped[at].step].rest = at;
  }
  return trace;
}

} // namespace funnels::explain

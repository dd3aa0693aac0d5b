// What the program's reader did with every stretch of one input: the tokens
// it took as N, M and link members, and the text it read past without using
// it, each with its place and its fate. Made once from what the reader told
// its watcher, then only read: every finding about the input comes from it.
#pragma once

#include "explain/wording/places.h"
#include "graph_io/read_graph.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace funnels::explain {

// Steps as the trace numbers them: N, M, then link k + 1 as first_link + k.
constexpr std::size_t node_count_step = 0;
constexpr std::size_t pair_count_step = 1;
constexpr std::size_t first_link = 2;

// What the reader told its watcher: where each step began and what it read,
// and where the reading stopped.
struct Watcher {
  // Per step: where it began (before the blanks), and the values read.
  std::vector<TextIndex> starts;
  std::vector<std::pair<std::int32_t, std::int32_t>> values;
  TextIndex stop = 0;
  // The bytes the reading took from the host.
  TextIndex received = 0;

  void before(ReadStep step, std::uint64_t offset);
  void after(ReadStep step, std::int32_t first, std::int32_t second);
  void finished(const TextFile& file);
};

// Which member of its step a taken token is.
enum class Member : std::uint8_t { value, from, to };

// A token the reader took as a value: the bytes it took (up to max_token),
// and where the whole run of token bytes ends, past a cut.
struct Taken {
  Token token;
  TextIndex whole_end;
  std::size_t step;
  Member member;
  std::int32_t value;
  bool cut() const { return whole_end != token.end(); }
};

// Why the reader reads past a stretch.
enum class Why : std::uint8_t {
  rest_of_line,  // after a step's values, up to the line end it skips to
  after_ctrl_z,  // a Ctrl-Z the reader met ends the text
  after_links,   // the reading had all it takes
  after_failure, // a failure stopped the reading
};

// How the line of a skipped rest ended, as the reader's skip met it.
enum class LineEnd : std::uint8_t { cr_lf, cr, ctrl_z, end_of_text };

// Text the reader reads past without using it, from its first token byte
// to its last; a stretch of blanks alone is not one.
struct Skipped {
  TextIndex from;
  TextIndex to;
  Why why;
  // Of a rest of a line: the step whose line it is, how the line ended,
  // and the bare LFs in it that stand before a token of it: each merges the
  // line after it into this one.
  std::size_t step = 0;
  // Where the step's values ended: the rest begins there, blanks first.
  TextIndex after_values = 0;
  LineEnd line_end = LineEnd::end_of_text;
  std::vector<TextIndex> merging_lfs = {};
};

struct ReadTrace {
  std::vector<Taken> taken;
  std::vector<Skipped> skipped;
  // N and M as read, also when beyond the limits; none when not read.
  std::optional<std::int32_t> node_count;
  std::optional<std::int32_t> pair_count;
  // Per step begun: where it began, and the values read.
  std::vector<TextIndex> starts;
  std::vector<std::pair<std::int32_t, std::int32_t>> values;
  TextIndex stop = 0;
  // The first failure, which stopped the reading in the last step begun.
  FirstFailure failure{status::ok, 0, no_offset};
  bool failed() const { return failure.code != status::ok; }
  // The steps begun, and the pairs handed to the store, the failed one too.
  std::size_t steps() const { return starts.size(); }
  std::size_t pairs() const { return steps() > first_link ? steps() - first_link : 0; }
  // The Ctrl-Z that ended the text for the reader, if it met one.
  std::optional<TextIndex> ctrl_z;

  // The taken tokens of a step, or none.
  const Taken* token_of(std::size_t step, Member member) const;
  // The skipped rest of a step's line, or none.
  const Skipped* rest_of(std::size_t step) const;

  // Per step, where its tokens and its rest stand in `taken` and
  // `skipped`, so that each is found at once: no_index where there is none.
  static constexpr std::size_t no_index = SIZE_MAX;
  struct StepIndex {
    std::array<std::size_t, 3> members{no_index, no_index, no_index};
    std::size_t rest = no_index;
  };
  std::vector<StepIndex> index;
};

// The trace of a reading from what its watcher was told and the first
// failure, over the bytes the reader read.
ReadTrace trace_of(const Watcher& watcher, const FirstFailure& failure, std::string_view text);

// What a step reads, as messages name it: "N", "M", "link 3".
std::string step_name(std::size_t step);

} // namespace funnels::explain

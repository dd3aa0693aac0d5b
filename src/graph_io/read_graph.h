// The reading of the input file, shared by the program and its explain tool.
//
// The layout: N on the first line, M on the next, then M pairs "a b", the rest
// of each of those lines ignored. Every value is checked against the store's
// limits before it is stored, so that no input can reach outside the tables.
//
// The sequence takes a watcher, told of each step as it is taken. The program
// reads with one that does nothing, which the compiler removes; the explain
// tool reads with one that notes where each value stood. Both read through
// this one sequence, so the two can never disagree about a file.
#pragma once

#include "driver/graph_store.h"
#include "driver/limits.h"
#include "files/text_file.h"
#include "graph_io/pair_lines.h"

#include <cassert>
#include <cstdint>

namespace funnels {

// The steps of the reading, as a watcher is told of them.
enum class ReadStep : std::uint8_t { node_count, pair_count, pair };

// A watcher that notes nothing. before() is told where in the file the
// step began.
struct Unwatched {
  void before(ReadStep /*step*/, std::uint64_t /*offset*/) {}
  void after(ReadStep /*step*/, std::int32_t /*first*/, std::int32_t /*second*/) {}
  void finished(const TextFile& /*file*/) {}
};

namespace graph_reader {

// Whether value lies in [low, high], which is empty when high is below low
// (N = 0). One comparison: a value below `low` wraps around to far above.
inline bool in_range(std::int32_t value, std::int32_t low, std::int32_t high) {
  assert(high >= low - 1 && "high lies at most one below low");
  return static_cast<std::uint32_t>(value) - static_cast<std::uint32_t>(low) <
         static_cast<std::uint32_t>(high) - static_cast<std::uint32_t>(low) + 1U;
}

// Reads one count into `value`. False when nothing more may be stored: the
// read failed, or the value lies outside [0, high].
template <typename Watch>
bool read_count(TextFile& file, Watch& watch, ReadStep step, std::int32_t high,
                std::int32_t& value) {
  watch.before(step, read_offset(file));
  value = read_integer(file);
  watch.after(step, value, 0);
  if (io_status != status::ok)
    return false;
  if (!in_range(value, 0, high)) {
    latch_failure(status::beyond_limits);
    return false;
  }
  skip_line(file);
  return true;
}

// Takes one pair (a, b), read with the rest of its line skipped, and appends
// a to the incoming row of b. The second member may exceed N: such a row is
// stored but never searched. `failed` tells of a failure latched while the
// line was read, so one check covers the pair. False when nothing more may
// be stored. Always inlined: it runs once a pair, and the reading loop keeps
// its values in registers around it.
template <typename Watch>
[[gnu::always_inline]] inline bool take_pair(Watch& watch, std::int32_t node_count,
                                             std::int32_t from, std::int32_t to,
                                             std::uint64_t offset, bool failed) {
  watch.before(ReadStep::pair, offset);
  watch.after(ReadStep::pair, from, to);
  if (failed)
    return false;
  if (!in_range(from, 1, node_count) || !in_range(to, 1, max_nodes)) {
    latch_failure(status::beyond_limits);
    return false;
  }
  const auto target = static_cast<std::uint16_t>(to);
  if (graph_store.incoming_count[slot(target)] == max_incoming) {
    latch_failure(status::beyond_limits);
    return false;
  }
  append_incoming(target, static_cast<std::uint16_t>(from));
  return true;
}

template <typename Watch> void read_graph(TextFile& file, Watch& watch) {
  std::int32_t nodes = 0;
  if (!read_count(file, watch, ReadStep::node_count, max_nodes, nodes))
    return;
  graph_store.node_count = static_cast<std::uint16_t>(nodes);

  std::int32_t pairs = 0;
  if (!read_count(file, watch, ReadStep::pair_count, max_pairs, pairs))
    return;

  for (std::uint16_t node = 1; node <= graph_store.node_count; ++node)
    graph_store.incoming_count[slot(node)] = 0;
  // N is passed on as a value: the stores into the rows could otherwise
  // stand for a change of it, and it would be loaded again for every pair.
  read_pair_lines(
      file, pairs,
      [&watch, nodes](std::int32_t from, std::int32_t to, std::uint64_t offset, bool failed) {
        return take_pair(watch, nodes, from, to, offset, failed);
      });
}

} // namespace graph_reader

// Reads N, M and M pairs (a, b) from the file of that name and stores each a
// in the incoming row of b, telling `watch` of each step; the watcher sees
// the file once more when the reading ends, before it is closed. The first
// failure stops the storing.
template <typename Watch> void read_input_from(const char* name, Watch& watch) {
  TextFile file;
  assign(file, name);
  open_read(file);
  graph_reader::read_graph(file, watch);
  watch.finished(file);
  close(file);
}

} // namespace funnels

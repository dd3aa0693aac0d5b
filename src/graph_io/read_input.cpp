// Reads the input file into the graph store.
//
// The layout: N on the first line, M on the next, then M pairs "a b", the rest
// of each of those lines ignored. Every value is checked against the store's
// limits before it is stored, so that no input can reach outside the tables.
#include "graph_io/read_input.h"

#include "driver/graph_store.h"
#include "files/text_file.h"

#include <limits>

namespace funnels {

namespace {

// M is a 16-bit count.
constexpr std::int32_t max_pairs = std::numeric_limits<std::uint16_t>::max();

bool within(std::int32_t value, std::int32_t low, std::int32_t high) {
  return value >= low && value <= high;
}

// Reads one number into `value`. False when nothing more may be stored: the
// read failed, or the value lies outside [low, high].
bool read_within(TextFile& file, std::int32_t low, std::int32_t high, std::int32_t& value) {
  value = read_integer(file);
  if (io_status != status::ok)
    return false;
  if (!within(value, low, high)) {
    latch_failure(status_beyond_limits);
    return false;
  }
  return true;
}

// Reads one pair (a, b), skips the rest of its line and appends a to the
// incoming row of b. The second member may exceed N: such a row is stored but
// never searched. A failed read latches the status, so one check after the
// line covers the pair.
bool read_pair(TextFile& file) {
  std::int32_t from = 0;
  std::int32_t to = 0;
  read_pair_line(file, from, to);
  if (io_status != status::ok)
    return false;
  if (!within(from, 1, graph_store.node_count) || !within(to, 1, max_nodes)) {
    latch_failure(status_beyond_limits);
    return false;
  }
  const std::size_t row = slot(static_cast<std::uint16_t>(to));
  std::uint8_t& count = graph_store.incoming_count[row];
  if (count == max_incoming) {
    latch_failure(status_beyond_limits);
    return false;
  }
  graph_store.incoming[row][count] = static_cast<std::uint8_t>(from);
  ++count;
  return true;
}

void read_graph(TextFile& file) {
  std::int32_t nodes = 0;
  if (!read_within(file, 0, max_nodes, nodes))
    return;
  skip_line(file);
  graph_store.node_count = static_cast<std::uint16_t>(nodes);

  std::int32_t pairs = 0;
  if (!read_within(file, 0, max_pairs, pairs))
    return;
  skip_line(file);

  for (std::uint16_t node = 1; node <= graph_store.node_count; ++node)
    graph_store.incoming_count[slot(node)] = 0;
  for (std::int32_t pair = 0; pair < pairs; ++pair) {
    if (!read_pair(file))
      return;
  }
}

} // namespace

void read_input() {
  TextFile file;
  assign(file, input_file_name);
  open_read(file);
  read_graph(file);
  close(file);
}

} // namespace funnels

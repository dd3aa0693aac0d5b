// The graph store: the one global table that the reader fills and the search reads.
#pragma once

#include "driver/limits.h"
#include "driver/node_set.h"

#include <array>
#include <bitset>
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace funnels {

struct GraphStore {
  // N: the nodes are numbered 1 to node_count.
  std::uint16_t node_count;
  // Row slot(b) lists, in input order and with repeats, the first members a
  // of the pairs (a, b) read so far; only its first incoming_count entries
  // are valid.
  std::array<std::array<std::uint8_t, max_incoming>, max_nodes> incoming;
  std::array<std::uint8_t, max_nodes> incoming_count;
  // Holds slot(v) for every funnel node v.
  std::bitset<max_nodes> funnel_set;
  // The nodes that row slot(b) holds, as a set, kept by the reader beside
  // the row: the search deals with a long row a few words at a time.
  std::array<NodeSet, max_nodes> incoming_members;
};

// The store lives for the whole run; every table in it is fixed in size.
extern GraphStore graph_store;

// Empties the store: no nodes, no links, no funnel nodes.
void clear_graph_store();

// The table index of node number `node`. Node numbers start at 1, so that
// every table above has exactly one entry per node and none to spare.
constexpr std::size_t slot(std::uint16_t node) {
  assert(node >= 1 && node <= max_nodes && "node number outside 1..max_nodes");
  return static_cast<std::size_t>(node) - 1U;
}

// Appends `from` to the incoming row of `to`, and to the row's set, which so
// stays in step with the row. The row must have room.
inline void append_incoming(std::uint16_t to, std::uint16_t from) {
  const std::size_t row = slot(to);
  std::uint8_t& count = graph_store.incoming_count[row];
  assert(count < max_incoming && "a full incoming row");
  graph_store.incoming[row][count] = static_cast<std::uint8_t>(from);
  ++count;
  graph_store.incoming_members[row].insert(from);
}

} // namespace funnels

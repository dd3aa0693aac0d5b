// The funnel search.
//
// Each node v is tested by one depth-first walk that follows the links
// backwards, from a node to the nodes of its incoming row. The walk fails as
// soon as it meets a node on its own path other than v: that closes a cycle
// that avoids v. When it succeeds it has entered every node with a path to v,
// so v is a funnel node exactly when it entered all N nodes.
//
// The walk recurses once per node on its current path, so it is at most
// max_nodes (200) levels deep; each level holds a few words.
#include "search/find_funnels.h"

#include "driver/graph_store.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace funnels {

namespace {

enum VisitState : std::uint8_t {
  not_entered = 0,
  on_path = 1, // entered, and still on the path of the walk
  finished = 2 // entered, and its whole incoming row dealt with
};

// The state of the test of one node. It belongs to one find_funnels call and
// is shared by every level of the walk made within it.
struct Walk {
  std::array<std::uint8_t, max_nodes> visit_state;
  std::uint16_t visited_total;
};

// Entries taken together by the test below: a full row of 200 is twelve such
// blocks and eight entries on their own. Larger blocks gain little, since
// the first block of a row usually holds a node not yet entered.
constexpr std::size_t block_size = 16;

// True when every node of the block is finished. The states are 0, 1 and 2,
// and only 2 has the second bit set, so their AND is 2 exactly when all are 2.
bool block_finished(const Walk& walk, const std::uint8_t* entry) {
  unsigned combined = finished;
  for (std::size_t k = 0; k < block_size; ++k)
    combined &= walk.visit_state[slot(entry[k])];
  return combined == finished;
}

bool walk_back(Walk& walk, std::uint16_t start, std::uint16_t node);

// Deals with one entry of an incoming row, in the order of the walk. False
// when the entry closes a cycle that avoids `start`, or leads to one.
bool follow(Walk& walk, std::uint16_t start, std::uint8_t from) {
  assert(from >= 1 && from <= graph_store.node_count && "incoming entry outside 1..N");
  const std::uint8_t state = walk.visit_state[slot(from)];
  if (state == finished)
    return true;
  if (state == on_path)
    return from == start;
  return walk_back(walk, start, from);
}

// Enters `node` and walks back from it. False when the walk meets a node on
// its path other than `start`; the whole test then ends at once.
bool walk_back(Walk& walk, std::uint16_t start, std::uint16_t node) {
  ++walk.visited_total;
  walk.visit_state[slot(node)] = on_path;
  const std::uint8_t* entry = graph_store.incoming[slot(node)].data();
  const std::uint8_t* const end = entry + graph_store.incoming_count[slot(node)];
  // Most entries of a long row lead to nodes already finished, which the
  // walk passes over; a block of such entries is passed over at once.
  while (end - entry >= static_cast<std::ptrdiff_t>(block_size)) {
    if (block_finished(walk, entry)) {
      entry += block_size;
      continue;
    }
    for (const std::uint8_t* const block_end = entry + block_size; entry != block_end; ++entry) {
      if (!follow(walk, start, *entry))
        return false;
    }
  }
  for (; entry != end; ++entry) {
    if (!follow(walk, start, *entry))
      return false;
  }
  walk.visit_state[slot(node)] = finished;
  return true;
}

} // namespace

void find_funnels() {
  graph_store.funnel_set.reset();
  Walk walk{};
  for (std::uint16_t node = 1; node <= graph_store.node_count; ++node) {
    std::fill_n(walk.visit_state.begin(), graph_store.node_count, not_entered);
    walk.visited_total = 0;
    const bool acyclic_elsewhere = walk_back(walk, node, node);
    if (acyclic_elsewhere && walk.visited_total == graph_store.node_count)
      graph_store.funnel_set[slot(node)] = true;
  }
}

} // namespace funnels

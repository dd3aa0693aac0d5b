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

// Enters `node` and walks back from it. False when the walk meets a node on
// its path other than `start`; the whole test then ends at once.
bool walk_back(Walk& walk, std::uint16_t start, std::uint16_t node) {
  ++walk.visited_total;
  walk.visit_state[slot(node)] = on_path;
  const std::uint8_t* entry = graph_store.incoming[slot(node)].data();
  const std::uint8_t* const end = entry + graph_store.incoming_count[slot(node)];
  for (; entry != end; ++entry) {
    const std::uint8_t from = *entry;
    assert(from >= 1 && from <= graph_store.node_count && "incoming entry outside 1..N");
    const std::uint8_t state = walk.visit_state[slot(from)];
    // Most entries lead to a node already finished; test that case first.
    if (state == finished)
      continue;
    if (state == on_path) {
      if (from != start)
        return false;
      continue;
    }
    if (!walk_back(walk, start, from))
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
      graph_store.funnel_set.set(slot(node));
  }
}

} // namespace funnels

// The funnel search.
//
// Each node v is tested by one depth-first walk that follows the links
// backwards, from a node to the members of its incoming row. The walk fails
// as soon as it meets a node on its own path other than v: that closes a
// cycle that avoids v. When it succeeds it has entered every node with a path
// to v, so v is a funnel node exactly when it entered all N nodes.
//
// The walk works on sets of nodes rather than on the entries of a row one by
// one. The nodes on the path stay on it while a row is dealt with, since every
// walk started from the row returns before the next member is taken, so the
// row meets the path somewhere other than v exactly when the entry-by-entry
// walk would meet such a node. What is left of the row, the members neither
// on the path nor finished, is then walked member by member, skipping those
// that an earlier member's walk has finished meanwhile. Repeats in a row, and
// the order of its entries, change nothing in the outcome.
//
// The walk recurses once per node on its current path, so it is at most
// max_nodes (200) levels deep; each level holds a few words and one set.
#include "search/find_funnels.h"

#include "driver/graph_store.h"
#include "search/node_set.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace funnels {

namespace {

// The state of the test of one node. It belongs to one find_funnels call and
// is shared by every level of the walk made within it. The node under test is
// entered but never counts as on the path, since meeting it is allowed; a
// node entered and no longer on the path is finished, with its whole
// incoming row dealt with.
struct Walk {
  // The member nodes of each incoming row, built once per call.
  std::array<NodeSet, max_nodes> members;
  NodeSet on_path; // entered, and still on the path of the walk, but the start
  NodeSet entered;
  std::uint16_t visited_total;
};

void collect_members(Walk& walk) {
  for (std::uint16_t node = 1; node <= graph_store.node_count; ++node) {
    const std::size_t row = slot(node);
    NodeSet& members = walk.members[row];
    const std::uint8_t* const entries = graph_store.incoming[row].data();
    for (std::size_t k = 0; k < graph_store.incoming_count[row]; ++k) {
      assert(entries[k] >= 1 && entries[k] <= graph_store.node_count &&
             "incoming entry outside 1..N");
      members.insert(entries[k]);
    }
  }
}

// Enters `node`: counts it, puts it on the path unless it is the start, and
// yields in `rest` the members of its row not entered yet. False when a
// member is on the path: that closes a cycle that avoids `start`.
bool enter(Walk& walk, std::uint16_t start, std::uint16_t node, NodeSet& rest) {
  ++walk.visited_total;
  walk.entered.insert(node);
  if (node != start)
    walk.on_path.insert(node);
  return !walk.members[slot(node)].split(walk.on_path, walk.entered, rest);
}

// Walks back from each node of `rest`, the members of an entered row that
// were not entered when it was, in ascending order. False when the walk meets
// a node on its path other than `start`; the whole test then ends at once.
// A member whose own row leaves nothing to walk is finished without a call
// of its own, which spares a call for most nodes of a dense graph.
bool walk_back(Walk& walk, std::uint16_t start, const NodeSet& rest) {
  return rest.all_of([&walk, start](std::uint16_t from) {
    if (walk.entered.contains(from))
      return true; // finished by the walk from an earlier member
    NodeSet next;
    if (!enter(walk, start, from, next))
      return false;
    if (!next.empty() && !walk_back(walk, start, next))
      return false;
    walk.on_path.erase(from);
    return true;
  });
}

} // namespace

void find_funnels() {
  graph_store.funnel_set.reset();
  Walk walk{};
  collect_members(walk);
  for (std::uint16_t node = 1; node <= graph_store.node_count; ++node) {
    walk.on_path = NodeSet{};
    walk.entered = NodeSet{};
    walk.visited_total = 0;
    NodeSet rest;
    const bool acyclic_elsewhere = enter(walk, node, node, rest) && walk_back(walk, node, rest);
    if (acyclic_elsewhere && walk.visited_total == graph_store.node_count)
      graph_store.funnel_set[slot(node)] = true;
  }
}

} // namespace funnels

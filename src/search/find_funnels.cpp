// The funnel search.
//
// Each node v is tested by one depth-first walk that follows the links
// backwards, from a node to the members of its incoming row. The walk fails
// as soon as it meets a node on its own path other than v: that closes a
// cycle that avoids v. When it succeeds it has entered every node with a path
// to v, so v is a funnel node exactly when it entered all N nodes.
//
// A long row is walked as a set of nodes rather than entry by entry. The
// nodes on the path stay on it while a row is dealt with, since every walk
// started from the row returns before the next member is taken, so the row
// meets the path somewhere other than v exactly when the entry-by-entry walk
// would meet such a node. What is left of the row, the members not
// finished, is then walked member by member, skipping those that
// an earlier member's walk has finished meanwhile. Repeats in a row, and the
// order of its entries, change nothing in the outcome. A short row is cheaper
// to walk entry by entry, as the definition of the walk reads.
//
// The walk recurses once per node on its current path, so it is at most
// max_nodes (200) levels deep; each level holds a few words and one set.
#include "search/find_funnels.h"

#include "driver/graph_store.h"
#include "driver/node_set.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace funnels {

namespace {

// The state of the test of one node. It belongs to one find_funnels call and
// is shared by every level of the walk made within it. An entered node is
// either on the path or done: finished, with its whole incoming row dealt
// with. The node under test counts as done from the start, since meeting it
// is allowed. The two sets never share a node, so a row that lies within
// the done nodes meets neither the path nor a node still to enter, which one
// test tells.
struct Walk {
  NodeSet on_path; // entered and still on the path of the walk
  NodeSet done;    // entered and finished, and the start
  std::uint16_t visited_total;
};

// Rows of at most this many entries are walked entry by entry: each entry
// costs a few instructions, where the set operations cost some thirty for
// any row. Beyond it the sets win, most of all on full rows, whose entries
// repeat and lead mostly to finished nodes.
constexpr std::uint8_t short_row = 8;

bool is_short(std::size_t row) { return graph_store.incoming_count[row] <= short_row; }

bool walk_row(Walk& walk, std::uint16_t node);

// A node whose row is long and leads to finished nodes alone is finished as
// soon as it is entered, without going on the path: its row cannot meet the
// path, and it is no member of its own row, not being finished itself. On a
// dense graph most nodes are entered so.
bool finishes_at_once(const Walk& walk, std::size_t row) {
  return !is_short(row) && graph_store.incoming_members[row].subset_of(walk.done);
}

// Enters `from`, walks back from it, and finishes it. Inlined, like
// walk_row, so that the walk makes one call per level.
[[gnu::always_inline]] inline bool visit(Walk& walk, std::uint16_t from) {
  ++walk.visited_total;
  if (!finishes_at_once(walk, slot(from))) {
    walk.on_path.insert(from);
    if (!walk_row(walk, from))
      return false;
    walk.on_path.erase(from);
  }
  walk.done.insert(from);
  return true;
}

// Walks back through the entries of a short row, in order.
bool walk_entries(Walk& walk, std::size_t row) {
  const std::uint8_t* const entries = graph_store.incoming[row].data();
  for (std::size_t k = 0; k < graph_store.incoming_count[row]; ++k) {
    const std::uint8_t from = entries[k];
    assert(from >= 1 && from <= graph_store.node_count && "incoming entry outside 1..N");
    if (walk.on_path.contains(from))
      return false;
    if (!walk.done.contains(from) && !visit(walk, from))
      return false;
  }
  return true;
}

// Walks back from the members of a long row that were not entered when it
// was, in ascending order.
bool walk_rest(Walk& walk, const NodeSet& rest) {
  return rest.all_of([&walk](std::uint16_t from) {
    // Skipped when the walk from an earlier member has finished it.
    return walk.done.contains(from) || visit(walk, from);
  });
}

// Walks back through the members of a long row, as a set. The members not
// entered are those not finished, once none is on the path. Inlined into
// the walk of the row above it: a member whose own row leaves nothing to
// walk is then finished without a call.
[[gnu::always_inline]] inline bool walk_members(Walk& walk, std::size_t row) {
  const NodeSet& members = graph_store.incoming_members[row];
  if (members.subset_of(walk.done))
    return true;
  if (members.meets(walk.on_path))
    return false;
  return walk_rest(walk, members.without(walk.done));
}

// Walks back from the entered `node` through its row. False when the walk
// meets a node on its path; the whole test then ends at once.
[[gnu::always_inline]] inline bool walk_row(Walk& walk, std::uint16_t node) {
  const std::size_t row = slot(node);
  if (is_short(row))
    return walk_entries(walk, row);
  return walk_members(walk, row);
}

} // namespace

// Marked hot: the job runs once, on a path that ends in exit(), which the
// compiler would otherwise take for cold code and build for size.
[[gnu::hot]] void find_funnels() {
  graph_store.funnel_set.reset();
  Walk walk{};
  for (std::uint16_t node = 1; node <= graph_store.node_count; ++node) {
    // The start is entered and counts as finished: meeting it again closes
    // no cycle that avoids it, and it is never entered twice.
    walk.on_path = NodeSet{};
    walk.done = NodeSet{};
    walk.done.insert(node);
    walk.visited_total = 1;
    const bool acyclic_elsewhere = walk_row(walk, node);
    if (acyclic_elsewhere && walk.visited_total == graph_store.node_count)
      graph_store.funnel_set[slot(node)] = true;
  }
}

} // namespace funnels

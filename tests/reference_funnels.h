// An independent computation of the funnel set, straight from its definition,
// to check the search against: v is a funnel node when every node has a path
// to v and the graph without v has no cycle.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace funnels::test {

// A link (a, b) from node a to node b, both within 1..n.
using ReferenceLink = std::pair<int, int>;

namespace detail {

inline bool all_reach(int n, const std::vector<ReferenceLink>& links, int target) {
  std::vector<bool> reaches(static_cast<std::size_t>(n) + 1, false);
  reaches[static_cast<std::size_t>(target)] = true;
  // Grow the set of nodes with a path to the target until nothing changes.
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& [from, to] : links) {
      if (reaches[static_cast<std::size_t>(to)] && !reaches[static_cast<std::size_t>(from)]) {
        reaches[static_cast<std::size_t>(from)] = true;
        grew = true;
      }
    }
  }
  for (int node = 1; node <= n; ++node) {
    if (!reaches[static_cast<std::size_t>(node)])
      return false;
  }
  return true;
}

// Removes nodes without incoming links, one after another; what remains
// when none can go lies on or behind a cycle.
inline bool acyclic_without(int n, const std::vector<ReferenceLink>& links, int removed) {
  std::vector<int> incoming(static_cast<std::size_t>(n) + 1, 0);
  for (const auto& [from, to] : links) {
    if (from != removed && to != removed)
      ++incoming[static_cast<std::size_t>(to)];
  }
  std::vector<bool> gone(static_cast<std::size_t>(n) + 1, false);
  gone[static_cast<std::size_t>(removed)] = true;
  int left = n - 1;
  for (bool progress = true; progress;) {
    progress = false;
    for (int node = 1; node <= n; ++node) {
      if (gone[static_cast<std::size_t>(node)] || incoming[static_cast<std::size_t>(node)] != 0)
        continue;
      gone[static_cast<std::size_t>(node)] = true;
      --left;
      progress = true;
      for (const auto& [from, to] : links) {
        if (from == node && !gone[static_cast<std::size_t>(to)])
          --incoming[static_cast<std::size_t>(to)];
      }
    }
  }
  return left == 0;
}

} // namespace detail

// The funnel nodes of the graph, in ascending order.
inline std::vector<int> reference_funnels(int n, const std::vector<ReferenceLink>& links) {
  std::vector<int> funnels;
  for (int node = 1; node <= n; ++node) {
    if (detail::all_reach(n, links, node) && detail::acyclic_without(n, links, node))
      funnels.push_back(node);
  }
  return funnels;
}

} // namespace funnels::test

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

// successors[a] or predecessors[b]: the far ends of the links at a node.
using Adjacency = std::vector<std::vector<int>>;

inline Adjacency adjacency(int n, const std::vector<ReferenceLink>& links, bool forward) {
  Adjacency next(static_cast<std::size_t>(n) + 1);
  for (const auto& [from, to] : links) {
    if (forward)
      next[static_cast<std::size_t>(from)].push_back(to);
    else
      next[static_cast<std::size_t>(to)].push_back(from);
  }
  return next;
}

// A breadth-first search from the target against the links.
inline bool all_reach(int n, const Adjacency& predecessors, int target) {
  std::vector<bool> reaches(static_cast<std::size_t>(n) + 1, false);
  std::vector<int> queue{target};
  reaches[static_cast<std::size_t>(target)] = true;
  for (std::size_t next = 0; next < queue.size(); ++next) {
    for (const int from : predecessors[static_cast<std::size_t>(queue[next])]) {
      if (!reaches[static_cast<std::size_t>(from)]) {
        reaches[static_cast<std::size_t>(from)] = true;
        queue.push_back(from);
      }
    }
  }
  return queue.size() == static_cast<std::size_t>(n);
}

// Removes nodes without incoming links, one after another; the graph has no
// cycle exactly when every node can go that way.
inline bool acyclic_without(int n, const Adjacency& successors, int removed) {
  std::vector<int> incoming(static_cast<std::size_t>(n) + 1, 0);
  for (int from = 1; from <= n; ++from) {
    if (from == removed)
      continue;
    for (const int to : successors[static_cast<std::size_t>(from)])
      ++incoming[static_cast<std::size_t>(to)];
  }
  std::vector<int> free_nodes;
  for (int node = 1; node <= n; ++node) {
    if (node != removed && incoming[static_cast<std::size_t>(node)] == 0)
      free_nodes.push_back(node);
  }
  int gone = 1; // the removed node
  while (!free_nodes.empty()) {
    const int node = free_nodes.back();
    free_nodes.pop_back();
    ++gone;
    for (const int to : successors[static_cast<std::size_t>(node)]) {
      if (to != removed && --incoming[static_cast<std::size_t>(to)] == 0) {
        // Every decrement above must happen, so this loop is no copy_if.
        // cppcheck-suppress useStlAlgorithm
        free_nodes.push_back(to);
      }
    }
  }
  return gone == n;
}

} // namespace detail

// The funnel nodes of the graph, in ascending order.
inline std::vector<int> reference_funnels(int n, const std::vector<ReferenceLink>& links) {
  const detail::Adjacency successors = detail::adjacency(n, links, true);
  const detail::Adjacency predecessors = detail::adjacency(n, links, false);
  std::vector<int> funnels;
  for (int node = 1; node <= n; ++node) {
    if (detail::all_reach(n, predecessors, node) && detail::acyclic_without(n, successors, node))
      funnels.push_back(node);
  }
  return funnels;
}

} // namespace funnels::test

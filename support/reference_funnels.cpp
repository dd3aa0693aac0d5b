// An independent computation of the funnel set, straight from its definition.
//
// It shares no code with the program's search: reachability is a
// breadth-first search against the links, and acyclicity is Kahn's method of
// removing nodes without incoming links one after another.
#include "reference_funnels.h"

#include <cstddef>

namespace funnels::reference {

namespace {

// successors[a] or predecessors[b]: the far ends of the links at a node.
using Adjacency = std::vector<std::vector<int>>;

std::size_t index(int node) { return static_cast<std::size_t>(node); }

Adjacency adjacency(int n, const std::vector<Link>& links, bool forward) {
  Adjacency next(index(n) + 1);
  for (const auto& [from, to] : links) {
    if (forward)
      next[index(from)].push_back(to);
    else
      next[index(to)].push_back(from);
  }
  return next;
}

// The nodes that have a path to `target`, found against the links.
std::vector<bool> reaching(int n, const Adjacency& predecessors, int target) {
  std::vector<bool> reaches(index(n) + 1, false);
  std::vector<int> queue{target};
  reaches[index(target)] = true;
  for (std::size_t next = 0; next < queue.size(); ++next) {
    for (const int from : predecessors[index(queue[next])]) {
      if (!reaches[index(from)]) {
        reaches[index(from)] = true;
        queue.push_back(from);
      }
    }
  }
  return reaches;
}

bool all_reach(int n, const Adjacency& predecessors, int target) {
  const std::vector<bool> reaches = reaching(n, predecessors, target);
  for (int node = 1; node <= n; ++node) {
    if (!reaches[index(node)])
      return false;
  }
  return true;
}

bool kahn_acyclic(int n, const Adjacency& successors, int removed) {
  std::vector<int> incoming(index(n) + 1, 0);
  for (int from = 1; from <= n; ++from) {
    if (from == removed)
      continue;
    for (const int to : successors[index(from)])
      ++incoming[index(to)];
  }
  std::vector<int> free_nodes;
  for (int node = 1; node <= n; ++node) {
    if (node != removed && incoming[index(node)] == 0)
      free_nodes.push_back(node);
  }
  int gone = removed == 0 ? 0 : 1;
  while (!free_nodes.empty()) {
    const int node = free_nodes.back();
    free_nodes.pop_back();
    ++gone;
    for (const int to : successors[index(node)]) {
      if (to != removed && --incoming[index(to)] == 0) {
        // Every decrement above must happen, so this loop is no copy_if.
        // cppcheck-suppress useStlAlgorithm
        free_nodes.push_back(to);
      }
    }
  }
  return gone == n;
}

} // namespace

bool has_path(int n, const std::vector<Link>& links, int from, int to) {
  return reaching(n, adjacency(n, links, false), to)[index(from)];
}

std::vector<int> nodes_without_path(int n, const std::vector<Link>& links, int to) {
  const std::vector<bool> reaches = reaching(n, adjacency(n, links, false), to);
  std::vector<int> nodes;
  for (int node = 1; node <= n; ++node) {
    if (!reaches[index(node)])
      nodes.push_back(node);
  }
  return nodes;
}

std::vector<int> funnel_nodes(int n, const std::vector<Link>& links) {
  const Adjacency successors = adjacency(n, links, true);
  const Adjacency predecessors = adjacency(n, links, false);
  std::vector<int> funnels;
  for (int node = 1; node <= n; ++node) {
    if (all_reach(n, predecessors, node) && kahn_acyclic(n, successors, node))
      funnels.push_back(node);
  }
  return funnels;
}

} // namespace funnels::reference

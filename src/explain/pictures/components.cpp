// The strongly connected components and the transitive reduction of the
// graph between them, for graphs of at most max_nodes nodes.
//
// Both rest on the reach of every node as a bit set, closed transitively the
// plain way (Warshall: once every path through nodes below k is known, a node
// that reaches k reaches all that k reaches). Two nodes share a component
// when each reaches the other. A component that reaches another, different
// one reaches strictly more nodes than it (all of the other's and its own),
// so sorting the components by the number of nodes they reach, most first,
// makes every link between two of them lead forward. In that order, a link
// from A to B is implied exactly when another successor C of A, which comes
// before B, reaches B; so the successors of A are taken in order and kept
// unless the reach of those kept so far already holds them.
#include "explain/pictures/components.h"

#include "driver/limits.h"

#include <algorithm>
#include <bitset>
#include <map>
#include <numeric>

namespace funnels::explain {

namespace {

// A set of nodes, bit v for node v (bit 0 unused), or of components, bit
// i for the component at place i.
using Bits = std::bitset<max_nodes + 1>;

std::size_t index(int node) { return static_cast<std::size_t>(node); }

// reach[v]: the nodes that node v has a path to, itself among them.
std::vector<Bits> closed_reach(const Graph& graph) {
  const std::size_t last = index(graph.node_count);
  std::vector<Bits> reach(last + 1);
  for (std::size_t from = 1; from <= last; ++from) {
    reach[from].set(from);
    for (const int to : graph.successors[from])
      reach[from].set(index(to));
  }
  for (std::size_t k = 1; k <= last; ++k) {
    for (std::size_t node = 1; node <= last; ++node) {
      if (reach[node].test(k))
        reach[node] |= reach[k];
    }
  }
  return reach;
}

} // namespace

ComponentGraph component_graph(const Graph& graph) {
  const std::size_t last = index(graph.node_count);
  const std::vector<Bits> reach = closed_reach(graph);

  // Each node's component, found from its smallest member.
  std::vector<std::vector<int>> members;
  std::vector<Bits> component_reach;
  std::vector<bool> placed(last + 1, false);
  for (std::size_t first = 1; first <= last; ++first) {
    if (placed[first])
      continue;
    std::vector<int> nodes;
    for (std::size_t node = first; node <= last; ++node) {
      if (reach[first].test(node) && reach[node].test(first)) {
        placed[node] = true;
        nodes.push_back(static_cast<int>(node));
      }
    }
    members.push_back(std::move(nodes));
    component_reach.push_back(reach[first]);
  }

  std::vector<std::size_t> order(members.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&component_reach](std::size_t a, std::size_t b) {
    return component_reach[a].count() > component_reach[b].count();
  });
  ComponentGraph result;
  std::vector<std::size_t> position(last + 1); // node -> its component's place
  for (std::size_t place = 0; place < order.size(); ++place) {
    for (const int node : members[order[place]])
      position[index(node)] = place;
    result.members.push_back(std::move(members[order[place]]));
  }

  // The distinct links between components, counted by pair; the maps keep
  // each component's successors in the order that the reduction needs.
  std::vector<std::map<std::size_t, int>> between(result.members.size());
  for (std::size_t from = 1; from <= last; ++from) {
    for (const int to : graph.successors[from]) {
      const std::size_t a = position[from];
      const std::size_t b = position[index(to)];
      if (a != b)
        ++between[a][b];
    }
  }
  // The components each component reaches, itself among them.
  std::vector<Bits> reaches(result.members.size());
  for (std::size_t place = 0; place < result.members.size(); ++place) {
    const Bits& nodes = reach[index(result.members[place].front())];
    for (std::size_t node = 1; node <= last; ++node) {
      if (nodes.test(node))
        reaches[place].set(position[node]);
    }
  }
  for (std::size_t from = 0; from < between.size(); ++from) {
    Bits covered;
    for (const auto& [to, links] : between[from]) {
      if (covered.test(to)) {
        result.implied_links += links;
        continue;
      }
      result.kept.push_back({from, to, links});
      covered |= reaches[to];
    }
  }
  return result;
}

} // namespace funnels::explain

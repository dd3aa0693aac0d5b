// Why each node is or is not a funnel node, with a certificate.
#include "explain/verdicts/certificates.h"

#include "driver/graph_store.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <optional>

namespace funnels::explain {

namespace {

// No node: numbers start at 1.
constexpr int no_node = 0;
// No bound on a cycle's length.
constexpr std::size_t unbounded = SIZE_MAX;

std::size_t index(int node) { return static_cast<std::size_t>(node); }

// For each node with a path to `target`, the node after it on a shortest
// such path, found by a breadth-first search from the target against the
// links: a node is first met from the node its link leads to. Index 0 is
// unused; the entries of the target and of the nodes without a path are 0.
std::vector<int> steps_toward(const Graph& graph, int target) {
  std::vector<int> next(index(graph.node_count) + 1, 0);
  std::vector<int> queue{target};
  for (std::size_t at = 0; at < queue.size(); ++at) {
    for (const int from : graph.predecessors[index(queue[at])]) {
      if (from != target && next[index(from)] == 0) {
        next[index(from)] = queue[at];
        queue.push_back(from);
      }
    }
  }
  return next;
}

// The smallest node with no path to `target`, given its steps toward it;
// none when every node has one.
std::optional<int> smallest_unreached(const std::vector<int>& next, int target) {
  for (int node = 1; node < static_cast<int>(next.size()); ++node) {
    if (node != target && next[index(node)] == 0)
      return node;
  }
  return std::nullopt;
}

// The nodes other than `avoided` in an order in which every link between two
// of them leads forward: a node is placed once every link into it from the
// others comes from a placed node. None when some are never placed, which
// happens exactly when the graph without `avoided` has a cycle: the nodes
// left over each have a link in from another left-over node, so walking
// those links backwards must close a cycle among them.
std::optional<std::vector<int>> forward_order(const Graph& graph, int avoided) {
  // Links in from unplaced nodes: at first, from every node but `avoided`.
  std::vector<int> waiting(index(graph.node_count) + 1, 0);
  for (int to = 1; to <= graph.node_count; ++to) {
    const std::vector<int>& from = graph.predecessors[index(to)];
    const bool from_avoided = std::binary_search(from.begin(), from.end(), avoided);
    waiting[index(to)] = static_cast<int>(from.size()) - (from_avoided ? 1 : 0);
  }
  std::vector<int> order;
  for (int node = 1; node <= graph.node_count; ++node) {
    if (node != avoided && waiting[index(node)] == 0)
      order.push_back(node);
  }
  for (std::size_t at = 0; at < order.size(); ++at) {
    for (const int to : graph.successors[index(order[at])]) {
      // Counting down is the point of the test, which rules out copy_if.
      if (to != avoided && --waiting[index(to)] == 0) {
        // cppcheck-suppress useStlAlgorithm
        order.push_back(to);
      }
    }
  }
  if (order.size() + 1 != index(graph.node_count))
    return std::nullopt;
  return order;
}

// The shortest cycle through `first` in the graph without `avoided` that
// has fewer than `below` nodes, found by a breadth-first search from
// `first`: first -> ... -> first; empty when there is none. The search meets
// the nodes in order of their distance from `first`, so the first link back
// into it closes a shortest cycle, and once the nodes met are `below` - 1
// links away no cycle found from them would be shorter.
std::vector<int> shortest_cycle_through(const Graph& graph, int first, int avoided,
                                        std::size_t below) {
  std::vector<int> parent(index(graph.node_count) + 1, 0);
  std::vector<std::size_t> depth(index(graph.node_count) + 1, 0);
  std::vector<int> queue{first};
  parent[index(first)] = first;
  for (std::size_t next = 0; next < queue.size(); ++next) {
    const int node = queue[next];
    // A link back from `node` closes a cycle of depth + 1 nodes.
    if (depth[index(node)] + 1 >= below)
      break;
    for (const int to : graph.successors[index(node)]) {
      if (to == avoided)
        continue;
      if (to == first) {
        std::vector<int> cycle{first};
        for (int at = node; at != first; at = parent[index(at)])
          cycle.push_back(at);
        std::reverse(cycle.begin() + 1, cycle.end());
        cycle.push_back(first);
        return cycle;
      }
      if (parent[index(to)] == 0) {
        parent[index(to)] = node;
        depth[index(to)] = depth[index(node)] + 1;
        queue.push_back(to);
      }
    }
  }
  return {};
}

bool avoids(const std::vector<int>& cycle, int node) {
  return std::find(cycle.begin(), cycle.end(), node) == cycle.end();
}

std::size_t length(const std::vector<int>& cycle) { return cycle.size() - 1; }

// For each node, the shortest cycle through it in the whole graph; empty for
// a node on no cycle and at the unused entry 0.
std::vector<std::vector<int>> shortest_cycles(const Graph& graph) {
  std::vector<std::vector<int>> through(index(graph.node_count) + 1);
  for (int node = 1; node <= graph.node_count; ++node)
    through[index(node)] = shortest_cycle_through(graph, node, no_node, unbounded);
  return through;
}

bool avoided_by_one_of(const std::vector<std::vector<int>>& through, int node) {
  return std::any_of(through.begin(), through.end(), [node](const std::vector<int>& cycle) {
    return !cycle.empty() && avoids(cycle, node);
  });
}

// A shortest cycle of the graph without `avoided`, given the shortest cycle
// through each node of the whole graph; empty when there is none. Of cycles
// as short, the one through the smallest node that one of them passes, begun
// there: a cycle's length does not depend on how the nodes are numbered, and
// the nodes that one cycle avoids share it. Every cycle without `avoided` is
// no shorter than the table's cycle through any of its nodes, so a node's
// own cycle, when it avoids `avoided`, is the shortest through it without
// `avoided`; a node is searched again only when its own passes `avoided`
// and is shorter than the best so far, and than the table's best that
// avoids it.
std::vector<int> shortest_cycle_avoiding(const Graph& graph,
                                         const std::vector<std::vector<int>>& through,
                                         int avoided) {
  std::size_t table_best = unbounded;
  for (const std::vector<int>& cycle : through) {
    if (!cycle.empty() && avoids(cycle, avoided))
      table_best = std::min(table_best, length(cycle));
  }
  // The first cycle found may be as long as the table's best; a later one
  // must be shorter than the best so far.
  const std::size_t tying_table_best = table_best == unbounded ? unbounded : table_best + 1;
  std::vector<int> best;
  for (int node = 1; node <= graph.node_count; ++node) {
    const std::vector<int>& own = through[index(node)];
    if (node == avoided || own.empty())
      continue;
    const std::size_t below = best.empty() ? tying_table_best : length(best);
    if (length(own) >= below)
      continue;
    std::vector<int> shortest =
        avoids(own, avoided) ? own : shortest_cycle_through(graph, node, avoided, below);
    if (!shortest.empty())
      best = std::move(shortest);
  }
  return best;
}

} // namespace

// A breadth-first search from the source along the links.
std::vector<int> reached_from(const Graph& graph, int source) {
  std::vector<bool> seen(index(graph.node_count) + 1, false);
  std::vector<int> reach{source};
  seen[index(source)] = true;
  for (std::size_t at = 0; at < reach.size(); ++at) {
    for (const int to : graph.successors[index(reach[at])]) {
      if (!seen[index(to)]) {
        seen[index(to)] = true;
        reach.push_back(to);
      }
    }
  }
  std::sort(reach.begin(), reach.end());
  return reach;
}

// Each node's links as written are sorted, so that a link's repeats are
// side by side and become one successor with their count.
Graph graph_of(int node_count, const std::vector<std::pair<int, int>>& links) {
  Graph graph;
  graph.node_count = node_count;
  const std::size_t tables = index(node_count) + 1;
  std::vector<std::vector<int>> written(tables);
  for (const auto& [from, to] : links) {
    assert(from >= 1 && from <= node_count && to >= 1 && to <= node_count &&
           "a link outside the graph");
    written[index(from)].push_back(to);
  }
  graph.successors.resize(tables);
  graph.times.resize(tables);
  graph.predecessors.resize(tables);
  for (int from = 1; from <= node_count; ++from) {
    std::vector<int>& to = written[index(from)];
    std::sort(to.begin(), to.end());
    for (std::size_t at = 0; at < to.size(); ++at) {
      if (at > 0 && to[at] == to[at - 1]) {
        ++graph.times[index(from)].back();
        continue;
      }
      graph.successors[index(from)].push_back(to[at]);
      graph.times[index(from)].push_back(1);
      graph.predecessors[index(to[at])].push_back(from);
    }
    graph.links_as_written += to.size();
    graph.distinct_links += graph.successors[index(from)].size();
  }
  return graph;
}

Graph stored_graph() {
  std::vector<std::pair<int, int>> links;
  for (int to = 1; to <= graph_store.node_count; ++to) {
    const std::size_t row = slot(static_cast<std::uint16_t>(to));
    for (std::size_t k = 0; k < graph_store.incoming_count[row]; ++k)
      links.emplace_back(graph_store.incoming[row][k], to);
  }
  return graph_of(graph_store.node_count, links);
}

std::vector<Verdict> verdicts(const Graph& graph) {
  std::vector<Verdict> result;
  // The shortest cycle through each node, found when a verdict first needs
  // a cycle; a node whose cycle the table already holds needs no order.
  std::vector<std::vector<int>> through;
  for (int node = 1; node <= graph.node_count; ++node) {
    Verdict verdict{node, VerdictKind::unreached};
    std::vector<int> next = steps_toward(graph, node);
    if (const std::optional<int> from = smallest_unreached(next, node)) {
      verdict.unreached_from = *from;
      verdict.reach = reached_from(graph, *from);
      result.push_back(std::move(verdict));
      continue;
    }
    if (!avoided_by_one_of(through, node)) {
      if (std::optional<std::vector<int>> order = forward_order(graph, node)) {
        verdict.kind = VerdictKind::funnel;
        verdict.next_toward = std::move(next);
        verdict.order_without = std::move(*order);
        result.push_back(std::move(verdict));
        continue;
      }
    }
    if (through.empty())
      through = shortest_cycles(graph);
    verdict.kind = VerdictKind::cycle;
    verdict.cycle = shortest_cycle_avoiding(graph, through, node);
    assert(!verdict.cycle.empty() && "no forward order, yet no cycle without the node");
    result.push_back(std::move(verdict));
  }
  return result;
}

} // namespace funnels::explain

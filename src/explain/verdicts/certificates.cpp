// Why each node is or is not a funnel node, with a certificate.
#include "explain/verdicts/certificates.h"

#include "driver/graph_store.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <optional>

namespace funnels::explain {

namespace {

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

// The shortest cycle through `first` in the graph without `avoided`, found
// by a breadth-first search from `first`: first -> ... -> first.
std::vector<int> shortest_cycle_through(const Graph& graph, int first, int avoided) {
  std::vector<int> parent(index(graph.node_count) + 1, 0);
  std::vector<int> queue{first};
  parent[index(first)] = first;
  for (std::size_t next = 0; next < queue.size(); ++next) {
    const int node = queue[next];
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
        queue.push_back(to);
      }
    }
  }
  return {};
}

// Some node on a cycle of the graph without `avoided`, found by a depth-first
// search that meets a node still on its path; none when that graph has no
// cycle. The search is iterative, so its depth costs no stack.
std::optional<int> node_on_a_cycle(const Graph& graph, int avoided) {
  enum : std::uint8_t { unseen, on_path, done };
  std::vector<std::uint8_t> state(index(graph.node_count) + 1, unseen);
  std::vector<std::pair<int, std::size_t>> stack; // node, next successor
  for (int root = 1; root <= graph.node_count; ++root) {
    if (root == avoided || state[index(root)] != unseen)
      continue;
    stack.emplace_back(root, 0);
    state[index(root)] = on_path;
    while (!stack.empty()) {
      auto& [node, next] = stack.back();
      const std::vector<int>& successors = graph.successors[index(node)];
      if (next == successors.size()) {
        state[index(node)] = done;
        stack.pop_back();
        continue;
      }
      const int to = successors[next];
      ++next;
      if (to == avoided || state[index(to)] == done)
        continue;
      if (state[index(to)] == on_path)
        return to;
      state[index(to)] = on_path;
      stack.emplace_back(to, 0);
    }
  }
  return std::nullopt;
}

bool avoids(const std::vector<int>& cycle, int node) {
  return std::find(cycle.begin(), cycle.end(), node) == cycle.end();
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
  std::vector<std::vector<int>> cycles_found;
  for (int node = 1; node <= graph.node_count; ++node) {
    Verdict verdict{node, VerdictKind::unreached};
    std::vector<int> next = steps_toward(graph, node);
    if (const std::optional<int> from = smallest_unreached(next, node)) {
      verdict.unreached_from = *from;
      verdict.reach = reached_from(graph, *from);
      result.push_back(std::move(verdict));
      continue;
    }
    verdict.kind = VerdictKind::cycle;
    const auto known =
        std::find_if(cycles_found.begin(), cycles_found.end(),
                     [node](const std::vector<int>& cycle) { return avoids(cycle, node); });
    if (known != cycles_found.end()) {
      verdict.cycle = *known;
    } else if (std::optional<std::vector<int>> order = forward_order(graph, node)) {
      verdict.kind = VerdictKind::funnel;
      verdict.next_toward = std::move(next);
      verdict.order_without = std::move(*order);
    } else {
      const std::optional<int> on_cycle = node_on_a_cycle(graph, node);
      assert(on_cycle && "no forward order, yet no cycle without the node");
      cycles_found.push_back(shortest_cycle_through(graph, *on_cycle, node));
      verdict.cycle = cycles_found.back();
    }
    result.push_back(std::move(verdict));
  }
  return result;
}

} // namespace funnels::explain

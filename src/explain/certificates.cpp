// Why each node is or is not a funnel node, with a certificate.
#include "explain/certificates.h"

#include "driver/graph_store.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace funnels::explain {

namespace {

std::size_t index(int node) { return static_cast<std::size_t>(node); }

// The smallest node with no path to `target`; none when every node has one.
std::optional<int> smallest_unreached(const Graph& graph, int target) {
  const std::vector<bool> reaches = reaching(graph, target);
  for (int node = 1; node <= graph.node_count; ++node) {
    if (!reaches[index(node)])
      return node;
  }
  return std::nullopt;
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

// A breadth-first search from the target against the links.
std::vector<bool> reaching(const Graph& graph, int target) {
  std::vector<bool> reaches(index(graph.node_count) + 1, false);
  std::vector<int> queue{target};
  reaches[index(target)] = true;
  for (std::size_t next = 0; next < queue.size(); ++next) {
    for (const int from : graph.predecessors[index(queue[next])]) {
      if (!reaches[index(from)]) {
        reaches[index(from)] = true;
        queue.push_back(from);
      }
    }
  }
  return reaches;
}

Graph stored_graph() {
  Graph graph;
  graph.node_count = graph_store.node_count;
  graph.successors.resize(index(graph.node_count) + 1);
  graph.predecessors.resize(index(graph.node_count) + 1);
  for (int to = 1; to <= graph.node_count; ++to) {
    const std::size_t row = slot(static_cast<std::uint16_t>(to));
    for (std::size_t k = 0; k < graph_store.incoming_count[row]; ++k) {
      const int from = graph_store.incoming[row][k];
      graph.successors[index(from)].push_back(to);
      graph.predecessors[index(to)].push_back(from);
    }
  }
  return graph;
}

std::vector<Verdict> verdicts(const Graph& graph) {
  std::vector<Verdict> result;
  std::vector<std::vector<int>> cycles_found;
  for (int node = 1; node <= graph.node_count; ++node) {
    if (const std::optional<int> from = smallest_unreached(graph, node)) {
      result.push_back({node, VerdictKind::unreached, *from, {}});
      continue;
    }
    const auto known =
        std::find_if(cycles_found.begin(), cycles_found.end(),
                     [node](const std::vector<int>& cycle) { return avoids(cycle, node); });
    if (known != cycles_found.end()) {
      result.push_back({node, VerdictKind::cycle, 0, *known});
      continue;
    }
    const std::optional<int> on_cycle = node_on_a_cycle(graph, node);
    if (!on_cycle) {
      result.push_back({node, VerdictKind::funnel, 0, {}});
      continue;
    }
    cycles_found.push_back(shortest_cycle_through(graph, *on_cycle, node));
    result.push_back({node, VerdictKind::cycle, 0, cycles_found.back()});
  }
  return result;
}

} // namespace funnels::explain

// An independent check of the explain tool's certificates: each is checked
// against the links themselves, link by link, in time linear in the graph.
// The one claim no certificate carries, that an unreached node is the
// smallest, is checked by the reference's search.
#include "certificate_check.h"

#include "reference_funnels.h"

#include <algorithm>
#include <set>

namespace funnels::support {

namespace {

using Fault = std::optional<std::string>;

std::size_t at(int node) { return static_cast<std::size_t>(node); }

bool within(int node, int node_count) { return node >= 1 && node <= node_count; }

// The links of the graph, each once.
std::set<Link> link_set(const std::vector<Link>& links) { return {links.begin(), links.end()}; }

Fault cycle_fault(int node_count, const std::vector<Link>& links, const explain::Verdict& verdict) {
  const std::vector<int>& cycle = verdict.cycle;
  if (cycle.size() < 2 || cycle.front() != cycle.back())
    return "the cycle does not close";
  const std::set<Link> linked = link_set(links);
  std::set<int> seen;
  for (std::size_t i = 0; i + 1 < cycle.size(); ++i) {
    const int node = cycle[i];
    if (!within(node, node_count))
      return "the cycle has a node outside 1..N";
    if (node == verdict.node)
      return "the cycle passes through the node";
    if (!seen.insert(node).second)
      return "the cycle has a node twice";
    if (!linked.contains({node, cycle[i + 1]}))
      return "the cycle uses a link that the graph does not have";
  }
  return std::nullopt;
}

// Every entry but the node's own is a link out of its node, and following
// them from any node ends at the node: each node is settled once, by
// following its steps until a settled node, so the whole check is linear.
Fault next_toward_fault(int node_count, const std::vector<Link>& links,
                        const explain::Verdict& verdict) {
  const std::vector<int>& next = verdict.next_toward;
  if (next.size() != at(node_count) + 1 || next[0] != 0)
    return "next_toward does not have an entry for each of nodes 1 to N";
  const std::set<Link> linked = link_set(links);
  for (int from = 1; from <= node_count; ++from) {
    const int to = next[at(from)];
    if (from == verdict.node) {
      if (to != 0)
        return "next_toward gives the node itself a next node";
    } else if (!within(to, node_count) || !linked.contains({from, to})) {
      return "next_toward of node " + std::to_string(from) + " is not a link out of it";
    }
  }
  enum : char { unsettled, following, settled };
  std::vector<char> state(at(node_count) + 1, unsettled);
  state[at(verdict.node)] = settled;
  for (int start = 1; start <= node_count; ++start) {
    std::vector<int> path;
    int node = start;
    for (; state[at(node)] == unsettled; node = next[at(node)]) {
      state[at(node)] = following;
      path.push_back(node);
    }
    if (state[at(node)] == following)
      return "next_toward goes round in a circle from node " + std::to_string(start);
    for (const int on_path : path)
      state[at(on_path)] = settled;
  }
  return std::nullopt;
}

// The order holds every node but the node once, and every link between two
// of them leads to a later place.
Fault order_fault(int node_count, const std::vector<Link>& links, const explain::Verdict& verdict) {
  const std::vector<int>& order = verdict.order_without;
  std::vector<std::size_t> place(at(node_count) + 1, 0);
  for (std::size_t i = 0; i < order.size(); ++i) {
    const int node = order[i];
    if (!within(node, node_count) || node == verdict.node || place[at(node)] != 0)
      return "order_without has node " + std::to_string(node) + " out of place";
    place[at(node)] = i + 1;
  }
  if (order.size() + 1 != at(node_count))
    return "order_without leaves out a node";
  for (const auto& [from, to] : links) {
    if (from != verdict.node && to != verdict.node && place[at(from)] >= place[at(to)])
      return "the link " + std::to_string(from) + " -> " + std::to_string(to) +
             " leads backward in order_without";
  }
  return std::nullopt;
}

// The reach is ascending, holds its source and not the node, and no link
// leads out of it.
Fault reach_fault(int node_count, const std::vector<Link>& links, const explain::Verdict& verdict) {
  const std::vector<int>& reach = verdict.reach;
  std::vector<bool> member(at(node_count) + 1, false);
  for (std::size_t i = 0; i < reach.size(); ++i) {
    if (!within(reach[i], node_count) || (i > 0 && reach[i] <= reach[i - 1]))
      return "the reach is not ascending within 1..N";
    member[at(reach[i])] = true;
  }
  if (!member[at(verdict.unreached_from)])
    return "the reach leaves out the node it is from";
  if (member[at(verdict.node)])
    return "the reach holds the node";
  for (const auto& [from, to] : links) {
    if (member[at(from)] && !member[at(to)])
      return "the link " + std::to_string(from) + " -> " + std::to_string(to) + " leaves the reach";
  }
  return std::nullopt;
}

// The smallest node without a path is the reference's; the reach alone
// shows only that the named node has none.
Fault smallest_fault(int node_count, const std::vector<Link>& links,
                     const explain::Verdict& verdict) {
  const std::vector<int> unreached = reference::nodes_without_path(node_count, links, verdict.node);
  if (unreached.empty() || unreached.front() != verdict.unreached_from)
    return "the unreached node is not the smallest node without a path";
  return std::nullopt;
}

} // namespace

Fault certificate_fault(int node_count, const std::vector<Link>& links,
                        const explain::Verdict& verdict) {
  if (!within(verdict.node, node_count))
    return "a verdict on a node outside 1..N";
  switch (verdict.kind) {
  case explain::VerdictKind::funnel:
    if (Fault fault = next_toward_fault(node_count, links, verdict))
      return fault;
    return order_fault(node_count, links, verdict);
  case explain::VerdictKind::unreached:
    if (!within(verdict.unreached_from, node_count))
      return "the unreached node is outside 1..N";
    if (Fault fault = reach_fault(node_count, links, verdict))
      return fault;
    return smallest_fault(node_count, links, verdict);
  case explain::VerdictKind::cycle:
    return cycle_fault(node_count, links, verdict);
  }
  return "an unknown verdict";
}

} // namespace funnels::support

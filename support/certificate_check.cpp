// An independent check of the explain tool's certificates.
#include "certificate_check.h"

#include "reference_funnels.h"

#include <algorithm>
#include <set>

namespace funnels::support {

namespace {

std::optional<std::string> cycle_fault(int node_count, const std::vector<Link>& links,
                                       const explain::Verdict& verdict) {
  const std::vector<int>& cycle = verdict.cycle;
  if (cycle.size() < 2 || cycle.front() != cycle.back())
    return "the cycle does not close";
  const std::set<Link> linked(links.begin(), links.end());
  std::set<int> seen;
  for (std::size_t i = 0; i + 1 < cycle.size(); ++i) {
    const int node = cycle[i];
    if (node < 1 || node > node_count)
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

} // namespace

std::optional<std::string> certificate_fault(int node_count, const std::vector<Link>& links,
                                             const explain::Verdict& verdict) {
  const int node = verdict.node;
  const std::vector<int> unreached = reference::nodes_without_path(node_count, links, node);
  switch (verdict.kind) {
  case explain::VerdictKind::funnel:
    if (!unreached.empty())
      return "a funnel node that node " + std::to_string(unreached.front()) + " cannot reach";
    if (!reference::acyclic_without(node_count, links, node))
      return "a funnel node that some cycle avoids";
    return std::nullopt;
  case explain::VerdictKind::unreached:
    if (unreached.empty() || unreached.front() != verdict.unreached_from)
      return "the unreached node is not the smallest node without a path";
    return std::nullopt;
  case explain::VerdictKind::cycle:
    if (!unreached.empty())
      return "a cycle given where node " + std::to_string(unreached.front()) + " has no path";
    return cycle_fault(node_count, links, verdict);
  }
  return "an unknown verdict";
}

} // namespace funnels::support

// An independent check of the explain tool's certificates, against the
// links themselves and the reference computation.
#pragma once

#include "explain/certificates.h"
#include "link.h"

#include <optional>
#include <string>
#include <vector>

namespace funnels::support {

// What is wrong with the verdict on a node of the graph, or nothing when it
// holds: a funnel node is reached from every node and the graph without it
// has no cycle; an unreached node's certificate names the smallest node
// without a path to it; a cycle uses only links of the graph, has no node
// twice and avoids the node.
std::optional<std::string> certificate_fault(int node_count, const std::vector<Link>& links,
                                             const explain::Verdict& verdict);

} // namespace funnels::support

// An independent check of the explain tool's certificates, against the
// links themselves and the reference computation.
#pragma once

#include "explain/verdicts/certificates.h"
#include "link.h"

#include <optional>
#include <string>
#include <vector>

namespace funnels::support {

// What is wrong with the verdict on a node of the graph, or nothing when its
// certificate holds. A funnel node's next steps are links that lead from
// every node to it, and its order of the other nodes has every link between
// them leading forward; an unreached node's reach holds the smallest node
// without a path to it and not the node, and no link leaves it; a cycle uses
// only links of the graph, has no node twice and avoids the node. Every
// link lies within 1..N.
std::optional<std::string> certificate_fault(int node_count, const std::vector<Link>& links,
                                             const explain::Verdict& verdict);

} // namespace funnels::support

// An independent computation of the funnel set, straight from its definition,
// to check the program against: v is a funnel node when every node has a path
// to v and the graph without v has no cycle.
#pragma once

#include "link.h"

#include <vector>

namespace funnels::reference {

using support::Link;

// True when node `from` has a directed path to node `to` (a node reaches
// itself). Every link lies within 1..n.
bool has_path(int n, const std::vector<Link>& links, int from, int to);

// The nodes with no directed path to node `to`, in ascending order.
std::vector<int> nodes_without_path(int n, const std::vector<Link>& links, int to);

// The funnel nodes of the graph, in ascending order.
std::vector<int> funnel_nodes(int n, const std::vector<Link>& links);

} // namespace funnels::reference

// The strongly connected components of the graph and the links between them
// that no path through other components already implies.
#pragma once

#include "explain/verdicts/certificates.h"

#include <vector>

namespace funnels::explain {

// One link of the picture between two components: it stands for `links`
// distinct links from a node of `from` to a node of `to`.
struct ComponentLink {
  std::size_t from;
  std::size_t to;
  int links;
};

struct ComponentGraph {
  // The nodes of each component, ascending; the components in an order in
  // which every link between two of them leads forward.
  std::vector<std::vector<int>> members;
  // The transitive reduction: a link from one component to another unless
  // a path through a third leads there too; ordered by `from`, then `to`.
  std::vector<ComponentLink> kept;
  // The distinct links between components that the kept ones imply.
  int implied_links = 0;
};

ComponentGraph component_graph(const Graph& graph);

} // namespace funnels::explain

// The one instance of the graph store.
#include "driver/graph_store.h"

namespace funnels {

GraphStore graph_store{};

void clear_graph_store() { graph_store = GraphStore{}; }

} // namespace funnels

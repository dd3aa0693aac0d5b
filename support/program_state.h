// The program's global state, set and read directly by tests and tools.
#pragma once

#include "link.h"

#include <vector>

namespace funnels::support {

// Puts the graph store and the file status back as start-up leaves them.
void reset_program_state();

// Fills the graph store directly, as the reader would from these links.
// Throws std::invalid_argument when a link lies outside what the store holds.
void load_graph(int node_count, const std::vector<Link>& links);

// The links of the graph store that the search reads: those into nodes
// 1 to N, row by row.
std::vector<Link> stored_links();

// The funnel set of the graph store as a list of node numbers.
std::vector<int> funnel_nodes();

} // namespace funnels::support

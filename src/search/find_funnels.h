// The funnel search: which nodes every node reaches and every cycle passes.
#pragma once

namespace funnels {

// Replaces the funnel set of the graph store with the nodes v such that every
// node has a directed path to v and every directed cycle passes through v.
void find_funnels();

} // namespace funnels

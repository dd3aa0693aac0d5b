// The report as a Graphviz DOT picture.
#pragma once

#include "explain/report.h"

#include <ostream>

namespace funnels::explain {

// `marked`: a node whose certificate the picture shows, or 0 for the graph;
// `whole`: every node and link even where the graph is too large to read.
void write_dot(std::ostream& out, const Report& report, int marked, bool whole = false);

} // namespace funnels::explain

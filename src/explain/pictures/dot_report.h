// The report as a Graphviz DOT picture.
#pragma once

#include "explain/report/report.h"

#include <cstddef>
#include <ostream>

namespace funnels::explain {

// The whole graph is drawn up to this size, in nodes and in distinct links;
// beyond, one circle a node and an arrow a link cannot be told apart, and
// the components are drawn instead, unless every node and link is asked for.
inline constexpr int whole_graph_nodes = 50;
inline constexpr std::size_t whole_graph_links = 150;

// `marked`: a node whose certificate the picture shows, or 0 for the graph;
// `whole`: every node and link even where the graph is too large to read.
void write_dot(std::ostream& out, const Report& report, int marked, bool whole = false);

} // namespace funnels::explain

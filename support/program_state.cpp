// The program's global state, set and read directly by tests and tools.
#include "program_state.h"

#include "driver/graph_store.h"
#include "files/text_file.h"

#include <stdexcept>
#include <string>

namespace funnels::support {

// Moves graphs in and out of the one global graph store. Loading clears the store, then files each
// link in the row of the node it enters; the readers turn those rows, and the bits of the funnel
// set, back into plain lists.
void reset_program_state() {
  clear_graph_store();
  clear_status();
}

void load_graph(int node_count, const std::vector<Link>& links) {
  if (node_count < 0 || node_count > max_nodes)
    throw std::invalid_argument("node count " + std::to_string(node_count));
  clear_graph_store();
  graph_store.node_count = static_cast<std::uint16_t>(node_count);
  for (const auto& [from, to] : links) {
    // A target may exceed node_count, up to max_nodes: its link is filed, but stored_links, which
    // stops at node_count, leaves it out. A throw here keeps the links already filed.
    if (from < 1 || from > node_count || to < 1 || to > max_nodes)
      throw std::invalid_argument("link " + std::to_string(from) + " " + std::to_string(to));
    const auto target = static_cast<std::uint16_t>(to);
    if (graph_store.incoming_count[slot(target)] == max_incoming)
      throw std::invalid_argument("more than a row of links into " + std::to_string(to));
    append_incoming(target, static_cast<std::uint16_t>(from));
  }
}

std::vector<Link> stored_links() {
  std::vector<Link> links;
  for (int to = 1; to <= graph_store.node_count; ++to) {
    const std::size_t row = slot(static_cast<std::uint16_t>(to));
    for (std::size_t k = 0; k < graph_store.incoming_count[row]; ++k)
      links.emplace_back(graph_store.incoming[row][k], to);
  }
  return links;
}

std::vector<int> funnel_nodes() {
  std::vector<int> nodes;
  // Runs to max_nodes, not node_count, so a bit set beyond the graph shows up too.
  for (int node = 1; node <= max_nodes; ++node) {
    if (graph_store.funnel_set.test(slot(static_cast<std::uint16_t>(node))))
      nodes.push_back(node);
  }
  return nodes;
}

} // namespace funnels::support

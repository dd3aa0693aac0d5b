// The largest inputs the program is measured on.
#include "cases.h"

#include "driver/graph_store.h"

#include <utility>

namespace funnels::bench {

namespace {

using Link = std::pair<int, int>;

std::string input_text(int node_count, const std::vector<Link>& links) {
  std::string text = std::to_string(node_count) + "\r\n" + std::to_string(links.size()) + "\r\n";
  for (const auto& [from, to] : links)
    text += std::to_string(from) + " " + std::to_string(to) + "\r\n";
  return text;
}

// Rows 2 to 200 hold 200 entries each: first the node just below, so that
// the walk runs down the chain through all nodes, then the lower nodes over
// and over. Node 1 has no lower node, so its row stays empty; nothing has a
// path back up, so only node 200 is a funnel node.
std::vector<Link> dense_links() {
  std::vector<Link> links;
  for (int to = 2; to <= max_nodes; ++to) {
    for (int k = 0; k < max_incoming; ++k)
      links.emplace_back(to - 1 - k % (to - 1), to);
  }
  return links;
}

// Links both ways between node 1 and every other node, and a link from each
// node to every higher one among nodes 2 to 200: 20,097 links, every cycle
// through node 1.
std::vector<Link> hub_links() {
  std::vector<Link> links;
  for (int other = 2; other <= max_nodes; ++other) {
    links.emplace_back(1, other);
    links.emplace_back(other, 1);
  }
  for (int from = 2; from <= max_nodes; ++from) {
    for (int to = from + 1; to <= max_nodes; ++to)
      links.emplace_back(from, to);
  }
  return links;
}

std::vector<Link> chain_links() {
  std::vector<Link> links;
  for (int from = 1; from < max_nodes; ++from)
    links.emplace_back(from, from + 1);
  return links;
}

std::vector<Link> cycle_links() {
  std::vector<Link> links = chain_links();
  links.emplace_back(max_nodes, 1);
  return links;
}

} // namespace

std::vector<Case> all_cases() {
  return {
      {"dense", "200 x 200 links, acyclic", input_text(max_nodes, dense_links())},
      {"hub", "cycles through node 1", input_text(max_nodes, hub_links())},
      {"chain", "1 -> 2 -> ... -> 200", input_text(max_nodes, chain_links())},
      {"cycle", "every node a funnel", input_text(max_nodes, cycle_links())},
  };
}

} // namespace funnels::bench

// The largest inputs the program is measured on.
#include "cases.h"

#include "driver/graph_store.h"
#include "graph_text.h"

#include <algorithm>
#include <array>
#include <random>

namespace funnels::bench {

namespace {

using support::Link;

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

// Links both ways between node 1 and every other node, and 199 links into
// each node from 3 up from random nodes between 2 and itself: 39,800 links,
// every row from 3 up full, every cycle through node 1. Shuffled, so that
// no row is read in one run.
std::vector<Link> hub_links() {
  std::mt19937 random(20261222);
  std::vector<Link> links;
  for (int other = 2; other <= max_nodes; ++other) {
    links.emplace_back(1, other);
    links.emplace_back(other, 1);
  }
  for (int to = 3; to <= max_nodes; ++to) {
    std::uniform_int_distribution<int> lower(2, to - 1);
    for (int k = 1; k < max_incoming; ++k)
      links.emplace_back(lower(random), to);
  }
  std::shuffle(links.begin(), links.end(), random);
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

// `count` links between random nodes, self-links and repeats among them; at
// 12,000 links a row holds about 60 entries, far below its 200.
std::vector<Link> random_links(int count, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> node(1, max_nodes);
  std::vector<Link> links;
  for (int k = 0; k < count; ++k) {
    const int from = node(random); // drawn before its target, in this order
    links.emplace_back(from, node(random));
  }
  return links;
}

// A number as a person might write it: now and then with a sign, and with
// leading zeros.
std::string padded_number(int value, int variant) {
  // Built by appending: g++ 12 warns wrongly (-Wrestrict) on a literal plus
  // a temporary string.
  static constexpr std::array<std::string_view, 4> prefixes = {"", "+", "00", "+0"};
  std::string text(prefixes[static_cast<std::size_t>(variant) % prefixes.size()]);
  text.append(std::to_string(value));
  return text;
}

// The links one a line, each followed by a comment of about 45 bytes.
std::string padded_text(int node_count, const std::vector<Link>& links) {
  std::string text = support::dos_lines(
      {std::to_string(node_count) + "   nodes", std::to_string(links.size()) + "   links"});
  int variant = 0;
  for (const auto& [from, to] : links) {
    text += padded_number(from, variant) + "  " + padded_number(to, variant + 1);
    text += "   link " + std::to_string(variant) + ": from the lower node to the higher\r\n";
    ++variant;
  }
  return text;
}

Case plain_case(std::string_view name, std::string_view shape, std::vector<Link> links) {
  std::string input = support::graph_text(max_nodes, links);
  return {name, shape, max_nodes, std::move(links), std::move(input)};
}

} // namespace

std::vector<Case> all_cases() {
  std::vector<Case> cases;
  cases.push_back(plain_case("dense", "200 x 200 links, acyclic", dense_links()));
  cases.push_back(plain_case("hub", "full rows, cycles through node 1", hub_links()));
  std::vector<Link> dense = dense_links();
  std::string padded = padded_text(max_nodes, dense);
  cases.push_back({"padded", "dense, with signs, zeros, comments", max_nodes, std::move(dense),
                   std::move(padded)});
  cases.push_back(plain_case("chain", "1 -> 2 -> ... -> 200", chain_links()));
  cases.push_back(plain_case("cycle", "every node a funnel", cycle_links()));
  cases.push_back(plain_case("sparse", "800 random links", random_links(800, 20261223)));
  cases.push_back(plain_case("random", "12,000 random links", random_links(12000, 20261224)));
  return cases;
}

} // namespace funnels::bench

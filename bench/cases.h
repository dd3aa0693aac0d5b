// The largest inputs the program is measured on, as the text of TRAVIK.BE.
#pragma once

#include "link.h"

#include <string>
#include <string_view>
#include <vector>

namespace funnels::bench {

struct Case {
  std::string_view name;
  std::string_view shape;
  int node_count;
  std::vector<support::Link> links;
  std::string input; // the bytes of an input file
};

// dense: every row as full as an acyclic graph allows, one funnel node.
// hub: every cycle passes through node 1, every row full, in random order.
// padded: the dense links written as a person might, with signs, leading
// zeros and a comment after every pair.
// chain: the 200-node chain, which the walk follows 200 levels deep.
// cycle: one cycle through all nodes, so every node is a funnel node.
// sparse, random: 800 and 12,000 links between random nodes, the pictures'
// hardest cases.
std::vector<Case> all_cases();

} // namespace funnels::bench

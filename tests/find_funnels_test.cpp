// Tests of the funnel search on fixed graphs and against the definition.
#include "search/find_funnels.h"

#include "driver/graph_store.h"

#include "reference_funnels.h"
#include "test_support.h"

#include <random>
#include <string>
#include <vector>

namespace funnels {
namespace {

using test::Link;
using Nodes = std::vector<int>;

struct GraphCase {
  const char* name;
  int node_count;
  std::vector<Link> links;
  Nodes funnels;
};

std::vector<Link> chain(int length) {
  std::vector<Link> links;
  for (int node = 1; node < length; ++node)
    links.emplace_back(node, node + 1);
  return links;
}

TEST(FindFunnels, FindsTheFunnelNodesOfSmallGraphs) {
  const std::vector<GraphCase> cases = {
      {"no nodes", 0, {}, {}},
      {"one node", 1, {}, {1}},
      {"one node with a self-link", 1, {{1, 1}}, {1}},
      {"a link", 2, {{1, 2}}, {2}},
      {"two nodes both ways", 2, {{1, 2}, {2, 1}}, {1, 2}},
      {"a self-link elsewhere", 2, {{1, 1}, {1, 2}}, {}},
      {"a self-link at the start only", 2, {{1, 2}, {2, 2}}, {2}},
      {"a three-cycle", 3, {{1, 2}, {2, 3}, {3, 1}}, {1, 2, 3}},
      {"a cycle that avoids node 2", 3, {{1, 2}, {2, 3}, {3, 1}, {1, 3}}, {1, 3}},
      {"a path", 3, {{1, 2}, {2, 3}}, {3}},
      {"a node that reaches nothing", 3, {{1, 2}}, {}},
      {"two sinks", 3, {{1, 2}, {1, 3}}, {}},
      {"repeated links", 3, {{1, 2}, {1, 2}, {2, 3}, {2, 3}, {3, 1}, {3, 1}}, {1, 2, 3}},
      {"two cycles through node 1", 3, {{1, 2}, {2, 1}, {1, 3}, {3, 1}}, {1}},
      {"links into rows above N are not searched", 2, {{1, 2}, {1, 3}, {2, 200}}, {2}},
  };
  for (const GraphCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::load_graph(c.node_count, c.links);
    find_funnels();
    EXPECT_EQ(test::funnel_nodes(), c.funnels);
  }
}

TEST(FindFunnels, WalksTheLongestChainToItsEnd) {
  test::load_graph(max_nodes, chain(max_nodes));
  find_funnels();
  EXPECT_EQ(test::funnel_nodes(), Nodes{max_nodes});
}

TEST(FindFunnels, ReplacesAnEarlierFunnelSet) {
  test::load_graph(2, {{1, 2}});
  graph_store.funnel_set.set();
  find_funnels();
  EXPECT_EQ(test::funnel_nodes(), Nodes{2});
}

TEST(FindFunnels, AgreesWithTheDefinitionOnRandomGraphs) {
  std::mt19937 random(20261222);
  for (int round = 0; round < 600; ++round) {
    const int node_count = std::uniform_int_distribution<int>(1, round < 300 ? 5 : 12)(random);
    const int link_count = std::uniform_int_distribution<int>(0, 3 * node_count)(random);
    std::uniform_int_distribution<int> node(1, node_count);
    std::vector<Link> links;
    for (int i = 0; i < link_count; ++i)
      links.emplace_back(node(random), node(random));
    SCOPED_TRACE("round " + std::to_string(round));
    test::load_graph(node_count, links);
    find_funnels();
    ASSERT_EQ(test::funnel_nodes(), test::reference_funnels(node_count, links));
  }
}

} // namespace
} // namespace funnels

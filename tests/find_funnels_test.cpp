// Tests of the funnel search on fixed graphs and against the definition.
#include "search/find_funnels.h"

#include "driver/graph_store.h"

#include "reference_funnels.h"
#include "test_support.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace funnels {
namespace {

using support::Link;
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

// The links, each given `times` times in a row. Repeats change nothing in
// the outcome, and rows of more than eight entries are walked as sets, so
// every case runs through both ways of walking a row.
std::vector<Link> repeated(const std::vector<Link>& links, int times) {
  std::vector<Link> many;
  for (const Link& link : links)
    many.insert(many.end(), static_cast<std::size_t>(times), link);
  return many;
}

void expect_funnel_nodes(const std::vector<GraphCase>& cases) {
  for (const GraphCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const int times : {1, 9}) {
      SCOPED_TRACE("each link " + std::to_string(times) + " times");
      support::load_graph(c.node_count, repeated(c.links, times));
      find_funnels();
      EXPECT_EQ(support::funnel_nodes(), c.funnels);
    }
  }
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
  expect_funnel_nodes(cases);
}

TEST(FindFunnels, FindsTheFunnelNodesOfTheLongestChains) {
  std::vector<Link> cycle = chain(max_nodes);
  cycle.emplace_back(max_nodes, 1);
  std::vector<Link> self_link_at_the_top = cycle;
  self_link_at_the_top.emplace_back(max_nodes, max_nodes);
  std::vector<Link> short_cycle_at_the_top = chain(max_nodes);
  short_cycle_at_the_top.emplace_back(max_nodes, max_nodes - 7);
  Nodes every_node(max_nodes);
  std::iota(every_node.begin(), every_node.end(), 1);
  const std::vector<GraphCase> cases = {
      {"the chain, 200 levels deep", max_nodes, chain(max_nodes), {max_nodes}},
      {"a cycle through all nodes", max_nodes, cycle, every_node},
      {"and a self-link on node 200", max_nodes, self_link_at_the_top, {max_nodes}},
      {"the chain with a cycle 193 to 200",
       max_nodes,
       short_cycle_at_the_top,
       {193, 194, 195, 196, 197, 198, 199, 200}},
  };
  expect_funnel_nodes(cases);
}

TEST(FindFunnels, ReplacesAnEarlierFunnelSet) {
  support::load_graph(2, {{1, 2}});
  graph_store.funnel_set.set();
  find_funnels();
  EXPECT_EQ(support::funnel_nodes(), Nodes{2});
}

// Links drawn at random over all nodes: cycles and self-links are common, so
// most of these graphs have no funnel node.
std::vector<Link> uniform_graph(std::mt19937& random, int node_count) {
  std::uniform_int_distribution<int> node(1, node_count);
  const int link_count = std::uniform_int_distribution<int>(0, 3 * node_count)(random);
  std::vector<Link> links;
  links.reserve(static_cast<std::size_t>(link_count));
  for (int i = 0; i < link_count; ++i)
    links.emplace_back(node(random), node(random));
  return links;
}

// Every node links to a later one in a shuffled order, so all reach the last;
// more forward links and a few stray ones (back links, self-links, repeats)
// decide which nodes every cycle passes through. About half of these graphs
// have funnel nodes.
std::vector<Link> funnel_shaped_graph(std::mt19937& random, int node_count) {
  std::vector<int> order(static_cast<std::size_t>(node_count));
  std::iota(order.begin(), order.end(), 1);
  std::shuffle(order.begin(), order.end(), random);
  const auto at = [&order](int position) { return order[static_cast<std::size_t>(position)]; };
  std::uniform_int_distribution<int> position(0, node_count - 1);

  std::vector<Link> links;
  for (int i = 0; i + 1 < node_count; ++i)
    links.emplace_back(at(i),
                       at(std::uniform_int_distribution<int>(i + 1, node_count - 1)(random)));
  const int forward = std::uniform_int_distribution<int>(0, node_count)(random);
  for (int i = 0; i < forward; ++i) {
    const int first = position(random);
    const int second = position(random);
    links.emplace_back(at(std::min(first, second)), at(std::max(first, second)));
  }
  const int stray = std::uniform_int_distribution<int>(0, 3)(random);
  for (int i = 0; i < stray; ++i)
    links.emplace_back(at(position(random)), at(position(random)));
  std::shuffle(links.begin(), links.end(), random);
  return links;
}

// Up to 200 nodes, with every fourth row or so full: a shuffled order in
// which every node links to a later one and rows take further links from
// earlier nodes, repeats included, up to 200; then a few stray links, which
// may close cycles. Node numbers fill all words of a node set.
std::vector<Link> full_row_graph(std::mt19937& random, int node_count) {
  std::vector<int> order(static_cast<std::size_t>(node_count));
  std::iota(order.begin(), order.end(), 1);
  std::shuffle(order.begin(), order.end(), random);
  const auto at = [&order](int position) { return order[static_cast<std::size_t>(position)]; };
  std::vector<Link> links;
  std::vector<int> row_length(static_cast<std::size_t>(node_count) + 1, 0);
  const auto add = [&links, &row_length](int from, int to) {
    if (row_length[static_cast<std::size_t>(to)] == max_incoming)
      return;
    ++row_length[static_cast<std::size_t>(to)];
    links.emplace_back(from, to);
  };
  for (int i = 0; i + 1 < node_count; ++i)
    add(at(i), at(std::uniform_int_distribution<int>(i + 1, node_count - 1)(random)));
  for (int i = 1; i < node_count; ++i) {
    const bool full = std::uniform_int_distribution<int>(0, 3)(random) == 0;
    const int extra = full ? max_incoming : std::uniform_int_distribution<int>(0, 3)(random);
    std::uniform_int_distribution<int> earlier(0, i - 1);
    for (int k = 0; k < extra; ++k)
      add(at(earlier(random)), at(i));
  }
  std::uniform_int_distribution<int> position(0, node_count - 1);
  const int stray = std::uniform_int_distribution<int>(0, 2)(random);
  for (int i = 0; i < stray; ++i)
    add(at(position(random)), at(position(random)));
  std::shuffle(links.begin(), links.end(), random);
  return links;
}

TEST(FindFunnels, AgreesWithTheDefinitionOnLargeGraphsWithFullRows) {
  std::mt19937 random(20261223);
  int with_funnels = 0;
  for (int round = 0; round < 24; ++round) {
    const int node_count = std::uniform_int_distribution<int>(130, max_nodes)(random);
    const std::vector<Link> links = full_row_graph(random, node_count);
    SCOPED_TRACE("round " + std::to_string(round));
    support::load_graph(node_count, links);
    find_funnels();
    const std::vector<int> expected = reference::funnel_nodes(node_count, links);
    ASSERT_EQ(support::funnel_nodes(), expected);
    with_funnels += expected.empty() ? 0 : 1;
  }
  // Both outcomes must be common, or the graphs test little.
  EXPECT_GT(with_funnels, 4);
  EXPECT_LT(with_funnels, 20);
}

TEST(FindFunnels, AgreesWithTheDefinitionOnRandomGraphs) {
  std::mt19937 random(20261222);
  for (int round = 0; round < 600; ++round) {
    const int node_count = std::uniform_int_distribution<int>(1, 12)(random);
    const std::vector<Link> links = round % 2 == 0 ? uniform_graph(random, node_count)
                                                   : funnel_shaped_graph(random, node_count);
    SCOPED_TRACE("round " + std::to_string(round));
    support::load_graph(node_count, links);
    find_funnels();
    ASSERT_EQ(support::funnel_nodes(), reference::funnel_nodes(node_count, links));
  }
}

} // namespace
} // namespace funnels

// Tests of the components and of the reduction of the links between them,
// on random small graphs against a computation from the definitions.
#include "explain/pictures/components.h"

#include "program_state.h"
#include "reference_funnels.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

namespace funnels {
namespace {

using support::Link;

explain::ComponentGraph components_of(int node_count, const std::vector<Link>& links) {
  support::load_graph(node_count, links);
  return explain::component_graph(explain::stored_graph());
}

TEST(Components, ReduceAChainWithShortcutsToTheChain) {
  // 1 -> 2 -> 3 -> 4 with every shortcut, twice over, and a cycle 4 <-> 5.
  std::vector<Link> links = {{4, 5}, {5, 4}};
  for (int from = 1; from <= 3; ++from) {
    for (int to = from + 1; to <= 4; ++to) {
      links.emplace_back(from, to);
      links.emplace_back(from, to);
    }
  }
  const explain::ComponentGraph graph = components_of(5, links);
  EXPECT_EQ(graph.members, (std::vector<std::vector<int>>{{1}, {2}, {3}, {4, 5}}));
  ASSERT_EQ(graph.kept.size(), 3U);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(graph.kept[i].from, i);
    EXPECT_EQ(graph.kept[i].to, i + 1);
    EXPECT_EQ(graph.kept[i].links, 1);
  }
  EXPECT_EQ(graph.implied_links, 3); // 1 -> 3, 1 -> 4, 2 -> 4, each counted once
}

// On random graphs of up to 8 nodes: the components are the classes of
// nodes that reach each other, every link between two leads forward, and a
// link between components is kept exactly when no third component lies on a
// path between them, with the count of the distinct links it stands for.
TEST(Components, AgreeWithTheDefinitionsOnRandomGraphs) {
  std::mt19937 random(17);
  for (int trial = 0; trial < 400; ++trial) {
    const int n = 1 + static_cast<int>(random() % 8);
    std::uniform_int_distribution<int> node(1, n);
    std::vector<Link> links(random() % 20);
    for (Link& link : links) {
      link.first = node(random);
      link.second = node(random);
    }
    SCOPED_TRACE("trial " + std::to_string(trial));
    const explain::ComponentGraph graph = components_of(n, links);
    const auto path = [n, &links](int from, int to) {
      return reference::has_path(n, links, from, to);
    };

    std::map<int, std::size_t> place;
    for (std::size_t c = 0; c < graph.members.size(); ++c) {
      ASSERT_FALSE(graph.members[c].empty());
      EXPECT_TRUE(std::is_sorted(graph.members[c].begin(), graph.members[c].end()));
      for (const int member : graph.members[c])
        EXPECT_TRUE(place.emplace(member, c).second) << "node " << member << " twice";
    }
    ASSERT_EQ(place.size(), static_cast<std::size_t>(n));
    for (int a = 1; a <= n; ++a) {
      for (int b = 1; b <= n; ++b)
        EXPECT_EQ(place[a] == place[b], path(a, b) && path(b, a)) << a << " and " << b;
    }

    std::map<std::pair<std::size_t, std::size_t>, std::set<Link>> between;
    for (const Link& link : links) {
      const std::size_t a = place[link.first];
      const std::size_t b = place[link.second];
      EXPECT_LE(a, b) << "the link " << link.first << " -> " << link.second << " leads back";
      if (a != b)
        between[{a, b}].insert(link);
    }
    std::vector<explain::ComponentLink> expected;
    int implied = 0;
    for (const auto& [pair, distinct] : between) {
      const int from = graph.members[pair.first].front();
      const int to = graph.members[pair.second].front();
      bool through_another = false;
      for (std::size_t c = 0; c < graph.members.size(); ++c) {
        const int via = graph.members[c].front();
        if (c != pair.first && c != pair.second && path(from, via) && path(via, to))
          through_another = true;
      }
      const int count = static_cast<int>(distinct.size());
      if (through_another)
        implied += count;
      else
        expected.push_back({pair.first, pair.second, count});
    }
    ASSERT_EQ(graph.kept.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(graph.kept[i].from, expected[i].from);
      EXPECT_EQ(graph.kept[i].to, expected[i].to);
      EXPECT_EQ(graph.kept[i].links, expected[i].links);
    }
    EXPECT_EQ(graph.implied_links, implied);
  }
}

} // namespace
} // namespace funnels

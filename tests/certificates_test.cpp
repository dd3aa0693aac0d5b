// Tests of the certificates: every verdict of a few small graphs, each kind
// among them, holds for the independent checker and is the verdict expected;
// and the checker rejects a certificate broken in each way that matters.
#include "explain/verdicts/certificates.h"

#include "certificate_check.h"
#include "program_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <vector>

namespace funnels {
namespace {

using explain::Verdict;
using explain::VerdictKind;
using support::Link;

struct Graph {
  const char* name;
  int node_count;
  std::vector<Link> links;
};

std::vector<Verdict> verdicts_of(const Graph& graph) {
  support::load_graph(graph.node_count, graph.links);
  return explain::verdicts(explain::stored_graph());
}

// 1 and 2 lead into the cycle 3 -> 4 -> 3, which 5 joins from 4.
const Graph mixed = {"mixed", 5, {{1, 3}, {2, 3}, {3, 4}, {4, 3}, {4, 5}, {5, 3}}};

TEST(Certificates, HoldForEveryVerdictOfEachKind) {
  const std::vector<Graph> graphs = {
      mixed,
      {"one node", 1, {}},
      {"one node with a self-link", 1, {{1, 1}}},
      {"a cycle through all nodes", 4, {{1, 2}, {2, 3}, {3, 4}, {4, 1}}},
      {"a chain, with a link into a node above N", 4, {{1, 2}, {2, 3}, {3, 4}, {2, 9}}},
      {"a self-link beside a cycle", 3, {{1, 2}, {2, 1}, {2, 3}, {3, 2}, {3, 3}}},
      {"repeated links and a shortcut", 4, {{1, 2}, {1, 2}, {2, 3}, {3, 4}, {1, 4}, {4, 1}}},
      {"two parts", 4, {{1, 2}, {2, 1}, {3, 4}}},
  };
  for (const Graph& graph : graphs) {
    SCOPED_TRACE(graph.name);
    const std::vector<Verdict> verdicts = verdicts_of(graph);
    const std::vector<Link> links = support::stored_links();
    ASSERT_EQ(verdicts.size(), static_cast<std::size_t>(graph.node_count));
    for (const Verdict& verdict : verdicts) {
      SCOPED_TRACE("node " + std::to_string(verdict.node));
      EXPECT_EQ(support::certificate_fault(graph.node_count, links, verdict), std::nullopt);
    }
  }
}

TEST(Certificates, GiveTheStepsTheOrderAndTheReach) {
  const std::vector<Verdict> verdicts = verdicts_of(mixed);
  ASSERT_EQ(verdicts.size(), 5U);
  EXPECT_EQ(verdicts[0].kind, VerdictKind::unreached);
  EXPECT_EQ(verdicts[0].unreached_from, 2);
  EXPECT_EQ(verdicts[0].reach, (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(verdicts[2].kind, VerdictKind::funnel);
  EXPECT_EQ(verdicts[2].next_toward, (std::vector<int>{0, 3, 3, 0, 3, 3}));
  EXPECT_EQ(verdicts[2].order_without, (std::vector<int>{1, 2, 4, 5}));
  EXPECT_EQ(verdicts[3].kind, VerdictKind::funnel);
  EXPECT_EQ(verdicts[3].next_toward, (std::vector<int>{0, 3, 3, 4, 0, 3}));
  EXPECT_EQ(verdicts[3].order_without, (std::vector<int>{1, 2, 5, 3}));
  EXPECT_EQ(verdicts[4].kind, VerdictKind::cycle);
  EXPECT_EQ(verdicts[4].cycle, (std::vector<int>{3, 4, 3}));
}

// The one graph model: each node's distinct successors ascending, how often
// the file gives each link, the distinct predecessors, and both counts.
TEST(Certificates, TheGraphCountsEachDistinctLinkOnceAndItsRepeats) {
  const explain::Graph graph =
      explain::graph_of(4, {{3, 1}, {1, 3}, {1, 2}, {1, 3}, {2, 2}, {3, 1}, {1, 3}});
  EXPECT_EQ(graph.successors, (std::vector<std::vector<int>>{{}, {2, 3}, {2}, {1}, {}}));
  EXPECT_EQ(graph.times, (std::vector<std::vector<int>>{{}, {1, 3}, {1}, {2}, {}}));
  EXPECT_EQ(graph.predecessors, (std::vector<std::vector<int>>{{}, {3}, {1, 2}, {1}, {}}));
  EXPECT_EQ(graph.links_as_written, 7U);
  EXPECT_EQ(graph.distinct_links, 4U);
  // The graph store's rows, read back, give the same model.
  support::load_graph(4, {{3, 1}, {1, 3}, {1, 2}, {1, 3}, {2, 2}, {3, 1}, {1, 3}});
  const explain::Graph stored = explain::stored_graph();
  EXPECT_EQ(stored.successors, graph.successors);
  EXPECT_EQ(stored.times, graph.times);
  EXPECT_EQ(stored.links_as_written, graph.links_as_written);
}

// A certificate of the mixed graph, broken, and the fault the checker names.
struct Broken {
  std::string fault;
  Verdict verdict;
};

TEST(Certificates, TheCheckerRejectsEachBrokenCertificate) {
  const std::vector<Broken> cases = {
      {"next_toward does not have an entry for each of nodes 1 to N",
       {3, VerdictKind::funnel, 0, {}, {0, 3, 3, 0, 3}, {1, 2, 4, 5}}},
      {"next_toward of node 1 is not a link out of it",
       {3, VerdictKind::funnel, 0, {}, {0, 4, 3, 0, 3, 3}, {1, 2, 4, 5}}},
      {"next_toward gives the node itself a next node",
       {3, VerdictKind::funnel, 0, {}, {0, 3, 3, 4, 3, 3}, {1, 2, 4, 5}}},
      {"next_toward goes round in a circle from node 1",
       {5, VerdictKind::funnel, 0, {}, {0, 3, 3, 4, 3, 0}, {1, 2, 3, 4}}},
      {"order_without leaves out a node",
       {3, VerdictKind::funnel, 0, {}, {0, 3, 3, 0, 3, 3}, {1, 2, 4}}},
      {"order_without has node 3 out of place",
       {3, VerdictKind::funnel, 0, {}, {0, 3, 3, 0, 3, 3}, {1, 2, 3, 4, 5}}},
      {"the link 4 -> 5 leads backward in order_without",
       {3, VerdictKind::funnel, 0, {}, {0, 3, 3, 0, 3, 3}, {1, 2, 5, 4}}},
      {"the link 4 -> 5 leaves the reach", {1, VerdictKind::unreached, 2, {}, {}, {}, {2, 3, 4}}},
      {"the reach leaves out the node it is from",
       {1, VerdictKind::unreached, 2, {}, {}, {}, {3, 4, 5}}},
      {"the reach holds the node", {1, VerdictKind::unreached, 2, {}, {}, {}, {1, 2, 3, 4, 5}}},
      {"the reach is not ascending within 1..N",
       {1, VerdictKind::unreached, 2, {}, {}, {}, {2, 4, 3, 5}}},
      {"the unreached node is not the smallest node without a path",
       {2, VerdictKind::unreached, 5, {}, {}, {}, {3, 4, 5}}},
      {"the cycle uses a link that the graph does not have", {5, VerdictKind::cycle, 0, {3, 1, 3}}},
      {"the cycle passes through the node", {4, VerdictKind::cycle, 0, {3, 4, 3}}},
      {"the cycle does not close", {5, VerdictKind::cycle, 0, {3, 4}}},
  };
  for (const Broken& c : cases) {
    const std::optional<std::string> fault =
        support::certificate_fault(mixed.node_count, mixed.links, c.verdict);
    EXPECT_EQ(fault, c.fault);
  }
}

struct CertificateCase {
  const char* name;
  int node_count;
  std::vector<support::Link> links;
  std::vector<explain::Verdict> verdicts;
};

TEST(Certificates, GiveACheckableReasonForEveryNode) {
  const std::vector<CertificateCase> cases = {
      {"every node a funnel node",
       3,
       {{1, 2}, {2, 3}, {3, 1}},
       {{1, VerdictKind::funnel, 0, {}},
        {2, VerdictKind::funnel, 0, {}},
        {3, VerdictKind::funnel, 0, {}}}},
      {"nodes that others do not reach",
       3,
       {{1, 2}},
       {{1, VerdictKind::unreached, 2, {}},
        {2, VerdictKind::unreached, 3, {}},
        {3, VerdictKind::unreached, 1, {}}}},
      {"a cycle that avoids node 2, found once and given again",
       4,
       {{1, 2}, {2, 3}, {3, 1}, {1, 3}, {3, 4}, {4, 1}},
       {{1, VerdictKind::funnel, 0, {}},
        {2, VerdictKind::cycle, 0, {1, 3, 1}},
        {3, VerdictKind::funnel, 0, {}},
        {4, VerdictKind::cycle, 0, {1, 3, 1}}}},
      {"a self-link",
       2,
       {{1, 2}, {2, 1}, {2, 2}},
       {{1, VerdictKind::cycle, 0, {2, 2}}, {2, VerdictKind::funnel, 0, {}}}},
  };
  for (const CertificateCase& c : cases) {
    SCOPED_TRACE(c.name);
    support::load_graph(c.node_count, c.links);
    const std::vector<explain::Verdict> verdicts = explain::verdicts(explain::stored_graph());
    ASSERT_EQ(verdicts.size(), c.verdicts.size());
    for (std::size_t i = 0; i < verdicts.size(); ++i) {
      SCOPED_TRACE("node " + std::to_string(verdicts[i].node));
      EXPECT_EQ(support::certificate_fault(c.node_count, c.links, verdicts[i]), std::nullopt);
      EXPECT_EQ(verdicts[i].kind, c.verdicts[i].kind);
      EXPECT_EQ(verdicts[i].unreached_from, c.verdicts[i].unreached_from);
      EXPECT_EQ(verdicts[i].cycle, c.verdicts[i].cycle);
    }
  }
}

// The graph's shortest cycle without `avoided`, in nodes, found the plain way:
// every node's distance to every other without it, and for each link a -> b
// the cycle of the link and the shortest way back from b to a. INT_MAX when
// there is none.
int girth_without(int node_count, const std::vector<Link>& links, int avoided) {
  const auto at = [](int node) { return static_cast<std::size_t>(node); };
  std::vector<std::vector<int>> distance(at(node_count) + 1,
                                         std::vector<int>(at(node_count) + 1, INT_MAX));
  for (int source = 1; source <= node_count; ++source) {
    std::vector<int>& from_source = distance[at(source)];
    std::vector<int> queue{source};
    from_source[at(source)] = 0;
    for (std::size_t next = 0; next < queue.size(); ++next) {
      for (const auto& [from, to] : links) {
        if (from != queue[next] || to == avoided || from_source[at(to)] != INT_MAX)
          continue;
        from_source[at(to)] = from_source[at(from)] + 1;
        queue.push_back(to);
      }
    }
  }
  int girth = INT_MAX;
  for (const auto& [from, to] : links) {
    const int back = distance[at(to)][at(from)];
    if (from != avoided && to != avoided && back != INT_MAX)
      girth = std::min(girth, back + 1);
  }
  return girth;
}

// The cycle given is a shortest one, not the first a search meets: its
// length is then the same however the nodes are numbered.
TEST(Certificates, GiveAShortestCycleThatAvoidsTheNode) {
  struct ShortestCase {
    const char* name;
    int node_count;
    std::vector<Link> links;
    int node;
    std::vector<int> cycle;
  };
  const std::vector<ShortestCase> cases = {
      {"a short cycle among nodes that a search from node 1 meets last",
       6,
       {{1, 2}, {2, 3}, {3, 1}, {4, 5}, {5, 4}, {3, 6}, {5, 6}},
       6,
       {4, 5, 4}},
      // Each node of 1 -> 3 -> 4 -> 1 is on a shorter cycle through 2, so
      // the cycle is found only by searching again without 2; the cycle
      // 5 -> 6 -> 7 -> 8 -> 5 also avoids 2, and is longer.
      {"a shorter cycle through nodes whose own shortest passes the node",
       8,
       {{1, 2},
        {2, 1},
        {3, 2},
        {2, 3},
        {4, 2},
        {2, 4},
        {1, 3},
        {3, 4},
        {4, 1},
        {5, 6},
        {6, 7},
        {7, 8},
        {8, 5},
        {5, 1}},
       2,
       {1, 3, 4, 1}},
      // Node 1's own shortest cycle passes 2 and node 3's avoids it, but a
      // cycle as short passes 1: the smallest node on one of them.
      {"of cycles as short, the one through the smallest node",
       4,
       {{1, 2}, {2, 1}, {1, 3}, {3, 1}, {1, 4}, {4, 1}},
       2,
       {1, 3, 1}},
  };
  for (const ShortestCase& c : cases) {
    SCOPED_TRACE(c.name);
    support::load_graph(c.node_count, c.links);
    const Verdict verdict =
        explain::verdicts(explain::stored_graph())[static_cast<std::size_t>(c.node - 1)];
    EXPECT_EQ(support::certificate_fault(c.node_count, c.links, verdict), std::nullopt);
    EXPECT_EQ(verdict.cycle, c.cycle);
  }

  std::mt19937 random(33);
  for (int round = 0; round < 60; ++round) {
    const int node_count = 3 + round % 10;
    std::vector<Link> links;
    for (int k = 0; k < node_count * (1 + round % 3); ++k) {
      std::uniform_int_distribution<int> any(1, node_count);
      links.push_back({any(random), any(random)});
    }
    SCOPED_TRACE("random graph " + std::to_string(round));
    support::load_graph(node_count, links);
    for (const Verdict& verdict : explain::verdicts(explain::stored_graph())) {
      EXPECT_EQ(support::certificate_fault(node_count, links, verdict), std::nullopt);
      if (verdict.kind == VerdictKind::cycle) {
        EXPECT_EQ(static_cast<int>(verdict.cycle.size()) - 1,
                  girth_without(node_count, links, verdict.node));
      }
    }
  }
}

TEST(Certificates, TheCheckerRejectsWrongCertificates) {
  const std::vector<support::Link> links = {{1, 2}, {2, 3}, {3, 1}, {1, 3}};
  const std::vector<explain::Verdict> wrong = {
      {1, VerdictKind::cycle, 0, {1, 3, 1}},    // passes through the node
      {2, VerdictKind::cycle, 0, {3, 1, 3, 1}}, // a node twice
      {2, VerdictKind::cycle, 0, {3, 2, 3}},    // passes through the node, and no link 3 -> 2
      {2, VerdictKind::cycle, 0, {1, 3}},       // does not close
      {2, VerdictKind::funnel, 0, {}},          // the cycle 1 -> 3 -> 1 avoids it
      {2, VerdictKind::unreached, 3, {}},       // node 3 reaches 2
  };
  for (const explain::Verdict& verdict : wrong)
    EXPECT_NE(support::certificate_fault(3, links, verdict), std::nullopt);
}

} // namespace
} // namespace funnels

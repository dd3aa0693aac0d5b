// Tests of the pictures: the whole DOT of a small graph and of each kind of
// certificate, and the shape of the pictures of large graphs.
#include "explain/dot_report.h"

#include "graph_text.h"
#include "test_support.h"

#include <regex>
#include <sstream>
#include <string>
#include <utility>

namespace funnels {
namespace {

using support::dos_lines;
using support::Link;

constexpr const char* header = "digraph funnels {\n"
                               "  graph [labelloc=b, fontname=\"Helvetica\", fontsize=12];\n"
                               "  node [shape=circle, fontname=\"Helvetica\"];\n"
                               "  edge [fontname=\"Helvetica\", fontsize=10];\n";

// 1 and 2 lead into the cycle 3 -> 4 -> 3, which 5 joins from 4.
const std::string mixed = dos_lines({"5", "6", "1 3", "2 3", "3 4", "4 3", "4 5", "5 3"});

class DotReportTest : public test::ScratchTest {
protected:
  static std::string picture(const std::string& text, int marked, bool whole = false) {
    support::write_file("in.be", text);
    std::ostringstream out;
    explain::write_dot(out, explain::explain_file("in.be"), marked, whole);
    return out.str();
  }

  static std::string picture(int node_count, const std::vector<Link>& links, int marked,
                             bool whole = false) {
    return picture(support::graph_text(node_count, links), marked, whole);
  }
};

// What a picture holds: its shapes and its arrows, and whether it is pinned.
struct Contents {
  std::size_t shapes = 0;
  std::size_t arrows = 0;
  std::size_t pinned = 0;
};

Contents contents(const std::string& dot) {
  Contents found;
  std::istringstream lines(dot);
  const std::regex shape(R"(  (\d+|c\d+|reach)( \[.*\])?;)");
  const std::regex arrow(R"(  (\d+|c\d+) -> (\d+|c\d+)( \[.*\])?;)");
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_match(line, arrow))
      ++found.arrows;
    else if (std::regex_match(line, shape))
      ++found.shapes;
    if (line.find("pos=\"") != std::string::npos)
      ++found.pinned;
  }
  return found;
}

TEST_F(DotReportTest, DrawsASmallGraphWhole) {
  EXPECT_EQ(picture(dos_lines({"3", "5", "1 2", "2 3", "3 1", "1 3", "1 3"}), 0),
            std::string(header) +
                "  graph [label=\"filled: the funnel nodes 1, 3\\lxK on an arrow: the file gives"
                " that link\\l  K times\\l\"];\n"
                "  1 [style=filled, fillcolor=\"#9ecae1\"];\n"
                "  2;\n"
                "  3 [style=filled, fillcolor=\"#9ecae1\"];\n"
                "  1 -> 2;\n"
                "  1 -> 3 [label=\"x2\"];\n"
                "  2 -> 3;\n"
                "  3 -> 1;\n"
                "}\n");
}

TEST_F(DotReportTest, DrawsWhatProvesEachVerdictAndNoMore) {
  EXPECT_EQ(picture(mixed, 5),
            std::string(header) +
                "  graph [label=\"node 5 (bold) is not a funnel node: the\\l  cycle 3 -> 4 -> 3"
                " (red) avoids it\\l\"];\n"
                "  3;\n"
                "  4;\n"
                "  5 [penwidth=2.5];\n"
                "  3 -> 4 [color=\"#d62728\"];\n"
                "  4 -> 3 [color=\"#d62728\"];\n"
                "}\n");
  EXPECT_EQ(picture(mixed, 1),
            std::string(header) +
                "  graph [label=\"node 1 (bold) is not a funnel node: node\\l  2 has no path to"
                " it\\lthe box: every node that 2 reaches,\\l  itself among them; no link leads"
                " out\\l  of it\\l\"];\n"
                "  reach [shape=box, style=filled, fillcolor=\"#eeeeee\", label=\"the nodes that 2"
                " reaches:\\n2-5\"];\n"
                "  1 [penwidth=2.5];\n"
                "}\n");
  EXPECT_EQ(picture(mixed, 4),
            std::string(header) +
                "  graph [label=\"node 4 (bold) is a funnel node: every\\l  node reaches it, each"
                " arrow a link to\\l  the next node on the way to 4\\lwithout 4 the graph has no"
                " cycle:\\l  funnels-explain --node 4 gives an\\l  order in which every link"
                " leads\\l  forward\\l\"];\n"
                "  4 [penwidth=2.5];\n"
                "  3;\n"
                "  1;\n"
                "  2;\n"
                "  5;\n"
                "  3 -> 4;\n"
                "  1 -> 3;\n"
                "  2 -> 3;\n"
                "  5 -> 3;\n"
                "}\n");
}

TEST_F(DotReportTest, TellsAFailureInTheLegendAlone) {
  const std::string failed = picture(dos_lines({"3", "1", "1 x"}), 0);
  EXPECT_EQ(failed, std::string(header) +
                        "  graph [label=\"funnels writes no result\\l1 failure: line 3, column 3: "
                        "malformed\\l  number \\\"x\\\": a number is an optional\\l  sign, then "
                        "decimal digits within 32\\l  bits signed, or $ and hexadecimal\\l  digits "
                        "within 32 bits\\l\"];\n}\n");
}

// The three bare nodes of a file with LF line ends must not pass for an
// answer: the legend tells of the warning.
TEST_F(DotReportTest, TellsTheWarningsInTheLegend) {
  EXPECT_EQ(picture("3\n3\n1 2\n2 3\n3 1\n", 0),
            std::string(header) +
                "  graph [label=\"no funnel node\\l1 warning: line 1, column 2: the lines\\l  "
                "end with LF alone: funnels ends a line\\l  only at CR, so it reads all after N "
                "as\\l  the rest of line 1 and finds no links\\l\"];\n  1;\n  2;\n  3;\n}\n");
}

// A chain 1 -> 2 -> ... -> n with links that skip up to two nodes.
std::vector<Link> chain_with_shortcuts(int n) {
  std::vector<Link> links;
  for (int from = 1; from < n; ++from) {
    for (int to = from + 1; to <= std::min(n, from + 3); ++to)
      links.emplace_back(from, to);
  }
  return links;
}

TEST_F(DotReportTest, DrawsALargeGraphAsItsComponentsWithoutImpliedLinks) {
  const std::string components = picture(200, chain_with_shortcuts(200), 0);
  const Contents chain = contents(components);
  EXPECT_EQ(chain.shapes, 200U);
  EXPECT_EQ(chain.arrows, 199U);
  EXPECT_EQ(chain.pinned, 200U) << "a chain of 200 boxes is wound into a grid";
  EXPECT_NE(components.find("the 395 links that such paths imply\\l  are left out"),
            std::string::npos)
      << components;
  EXPECT_NE(components.find("the funnel node 200"), std::string::npos);

  const Contents whole = contents(picture(200, chain_with_shortcuts(200), 0, true));
  EXPECT_EQ(whole.shapes, 200U);
  EXPECT_EQ(whole.arrows, chain_with_shortcuts(200).size());
  EXPECT_EQ(whole.pinned, 200U);

  // Two cycles of 30 nodes that nothing leaves, and a link into each.
  std::vector<Link> links = {{61, 1}, {61, 31}};
  for (int node = 1; node <= 60; ++node)
    links.emplace_back(node, node % 30 == 0 ? node - 29 : node + 1);
  const std::string sinks = picture(61, links, 0);
  EXPECT_EQ(contents(sinks).shapes, 3U);
  EXPECT_NE(sinks.find("c1 [shape=box, fixedsize=false, label=\"61\""), std::string::npos) << sinks;
  EXPECT_NE(sinks.find("label=\"1-30\", style=filled, fillcolor=\"#eeeeee\", penwidth=2.5"),
            std::string::npos)
      << sinks;
  EXPECT_NE(sinks.find("no funnel node: no link leaves the 2\\l  bold boxes"), std::string::npos)
      << sinks;
}

// Up to 50 nodes and 150 distinct links the graph is drawn whole; one more
// of either, and it is drawn as its components.
TEST_F(DotReportTest, DrawsTheWholeGraphUpToTheSizeThatCanBeRead) {
  const auto chain = [](int n) {
    std::vector<Link> links;
    for (int from = 1; from < n; ++from)
      links.emplace_back(from, from + 1);
    return links;
  };
  const Contents fifty = contents(picture(50, chain(50), 0));
  EXPECT_EQ(fifty.shapes, 50U);
  EXPECT_EQ(fifty.arrows, 49U);
  EXPECT_NE(picture(51, chain(51), 0).find("c1 [shape=box"), std::string::npos);
  EXPECT_EQ(picture(50, chain(50), 0).find("c1 [shape=box"), std::string::npos);
  // 150 distinct links, each written twice, among 50 nodes; then one more.
  std::vector<Link> links = chain(50);
  for (int gap = 2; links.size() < 150; ++gap) {
    for (int from = 1; from + gap <= 50 && links.size() < 150; ++from)
      links.emplace_back(from, from + gap);
  }
  std::vector<Link> twice = links;
  twice.insert(twice.end(), links.begin(), links.end());
  EXPECT_EQ(picture(50, twice, 0).find("c1 [shape=box"), std::string::npos);
  twice.emplace_back(50, 1);
  EXPECT_NE(picture(50, twice, 0).find("c1 [shape=box"), std::string::npos);
}

TEST_F(DotReportTest, ACertificatePictureHasAtMostNNodesAndNLinks) {
  std::vector<Link> cycle;
  std::vector<Link> star;
  for (int node = 1; node <= 200; ++node) {
    cycle.emplace_back(node, node % 200 + 1);
    if (node > 1) {
      star.emplace_back(node, 1);
      star.emplace_back(1, node);
    }
  }
  const Contents path = contents(picture(200, cycle, 1));
  EXPECT_EQ(path.shapes, 200U);
  EXPECT_EQ(path.arrows, 199U);
  EXPECT_EQ(path.pinned, 200U) << "a path of 200 nodes is wound into a grid";
  const Contents rings = contents(picture(200, star, 1));
  EXPECT_EQ(rings.shapes, 200U);
  EXPECT_EQ(rings.arrows, 199U);
  EXPECT_EQ(rings.pinned, 200U) << "a star is drawn in rings";
  const Contents avoided = contents(picture(200, star, 2));
  EXPECT_EQ(avoided.shapes, 3U);
  EXPECT_EQ(avoided.arrows, 2U);
  // Cycles through 2 to 11 and through 2 to 200 that avoid node 1, which
  // every node reaches: the short one on a circle, the long one in a grid.
  for (const int last : {11, 200}) {
    SCOPED_TRACE(last);
    std::vector<Link> around = {{1, 2}, {2, 1}, {last, 2}};
    for (int node = 2; node < last; ++node)
      around.emplace_back(node, node + 1);
    const Contents avoiding = contents(picture(last, around, 1));
    EXPECT_EQ(avoiding.shapes, static_cast<std::size_t>(last));
    EXPECT_EQ(avoiding.arrows, static_cast<std::size_t>(last) - 1);
    EXPECT_EQ(avoiding.pinned, static_cast<std::size_t>(last));
  }
  cycle.pop_back();
  const Contents reach = contents(picture(200, cycle, 1));
  EXPECT_EQ(reach.shapes, 2U);
  EXPECT_EQ(reach.arrows, 0U);
}

TEST_F(DotReportTest, TheWholeOptionGoesWithThePictureOfTheGraph) {
  support::write_file("in.be", mixed);
  const auto status = [this](std::vector<std::string> arguments) {
    return test::run_explain(dir_.path(), std::move(arguments)).status;
  };
  EXPECT_EQ(status({"--dot", "--whole", "in.be"}), 0);
  EXPECT_EQ(status({"--whole", "in.be"}), 2);
  EXPECT_EQ(status({"--dot", "--whole", "--node", "1", "in.be"}), 2);
}

} // namespace
} // namespace funnels

// Tests of the pictures: the whole DOT of a small graph and of each kind of
// certificate, and the shape of the pictures of large graphs.
#include "explain/pictures/dot_report.h"

#include "graph_text.h"
#include "picture_families.h"
#include "picture_geometry.h"
#include "picture_truth.h"
#include "test_support.h"

#include <cstdlib>

#include <regex>
#include <sstream>
#include <string>
#include <utility>

namespace funnels {
namespace {

using support::dos_lines;
using support::Link;

constexpr const char* header =
    "digraph funnels {\n"
    "  graph [size=\"20.80,20.80\", labelloc=b, fontname=\"Helvetica\", fontsize=12,"
    " nodesep=0.15, ranksep=0.35];\n"
    "  node [shape=circle, fixedsize=true, width=0.45, fontname=\"Helvetica\"];\n"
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

// What a picture holds: its shapes and its arrows, how many are pinned, how
// many rows a path is wound into, and the layout it names.
struct Contents {
  std::size_t shapes = 0;
  std::size_t arrows = 0;
  std::size_t pinned = 0;
  std::size_t rows = 0;
  std::string layout = "dot";
};

Contents contents(const std::string& dot) {
  Contents found;
  std::istringstream lines(dot);
  const std::regex shape(R"(  (\d+|[cs]\d+|reach)( \[.*\])?;)");
  const std::regex arrow(R"(  (\d+|[cs]\d+) -> (\d+|[cs]\d+)( \[.*\])?;)");
  const std::regex layout(R"(.*layout=(\w+).*)");
  std::smatch match;
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_match(line, arrow))
      ++found.arrows;
    else if (std::regex_match(line, shape))
      ++found.shapes;
    if (line.find("pos=\"") != std::string::npos)
      ++found.pinned;
    if (line.starts_with("  {rank=same;"))
      ++found.rows;
    if (std::regex_match(line, match, layout))
      found.layout = match[1];
  }
  return found;
}

TEST_F(DotReportTest, DrawsASmallGraphWhole) {
  EXPECT_EQ(
      picture(dos_lines({"3", "5", "1 2", "2 3", "3 1", "1 3", "1 3"}), 0),
      std::string(header) +
          "  graph [label=\"3 nodes, 4 distinct links (5 as the file\\l  gives them)\\lfilled:"
          " the funnel nodes 1, 3\\lxK on an arrow: the file gives that link\\l  K"
          " times\\l\"];\n"
          "  2;\n"
          "  3 [style=\"filled\", fillcolor=\"#9ecae1\"];\n"
          "  1 [style=\"filled\", fillcolor=\"#9ecae1\"];\n"
          "  2 -> 3;\n"
          "  3 -> 1;\n"
          "  1 -> 2;\n"
          "  1 -> 3 [label=\"x2\"];\n"
          "}\n");
}

// The legend counts the links as the file gives them, those into a node
// above N among them, and says how many of those the picture leaves out.
TEST_F(DotReportTest, CountsTheLinksAsTheFileGivesThemAndThoseLeftOut) {
  const struct {
    const char* name;
    std::string text;
    const char* first_line;
  } cases[] = {
      {"a repeat and a link above N", dos_lines({"3", "5", "1 2", "1 2", "2 3", "3 1", "1 150"}),
       "3 nodes, 3 distinct links (5 as the file\\l  gives them; 1 link into a node above N\\l  "
       "left"
       " out)\\l"},
      {"two links above N", dos_lines({"3", "4", "1 2", "2 3", "3 4", "1 5"}),
       "3 nodes, 2 distinct links (4 as the file\\l  gives them; 2 links into nodes above N\\l  "
       "left"
       " out)\\l"},
      {"no repeat", dos_lines({"2", "1", "1 2"}), "2 nodes, 1 distinct link\\l"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dot = picture(c.text, 0);
    EXPECT_NE(dot.find(std::string("graph [label=\"") + c.first_line), std::string::npos) << dot;
  }
}

// A loop is drawn without a head, so the legend names loops beside arrows
// where a picture has one, and only there.
TEST_F(DotReportTest, NamesTheLoopsInTheLegendWhereThereAreAny) {
  std::vector<Link> long_cycle;
  for (int node = 1; node <= 60; ++node)
    long_cycle.emplace_back(node, node % 60 + 1);
  std::vector<Link> long_cycle_and_loop = long_cycle;
  long_cycle_and_loop.emplace_back(1, 1);
  const struct {
    const char* name;
    std::string dot;
    const char* line;
  } cases[] = {
      {"a repeated link beside a loop", picture(2, {{1, 2}, {1, 2}, {2, 1}, {2, 2}}, 0),
       "xK on an arrow or a loop: the file gives that link K times"},
      {"a repeated link and no loop", picture(2, {{1, 2}, {1, 2}, {2, 1}}, 0),
       "xK on an arrow: the file gives that link K times"},
      {"a loop that avoids the other nodes", picture(60, long_cycle_and_loop, 0),
       "an arrow or a loop: a link of the file on a cycle, drawn once"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The legend's lines as they read, without the breaks that wrap them.
    const std::string legend = std::regex_replace(c.dot, std::regex(R"(\\l  )"), " ");
    EXPECT_NE(legend.find(std::string("\\l") + c.line + "\\l"), std::string::npos) << c.dot;
  }
}

TEST_F(DotReportTest, DrawsWhatProvesEachVerdictAndNoMore) {
  EXPECT_EQ(picture(mixed, 5),
            std::string(header) +
                "  graph [label=\"node 5 (bold) is not a funnel node: the\\l  cycle 3 -> 4 -> 3"
                " (red) avoids it\\l\"];\n"
                "  5 [penwidth=2.5];\n"
                "  3;\n"
                "  4;\n"
                "  3 -> 4 [color=\"#d62728\"];\n"
                "  4 -> 3 [color=\"#d62728\"];\n"
                "}\n");
  EXPECT_EQ(picture(mixed, 1),
            std::string(header) +
                "  graph [label=\"node 1 (bold) is not a funnel node: node\\l  2 has no path to"
                " it\\lthe box: every node that 2 reaches,\\l  itself among them; no link leads"
                " out\\l  of it\\l\"];\n"
                "  reach [shape=box, fixedsize=false, width=0.3, height=0.3, margin=\"0.06,0.03\","
                " label=\"the nodes that 2 reaches:\\n2-5\", style=\"filled\","
                " fillcolor=\"#eeeeee\"];\n"
                "  1 [penwidth=2.5];\n"
                "}\n");
  EXPECT_EQ(picture(mixed, 4),
            std::string(header) +
                "  graph [label=\"node 4 (filled) is a funnel node: every\\l  node reaches it, each"
                " arrow a link to\\l  the next node on the way to 4\\lwithout 4 the graph has no"
                " cycle:\\l  funnels-explain --node 4 gives an\\l  order in which every link"
                " leads\\l  forward\\l\"];\n"
                "  4 [style=\"filled\", fillcolor=\"#9ecae1\"];\n"
                "  1;\n"
                "  2;\n"
                "  5;\n"
                "  3;\n"
                "  1 -> 3;\n"
                "  2 -> 3;\n"
                "  5 -> 3;\n"
                "  3 -> 4;\n"
                "}\n");
  // A node that reaches only itself: the box holds it alone.
  EXPECT_NE(picture(dos_lines({"2", "0"}), 2)
                .find("the box: node 1, which links to no other\\l  node\\l"),
            std::string::npos);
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
                "  graph [label=\"3 nodes, 0 distinct links\\lno funnel node: no node is reached"
                " from\\l  every node, since no link leaves node\\l  1, nor node 2, nor node 3\\l1"
                " warning: line 1, column 2: the lines\\l  "
                "end with LF alone: funnels ends a line\\l  only at CR, so it reads all after N "
                "as\\l  the rest of line 1 and finds no links\\l\"];\n  1;\n  2;\n  3;\n"
                // The legend is wider than the row of three, so they are wound.
                "  {rank=same; 1; 2;}\n  {rank=same; 3;}\n  1 -> 2 [style=invis];\n"
                "  2 -> 3 [style=invis];\n}\n");
}

// The groups that no link leaves, beyond the three named, are counted with
// the number's own form: four nodes without a link leave one more such
// group, five leave 2 more such groups.
TEST_F(DotReportTest, CountsTheGroupsBeyondThoseNamedInTheirOwnNumber) {
  EXPECT_NE(
      picture(dos_lines({"4", "0"}), 0)
          .find("no link leaves node\\l  1, nor node 2, nor node 3, nor 1 more\\l  such group\\l"),
      std::string::npos)
      << picture(dos_lines({"4", "0"}), 0);
  EXPECT_NE(picture(dos_lines({"5", "0"}), 0).find("nor 2 more\\l  such groups\\l"),
            std::string::npos)
      << picture(dos_lines({"5", "0"}), 0);
}

TEST_F(DotReportTest, DrawsAGraphWithoutNodes) {
  EXPECT_EQ(picture(dos_lines({"0", "0"}), 0),
            std::string(header) +
                "  graph [label=\"0 nodes, 0 distinct links\\lno funnel node: the graph has no"
                " nodes\\l\"];\n}\n");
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
  EXPECT_GT(chain.rows, 1U) << "a chain of 200 boxes is wound into rows";
  EXPECT_NE(components.find("200 nodes, 594 distinct links"), std::string::npos) << components;
  EXPECT_NE(components.find("the 395 distinct links\\l  that such paths imply are left out"),
            std::string::npos)
      << components;
  EXPECT_NE(components.find("the funnel node 200"), std::string::npos);

  const std::string every = picture(200, chain_with_shortcuts(200), 0, true);
  const Contents whole = contents(every);
  EXPECT_EQ(whole.shapes, 200U);
  EXPECT_EQ(whole.arrows, chain_with_shortcuts(200).size());
  EXPECT_EQ(whole.pinned, 200U);
  EXPECT_NE(every.find("every node filled: with more than 150\\l  distinct links"),
            std::string::npos)
      << every;

  // Two cycles of 30 nodes that nothing leaves, and a link into each.
  std::vector<Link> links = {{61, 1}, {61, 31}};
  for (int node = 1; node <= 60; ++node)
    links.emplace_back(node, node % 30 == 0 ? node - 29 : node + 1);
  const std::string sinks = picture(61, links, 0);
  EXPECT_EQ(contents(sinks).shapes, 3U);
  EXPECT_NE(sinks.find("label=\"1-30\", style=\"filled\", fillcolor=\"#eeeeee\", penwidth=2.5"),
            std::string::npos)
      << sinks;
  EXPECT_NE(sinks.find("no funnel node: no link leaves 2 of the\\l  boxes and circles (bold)"),
            std::string::npos)
      << sinks;
  EXPECT_EQ(picture(61, links, 0, true).find("outputorder"), std::string::npos)
      << "--whole of 62 links is drawn as the small graphs are";

  // 120 nodes that each link into node 1 alone are one dashed box, and the
  // arrow from it counts them; a binary tree is drawn in rings around its root.
  std::vector<Link> star;
  std::vector<Link> tree;
  for (int node = 2; node <= 121; ++node) {
    star.emplace_back(node, 1);
    tree.emplace_back(node, node / 2);
  }
  const std::string fan = picture(121, star, 0);
  EXPECT_EQ(contents(fan).shapes, 2U);
  EXPECT_NE(fan.find("c1 [shape=box, fixedsize=false, width=0.3, height=0.3,"
                     " margin=\"0.06,0.03\", label=\"2-121\", style=\"filled,dashed\""),
            std::string::npos)
      << fan;
  EXPECT_NE(fan.find("c1 -> c2 [label=\"120\"];"), std::string::npos) << fan;
  const Contents rings = contents(picture(121, tree, 0));
  EXPECT_EQ(rings.layout, "twopi");
  EXPECT_EQ(rings.arrows, 120U);
}

// A strongly connected graph beyond the whole picture's limits is drawn by
// the cycles that tell its funnel nodes: the cycle 1 -> ... -> 200 -> 1
// with the chord 100 -> 1 has the funnel nodes 1-100, on every cycle, and
// the cycle 1 -> ... -> 100 -> 1 avoids each other node; two cycles through
// 1-100 and 101-200, joined by links between 1 and 101 both ways, have
// none, each node off one of them.
TEST_F(DotReportTest, DrawsAStronglyConnectedGraphByTheCyclesThatTellItsFunnelNodes) {
  std::vector<Link> chord;
  std::vector<Link> two;
  for (int node = 1; node <= 200; ++node) {
    chord.emplace_back(node, node % 200 + 1);
    two.emplace_back(node, node % 100 == 0 ? node - 99 : node + 1);
  }
  chord.emplace_back(100, 1);
  two.emplace_back(1, 101);
  two.emplace_back(101, 1);
  const std::string funnels = picture(200, chord, 0);
  EXPECT_EQ(contents(funnels).shapes, 100U);
  EXPECT_EQ(contents(funnels).arrows, 100U);
  EXPECT_EQ(funnels.find("shape=box"), std::string::npos) << funnels;
  EXPECT_NE(
      funnels.find("all 200 nodes reach one another: the\\l  cycle drawn tells which are funnel\\l"
                   "  nodes\\lfilled: the funnel nodes 1-100, on every\\l  cycle; each other"
                   " node is off the\\l  cycle, which avoids it\\l"),
      std::string::npos)
      << funnels;
  const std::string none = picture(200, two, 0);
  EXPECT_EQ(contents(none).shapes, 200U);
  EXPECT_NE(
      none.find(
          "no funnel node: each node is off one of\\l  the 2 cycles, one colour each, which\\l"
          "  avoids it\\l"),
      std::string::npos)
      << none;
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
  EXPECT_NE(picture(51, chain(51), 0).find("c1 ["), std::string::npos);
  EXPECT_EQ(picture(50, chain(50), 0).find("c1 ["), std::string::npos);
  // 150 distinct links, each written twice, among 50 nodes; then one more.
  std::vector<Link> links = chain(50);
  for (int gap = 2; links.size() < 150; ++gap) {
    for (int from = 1; from + gap <= 50 && links.size() < 150; ++from)
      links.emplace_back(from, from + gap);
  }
  std::vector<Link> twice = links;
  twice.insert(twice.end(), links.begin(), links.end());
  EXPECT_EQ(picture(50, twice, 0).find("c1 ["), std::string::npos);
  // The link back makes all 50 nodes reach one another: the picture is of
  // the cycles that tell the funnel nodes, not of every link.
  twice.emplace_back(50, 1);
  const std::string cycles = picture(50, twice, 0);
  EXPECT_LT(contents(cycles).arrows, 151U);
  EXPECT_NE(cycles.find("all 50 nodes reach one another"), std::string::npos) << cycles;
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
  EXPECT_GT(path.rows, 1U) << "a path of 200 nodes is wound into rows";
  // The 199 nodes whose next step is 1 are one box, their number on its arrow.
  const std::string fan = picture(200, star, 1);
  EXPECT_EQ(contents(fan).shapes, 2U);
  EXPECT_NE(fan.find("s1 -> 1 [label=\"199\"];"), std::string::npos) << fan;
  const Contents avoided = contents(picture(200, star, 2));
  EXPECT_EQ(avoided.shapes, 3U);
  EXPECT_EQ(avoided.arrows, 2U);
  // Cycles through 2 to 11 and through 2 to 200 that avoid node 1, which
  // every node reaches: the short one on a circle, the long one in rows.
  for (const int last : {11, 200}) {
    SCOPED_TRACE(last);
    std::vector<Link> around = {{1, 2}, {2, 1}, {last, 2}};
    for (int node = 2; node < last; ++node)
      around.emplace_back(node, node + 1);
    const Contents avoiding = contents(picture(last, around, 1));
    EXPECT_EQ(avoiding.shapes, static_cast<std::size_t>(last));
    EXPECT_EQ(avoiding.arrows, static_cast<std::size_t>(last) - 1);
    EXPECT_EQ(avoiding.pinned, last == 11 ? 11U : 0U);
    EXPECT_EQ(avoiding.rows > 0, last == 200);
  }
  cycle.pop_back();
  const Contents reach = contents(picture(200, cycle, 1));
  EXPECT_EQ(reach.shapes, 2U);
  EXPECT_EQ(reach.arrows, 0U);
}

// The geometry check itself, on layouts written by hand in dot's plain form:
// a straight line from a to c across b, one that bends around b, one into
// its head only, one across a box's corner, and one across the corner of a
// circle's bounding box but not the circle.
TEST(PictureGeometry, SeesALineThroughANodeAndNoOther) {
  const std::string nodes = "graph 1 3 1\n"
                            "node a 0.25 0.5 0.5 0.5 a solid circle black lightgrey\n"
                            "node b 1.5 0.5 0.5 0.5 \"b c\" solid box black lightgrey\n"
                            "node c 2.75 0.5 0.5 0.5 c solid circle black lightgrey\n";
  const struct {
    const char* name;
    std::string edge;
    std::vector<std::string> through;
  } cases[] = {
      {"straight across",
       "edge a c 4 0.5 0.5 1.2 0.5 1.8 0.5 2.5 0.5 solid black\n",
       {"a -> c through b"}},
      {"around", "edge a c 4 0.4 0.7 1 2 2 2 2.6 0.7 solid black\n", {}},
      {"into a circle", "edge b a 4 1.5 0.3 1 0.4 0.6 0.45 0.3 0.45 solid black\n", {}},
      {"across a box's corner",
       "edge a c 4 0.25 0.95 1.08 0.82 1.92 0.68 2.75 0.55 solid black\n",
       {"a -> c through b"}},
      {"past a circle's corner",
       "edge a b 4 0.4 0.1 2.55 0.28 2.55 0.28 2.55 0.28 solid black\n",
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const support::PictureGeometry geometry = support::picture_geometry(nodes + c.edge + "stop\n");
    EXPECT_EQ(geometry.through, c.through);
    EXPECT_EQ(geometry.links, 1U);
  }
  // A link that only holds shapes in place is not drawn, nor measured.
  const support::PictureGeometry held = support::picture_geometry(
      nodes + "edge a c 4 0.5 0.5 1.2 0.5 1.8 0.5 2.5 0.5 invis black\nstop\n");
  EXPECT_EQ(held.through, std::vector<std::string>{});
  EXPECT_EQ(held.links, 0U);
  // A layout that the drawing scales to half: 3 by 1 inches drawn as 1.5
  // by 0.5, with Graphviz's pad of 4 points each side.
  const support::PictureGeometry half = support::picture_geometry("graph 0.5 3 1\nstop\n");
  EXPECT_DOUBLE_EQ(half.width, 1.5 + 8.0 / 72);
  EXPECT_DOUBLE_EQ(half.height, 0.5 + 8.0 / 72);
  EXPECT_THROW(support::picture_geometry(nodes), std::runtime_error);
}

// Shapes and link labels over one another, on layouts written by hand: two
// circles that touch do not overlap, two that cut into each other do; a
// small box wholly inside a large one; a label on a circle, one on another
// label, and one in the open; and a label that Graphviz continues on a
// second line with a backslash.
TEST(PictureGeometry, SeesShapesAndLabelsOverOneAnother) {
  const struct {
    const char* name;
    std::string plain;
    std::vector<std::string> overlaps;
  } cases[] = {
      {"circles that touch",
       "node a 0.25 0.25 0.5 0.5 a solid circle black lightgrey\n"
       "node b 0.75 0.25 0.5 0.5 b solid circle black lightgrey\n",
       {}},
      {"circles that cut in",
       "node a 0.25 0.25 0.5 0.5 a solid circle black lightgrey\n"
       "node b 0.7 0.25 0.5 0.5 b solid circle black lightgrey\n",
       {"a over b"}},
      {"a circle past a box's corner",
       "node a 0.25 0.25 0.5 0.5 a solid circle black lightgrey\n"
       "node b 0.95 0.95 1 1 b solid box black lightgrey\n",
       {}},
      {"a box inside a box",
       "node a 1 1 2 2 a solid box black lightgrey\n"
       "node b 1 1 0.3 0.3 b solid box black lightgrey\n",
       {"a over b"}},
      {"labels on a circle and on a label",
       "node a 0.25 0.25 0.5 0.5 a solid circle black lightgrey\n"
       "node b 3 0.25 0.5 0.5 b solid circle black lightgrey\n"
       "edge a b 4 0.5 0.25 1 0.25 2 0.25 2.75 0.25 x2 0.3 0.25 solid black\n"
       "edge b a 4 2.75 0.3 2 0.3 1 0.3 0.5 0.3 x3 1.5 0.8 solid black\n"
       "edge b a 4 2.75 0.2 2 0.2 1 0.2 0.5 0.2 x4 1.55 0.85 solid black\n",
       {"label x2 of a -> b over a", "label x3 of b -> a over label x4 of b -> a"}},
      {"a label continued on a second line",
       "node a 1 1 2 2 \"1-30, 31, \\\n32\" solid box black lightgrey\n"
       "node b 1 1 0.3 0.3 b solid box black lightgrey\n",
       {"a over b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const support::PictureGeometry geometry =
        support::picture_geometry("graph 1 4 2\n" + c.plain + "stop\n");
    EXPECT_EQ(geometry.overlaps, c.overlaps);
  }
}

// The arrows of a picture read back against the file's links, on pictures
// written by hand: the links 1 -> 2 (twice) and 2 -> 3 of three nodes.
TEST(PictureTruth, HoldsEveryArrowAgainstTheLinks) {
  const std::vector<Link> links = {{1, 2}, {1, 2}, {2, 3}};
  const std::string shapes = "  1;\n  2;\n  3;\n";
  const std::string box = "  c1 [shape=box, label=\"1, 2\"];\n  3;\n";
  const struct {
    const char* name;
    std::string dot;
    bool whole;
    std::vector<std::string> untruths;
  } cases[] = {
      {"the whole graph", shapes + "  1 -> 2 [label=\"x2\"];\n  2 -> 3;\n", true, {}},
      {"drawn back the right way",
       shapes + "  2 -> 1 [label=\"x2\", dir=back];\n  2 -> 3;\n",
       true,
       {}},
      {"a link drawn the wrong way",
       shapes + "  1 -> 2 [label=\"x2\"];\n  3 -> 2;\n",
       true,
       {"3 -> 2: no link of the file", "2 -> 3: a link of the file without an arrow"}},
      {"a wrong count",
       shapes + "  1 -> 2 [label=\"x3\"];\n  2 -> 3;\n",
       true,
       {"1 -> 2: labelled x3, the file gives it 2 times"}},
      {"a box for 1 and 2", box + "  c1 -> 3;\n", false, {}},
      {"a box with a count of 1",
       box + "  c1 -> 3 [label=\"1\"];\n",
       false,
       {"c1 -> 3: a count of 1"}},
      {"a box with a wrong count",
       box + "  c1 -> 3 [label=\"2\"];\n",
       false,
       {"c1 -> 3: labelled 2, for 1 distinct links"}},
      {"a link that does not hold shapes in place only",
       shapes + "  3 -> 1 [style=invis];\n",
       false,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(support::picture_untruths(c.dot, 3, links, c.whole), c.untruths);
  }
  // Five nodes that each link to node 6 alone, drawn apart.
  std::string apart;
  std::vector<Link> into_six;
  for (int node = 1; node <= 5; ++node) {
    apart += "  " + std::to_string(node) + ";\n  " + std::to_string(node) + " -> 6;\n";
    into_six.emplace_back(node, 6);
  }
  EXPECT_EQ(support::picture_untruths(apart + "  6;\n", 6, into_six, false),
            std::vector<std::string>{"5 shapes of one node with the same arrows, not one box"});
}

// The largest picture allowed, and its most uneven sides.
constexpr double most_pixels = 4e6;
constexpr double most_aspect = 4;
// Beyond this many distinct links, --whole fills every node and draws it
// over the lines, as its legend says.
constexpr std::size_t filled_beyond_links = 150;

// Every picture of a graph, laid out by Graphviz as it would draw it (the
// layout that the DOT names): no link drawn through a node that is neither
// its tail nor its head (but in --whole beyond 150 distinct links and 50
// nodes, which fills every node and draws it over the lines), no shapes or
// labels over
// one another, no picture too large or too uneven, and every arrow true to
// the file's links. The pictures: the graph, --whole, and --node for the
// first node of each kind of verdict.
void expect_true_pictures_within_bounds(const support::PictureFamily& family) {
  support::write_file("in.be", support::graph_text(family.node_count, family.links));
  const explain::Report report = explain::explain_file("in.be");
  std::vector<std::pair<std::string, int>> pictures = {{"graph", 0}, {"--whole", 0}};
  std::vector<explain::VerdictKind> kinds;
  for (const explain::Verdict& verdict : report.verdicts) {
    if (std::find(kinds.begin(), kinds.end(), verdict.kind) != kinds.end())
      continue;
    kinds.push_back(verdict.kind);
    pictures.emplace_back("--node " + std::to_string(verdict.node), verdict.node);
  }
  const bool small = family.node_count <= explain::whole_graph_nodes &&
                     report.graph.distinct_links <= explain::whole_graph_links;
  for (const auto& [name, node] : pictures) {
    SCOPED_TRACE(family.name + " " + name);
    const bool whole = name == "--whole";
    std::ostringstream dot;
    explain::write_dot(dot, report, node, whole);
    support::write_file("picture.dot", dot.str());
    ASSERT_EQ(std::system("dot -Tplain picture.dot -o picture.plain"), 0);
    const support::PictureGeometry geometry =
        support::picture_geometry(support::read_file("picture.plain").value_or(""));
    if (!whole || report.graph.distinct_links <= filled_beyond_links ||
        family.node_count <= explain::whole_graph_nodes) {
      EXPECT_EQ(geometry.through, std::vector<std::string>{});
    }
    EXPECT_EQ(geometry.overlaps, std::vector<std::string>{});
    EXPECT_LE(geometry.pixels(), most_pixels);
    EXPECT_LE(geometry.aspect(), most_aspect);
    EXPECT_EQ(support::picture_untruths(dot.str(), family.node_count, family.links,
                                        node == 0 && (whole || small)),
              std::vector<std::string>{});
  }
}

bool graphviz_at_hand() { return test::posix_host && std::system("dot -V >/dev/null 2>&1") == 0; }

// Graphs whose layout, before, hung on how their nodes were numbered, each
// with a numbering that changed it: the graph, --whole and each node's
// certificate are laid out alike whatever the numbers. What changed it: the
// width of the legend's list of node numbers (the chords), the order dot's
// search breaks cycles in (the joined cycles), and which cycle a verdict gave
// (the dense graph's node 7).
TEST_F(DotReportTest, LaysOutAGraphAlikeWhateverItsNumbers) {
  const struct {
    const char* name;
    int node_count;
    std::vector<Link> links;
    std::vector<int> renumbered; // node k is renumbered[k - 1]
  } cases[] = {
      {"a cycle with chords",
       7,
       {{1, 7}, {2, 5}, {5, 6}, {7, 4}, {3, 2}, {4, 3}, {6, 1}, {2, 6}},
       {4, 2, 6, 3, 1, 7, 5}},
      {"a dense graph",
       11,
       {{3, 4}, {9, 1}, {2, 7}, {10, 4}, {5, 9}, {10, 10}, {10, 11}, {8, 9},  {8, 1},  {6, 5},
        {5, 7}, {6, 2}, {8, 7}, {5, 9},  {2, 6}, {3, 3},   {10, 4},  {3, 6},  {1, 7},  {9, 3},
        {2, 6}, {4, 6}, {5, 7}, {10, 1}, {9, 1}, {10, 2},  {3, 10},  {11, 9}, {1, 10}, {8, 5}},
       {4, 11, 7, 3, 10, 6, 1, 5, 2, 9, 8}},
      {"two cycles joined",
       9,
       {{3, 9}, {7, 8}, {8, 4}, {6, 1}, {5, 2}, {4, 5}, {2, 7}, {7, 3}, {1, 3}, {9, 6}},
       {1, 3, 8, 4, 9, 7, 5, 2, 6}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto number = [&c](int node) { return c.renumbered[static_cast<std::size_t>(node - 1)]; };
    std::vector<Link> other;
    for (const auto& [from, to] : c.links)
      other.emplace_back(number(from), number(to));
    for (const bool whole : {false, true}) {
      const Contents own = contents(picture(c.node_count, c.links, 0, whole));
      const Contents renumbered = contents(picture(c.node_count, other, 0, whole));
      EXPECT_EQ(renumbered.layout, own.layout) << (whole ? "--whole" : "the graph");
      EXPECT_EQ(renumbered.rows, own.rows) << (whole ? "--whole" : "the graph");
    }
    for (int node = 1; node <= c.node_count; ++node) {
      const Contents own = contents(picture(c.node_count, c.links, node));
      const Contents renumbered = contents(picture(c.node_count, other, number(node)));
      EXPECT_EQ(renumbered.layout, own.layout) << "--node " << node;
      EXPECT_EQ(renumbered.rows, own.rows) << "--node " << node;
    }
  }
}

TEST_F(DotReportTest, EveryPictureOfEachFamilyShowsOnlyItsLinksAndFits) {
  if (!graphviz_at_hand())
    GTEST_SKIP() << "needs Graphviz's dot on a POSIX host";
  for (const support::PictureFamily& family : support::picture_families())
    expect_true_pictures_within_bounds(family);
}

// Random graphs of every shape, numbered at random, two of each shape in
// each band of sizes; bench/pictures measures many more.
constexpr std::size_t random_graphs = 54;

TEST_F(DotReportTest, EveryPictureOfRandomGraphsShowsOnlyItsLinksAndFits) {
  if (!graphviz_at_hand())
    GTEST_SKIP() << "needs Graphviz's dot on a POSIX host";
  for (const support::PictureFamily& graph : support::random_picture_graphs(random_graphs, 33))
    expect_true_pictures_within_bounds(graph);
}

TEST_F(DotReportTest, TheWholeOptionGoesWithThePictureOfTheGraph) {
  if (!test::runs_processes)
    GTEST_SKIP() << test::skip_without_processes;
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

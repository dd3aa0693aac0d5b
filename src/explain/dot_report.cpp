// The graph as Graphviz DOT: the whole graph while it stays readable, the
// graph of its strongly connected components beyond that, or what proves one
// node's verdict and little else.
//
// Graphviz's `dot` draws in layers, which turns a long cycle or chain into a
// column and a star into a row. So the pictures of the graph, its components
// and a tree first estimate the layers that dot would make; when they would
// leave the picture much wider than high or the other way round, the shapes
// are pinned to places of our own (a grid that winds back and forth, rings
// around a root) and drawn with `neato`, which keeps pinned places and draws
// each link straight. A cycle is pinned to a circle or a grid by its length.
#include "explain/dot_report.h"
#include "explain/components.h"
#include "explain/picture_layout.h"
#include "explain/text_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

namespace funnels::explain {

namespace {

constexpr const char* funnel_fill = "#9ecae1";
constexpr const char* box_fill = "#eeeeee";
constexpr const char* red = "#d62728";

// The whole graph is drawn up to this size; beyond, one circle a node and an
// arrow a link cannot be told apart, and the components are drawn instead.
constexpr int whole_graph_nodes = 50;
constexpr std::size_t whole_graph_links = 150;

// A tree of at most this depth is drawn in rings around its root when dot's
// layers would not keep its shape; a deeper one is wound into a grid.
constexpr std::size_t ring_depth = 4;

// A cycle of up to this many nodes is drawn on a circle, some 12 inches
// across at most; a longer one is wound into a grid.
constexpr std::size_t circle_nodes = 40;

// A cycle of up to this many nodes is given whole in the legend.
constexpr std::size_t legend_cycle_nodes = 12;

// Pinned nodes are circles this wide, in inches: room for "200".
constexpr double node_size = 0.5;

// A box's size for its label, estimated generously in inches from
// Helvetica at 14 points, about 0.11 inch a character and 0.22 a line.
Size box_size(const std::string& label) {
  std::size_t lines = 1;
  std::size_t longest = 0;
  std::size_t length = 0;
  for (const char ch : label) {
    if (ch == '\n') {
      ++lines;
      length = 0;
    } else {
      longest = std::max(longest, ++length);
    }
  }
  // Graphviz makes a box at least 0.75 by 0.5 inches.
  return {std::max(0.75, 0.3 + 0.11 * static_cast<double>(longest)),
          std::max(0.5, 0.25 + 0.22 * static_cast<double>(lines))};
}

// Text for a DOT string, with quotes and backslashes escaped, so that no
// escape of DOT's own comes from the text; a line break becomes DOT's \n.
std::string dot_escaped(const std::string& text) {
  std::string out;
  for (const char ch : text) {
    if (ch == '\n') {
      out += "\\n";
      continue;
    }
    if (ch == '"' || ch == '\\')
      out += '\\';
    out += ch;
  }
  return out;
}

std::string quoted(const std::string& text) { return "\"" + dot_escaped(text) + "\""; }

// Node numbers as ranges, broken into lines of about `width` characters at
// the commas, so that a long list makes a box about as high as it is wide.
std::string wrapped_list(const std::vector<int>& nodes) {
  const std::string list = node_list(nodes);
  // A character is about half as wide as a line is high, so lines of
  // sqrt(2 * length) characters make a square.
  const auto width = std::max<std::size_t>(
      16, static_cast<std::size_t>(std::sqrt(2.0 * static_cast<double>(list.size()))));
  std::string text;
  std::size_t line = 0;
  for (std::size_t at = 0; at < list.size();) {
    std::size_t end = list.find(", ", at);
    end = end == std::string::npos ? list.size() : end + 2;
    if (line > 0 && line + (end - at) > width + 2) {
      text.back() = '\n'; // the space after the comma
      line = 0;
    }
    text.append(list, at, end - at);
    line += end - at;
    at = end;
  }
  return text;
}

// One picture as it is written: its shapes and links, each with its
// attributes, and the places of the shapes when they are pinned.
struct Picture {
  struct Shape {
    std::string id;
    std::vector<std::string> attributes;
    Size size{node_size, node_size};
  };
  struct Link {
    std::size_t from;
    std::size_t to;
    std::vector<std::string> attributes;
  };
  std::vector<Shape> shapes;
  std::vector<Link> links;
  std::vector<Point> places; // empty: dot places the shapes
  std::vector<std::string> legend;

  ShapeLinks shape_links() const {
    ShapeLinks pairs(links.size());
    std::transform(links.begin(), links.end(), pairs.begin(),
                   [](const Link& link) { return std::pair(link.from, link.to); });
    return pairs;
  }
};

std::string fixed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// A statement's attributes, " [a, b]", or nothing; then ";".
void end_statement(std::ostream& out, const std::vector<std::string>& attributes) {
  for (std::size_t i = 0; i < attributes.size(); ++i)
    out << (i == 0 ? " [" : ", ") << attributes[i];
  out << (attributes.empty() ? "" : "]") << ";\n";
}

// The legend's lines are broken at spaces to about this many characters, so
// that a small picture with a long legend is not a wide strip.
constexpr std::size_t legend_width = 40;

// The legend's lines: a line of words for each mark, broken at spaces into
// lines of about legend_width characters, a line that goes on indented.
std::vector<std::string> legend_lines(const std::vector<std::string>& marks) {
  std::vector<std::string> lines;
  for (const std::string& mark : marks) {
    lines.emplace_back();
    for (std::size_t at = 0; at < mark.size();) {
      std::size_t end = mark.find(' ', at);
      end = end == std::string::npos ? mark.size() : end;
      if (!lines.back().empty() && lines.back().size() + 1 + (end - at) > legend_width)
        lines.emplace_back("  ");
      else if (!lines.back().empty())
        lines.back() += ' ';
      lines.back().append(mark, at, end - at);
      at = end + 1;
    }
  }
  return lines;
}

// The legend's size, estimated as a box's is, from Helvetica at 12 points.
Size legend_size(const std::vector<std::string>& marks) {
  const std::vector<std::string> lines = legend_lines(marks);
  std::size_t longest = 0;
  for (const std::string& line : lines)
    longest = std::max(longest, line.size());
  return {0.09 * static_cast<double>(longest), 0.19 * static_cast<double>(lines.size())};
}

// The legend under the picture, each line set flush left (DOT's \l).
void write_legend(std::ostream& out, const std::vector<std::string>& marks) {
  std::string text;
  for (const std::string& line : legend_lines(marks))
    text += dot_escaped(line) + "\\l";
  out << "  graph [label=\"" << text << "\"];\n";
}

void write_picture(std::ostream& out, const Picture& picture) {
  const bool pinned = !picture.places.empty();
  if (pinned)
    out << "  graph [layout=neato, splines=false, outputorder=edgesfirst];\n"
        << "  node [fixedsize=true, width=" << fixed(node_size) << "];\n";
  write_legend(out, picture.legend);
  for (std::size_t i = 0; i < picture.shapes.size(); ++i) {
    const Picture::Shape& shape = picture.shapes[i];
    std::vector<std::string> attributes = shape.attributes;
    if (pinned && shape.size.width != node_size) {
      // A box's least size, which its label may still widen; its place was
      // chosen for this size.
      attributes.push_back("width=" + fixed(shape.size.width));
      attributes.push_back("height=" + fixed(shape.size.height));
    }
    if (pinned)
      attributes.push_back("pos=\"" + fixed(picture.places[i].x) + "," +
                           fixed(picture.places[i].y) + "!\"");
    out << "  " << shape.id;
    end_statement(out, attributes);
  }
  for (const Picture::Link& link : picture.links) {
    out << "  " << picture.shapes[link.from].id << " -> " << picture.shapes[link.to].id;
    end_statement(out, link.attributes);
  }
}

// Pins the shapes in a winding grid in their order, unless dot's layers keep
// the picture's shape.
void place_in_grid_unless_layers_do(Picture& picture) {
  std::vector<Size> sizes(picture.shapes.size());
  std::transform(picture.shapes.begin(), picture.shapes.end(), sizes.begin(),
                 [](const Picture::Shape& shape) { return shape.size; });
  if (!layers_keep_shape(sizes, picture.shape_links(), legend_size(picture.legend)))
    picture.places = snake_grid(sizes);
}

std::string filled(const char* color) {
  return std::string("style=filled, fillcolor=\"") + color + "\"";
}

// The whole graph: a circle a node, an arrow a distinct link, the funnel
// nodes filled. The nodes go in the order of their components, so that most
// links lead forward. dot draws it while it is small enough to read, with
// the count of a link that repeats; beyond that (with --whole) the nodes are
// pinned to a grid and the counts left out, since placing thousands of
// labels takes Graphviz far longer than drawing the links.
Picture whole_graph(const Report& report, const ComponentGraph& components, bool readable) {
  const Graph& graph = report.graph;
  Picture picture;
  std::vector<std::size_t> shape_of(static_cast<std::size_t>(graph.node_count) + 1);
  for (const std::vector<int>& members : components.members) {
    for (const int node : members) {
      shape_of[static_cast<std::size_t>(node)] = picture.shapes.size();
      Picture::Shape shape{std::to_string(node), {}};
      if (std::binary_search(report.funnels.begin(), report.funnels.end(), node))
        shape.attributes.push_back(filled(funnel_fill));
      picture.shapes.push_back(std::move(shape));
    }
  }
  std::map<std::pair<int, int>, int> counts;
  for (int from = 1; from <= graph.node_count; ++from) {
    for (const int to : graph.successors[static_cast<std::size_t>(from)])
      ++counts[{from, to}];
  }
  bool repeats = false;
  for (const auto& [link, count] : counts) {
    Picture::Link arrow{shape_of[static_cast<std::size_t>(link.first)],
                        shape_of[static_cast<std::size_t>(link.second)],
                        {}};
    repeats = repeats || count > 1;
    if (count > 1 && readable)
      arrow.attributes.push_back("label=\"x" + std::to_string(count) + "\"");
    picture.links.push_back(std::move(arrow));
  }
  picture.legend.push_back(report.funnels.empty()
                               ? "no funnel node"
                               : "filled: the funnel nodes " + node_list(report.funnels));
  if (repeats && readable)
    picture.legend.emplace_back("xK on an arrow: the file gives that link K times");
  else if (repeats)
    picture.legend.emplace_back("an arrow: a link, drawn once however often the file gives it");
  std::vector<Size> sizes(picture.shapes.size(), Size{node_size, node_size});
  if (!readable || !layers_keep_shape(sizes, picture.shape_links(), legend_size(picture.legend)))
    picture.places = snake_grid(sizes);
  return picture;
}

// The graph of the components: a box for each, an arrow for the links from
// one box to another unless a path through other boxes leads there too.
Picture component_picture(const Report& report, const ComponentGraph& components) {
  Picture picture;
  std::vector<bool> has_link_out(components.members.size(), false);
  for (const ComponentLink& link : components.kept)
    has_link_out[link.from] = true;
  const std::size_t sinks =
      static_cast<std::size_t>(std::count(has_link_out.begin(), has_link_out.end(), false));
  for (std::size_t c = 0; c < components.members.size(); ++c) {
    const std::vector<int>& members = components.members[c];
    const std::string label = wrapped_list(members);
    Picture::Shape shape{"c" + std::to_string(c + 1),
                         {"shape=box", "fixedsize=false", "label=" + quoted(label)},
                         box_size(label)};
    const bool holds_funnels =
        !report.funnels.empty() &&
        std::binary_search(members.begin(), members.end(), report.funnels.front());
    shape.attributes.push_back(holds_funnels ? filled(funnel_fill) : filled(box_fill));
    if (report.funnels.empty() && !has_link_out[c])
      shape.attributes.emplace_back("penwidth=2.5");
    picture.shapes.push_back(std::move(shape));
  }
  for (const ComponentLink& link : components.kept)
    picture.links.push_back({link.from, link.to, {"label=\"" + std::to_string(link.links) + "\""}});

  const Graph& graph = report.graph;
  picture.legend.push_back("a box: nodes that all reach one another; " +
                           plural(static_cast<std::size_t>(graph.node_count), "node", "nodes") +
                           " in " + plural(components.members.size(), "box", "boxes"));
  std::string arrows = "an arrow: the links from one box to another, with their number, where no"
                       " path through other boxes leads too";
  if (components.implied_links > 0)
    arrows += "; the " +
              plural(static_cast<std::size_t>(components.implied_links), "link", "links") +
              " that such paths imply are left out";
  picture.legend.push_back(arrows);
  if (!report.funnels.empty())
    picture.legend.push_back("filled: the box that every node reaches, with the funnel " +
                             std::string(report.funnels.size() == 1 ? "node " : "nodes ") +
                             node_list(report.funnels));
  else if (sinks > 1)
    picture.legend.push_back("no funnel node: no link leaves the " +
                             plural(sinks, "bold box", "bold boxes") +
                             ", so no node is reached from every node");
  else
    picture.legend.emplace_back("no funnel node: every node reaches the bold box, but for each of"
                                " its nodes a cycle avoids it");
  picture.legend.push_back("every node and link: funnels-explain --dot --whole");
  place_in_grid_unless_layers_do(picture);
  return picture;
}

std::string marked_node(int node) { return "node " + std::to_string(node) + " (bold)"; }

Picture::Shape marked_shape(int node) { return {std::to_string(node), {"penwidth=2.5"}}; }

// The cycle that avoids the node: on a circle around it, or wound into a
// grid when a circle of that many nodes would be mostly empty space.
Picture cycle_picture(const Verdict& verdict) {
  Picture picture;
  const std::size_t length = verdict.cycle.size() - 1;
  for (std::size_t i = 0; i < length; ++i)
    picture.shapes.push_back({std::to_string(verdict.cycle[i]), {}});
  for (std::size_t i = 0; i < length; ++i)
    picture.links.push_back({i, (i + 1) % length, {"color=\"" + std::string(red) + "\""}});
  picture.shapes.push_back(marked_shape(verdict.node));
  // A long cycle is named by its ends; the picture shows every node.
  std::string cycle = cycle_text(verdict.cycle);
  if (length > legend_cycle_nodes)
    cycle = std::to_string(verdict.cycle[0]) + " -> " + std::to_string(verdict.cycle[1]) +
            " -> ... -> " + std::to_string(verdict.cycle[length - 1]) + " -> " +
            std::to_string(verdict.cycle[0]) + " of " + std::to_string(length) + " nodes";
  picture.legend.push_back(marked_node(verdict.node) + " is not a funnel node: the cycle " + cycle +
                           " (red) avoids it");
  // Three nodes or fewer dot draws in a small triangle.
  if (length > 3 && length <= circle_nodes) {
    picture.places = circle(length, node_size);
    picture.places.push_back({0, 0});
  } else if (length > circle_nodes) {
    // The node comes last, beside the cycle's last node but not linked.
    picture.places = snake_grid(std::vector<Size>(length + 1, Size{node_size, node_size}));
  }
  return picture;
}

// The nodes that the unreached-from node reaches, as one box beside the node.
Picture reach_picture(const Verdict& verdict) {
  Picture picture;
  const std::string from = std::to_string(verdict.unreached_from);
  const std::string label = "the nodes that " + from + " reaches:\n" + wrapped_list(verdict.reach);
  picture.shapes.push_back(
      {"reach", {"shape=box", filled(box_fill), "label=" + quoted(label)}, box_size(label)});
  picture.shapes.push_back(marked_shape(verdict.node));
  picture.legend.push_back(marked_node(verdict.node) + " is not a funnel node: node " + from +
                           " has no path to it");
  picture.legend.push_back("the box: every node that " + from +
                           " reaches, itself among them; no link leads out of it");
  return picture;
}

// The tree of next steps into a funnel node: an arrow from each node to the
// next node on its way there. The nodes go in breadth-first order from the
// funnel node, so that a node's depth is its layer.
Picture tree_picture(const Verdict& verdict) {
  const std::size_t count = verdict.next_toward.size();
  std::vector<std::vector<int>> earlier(count + 1); // the nodes whose next step is a node
  for (std::size_t i = 0; i < count; ++i) {
    if (verdict.next_toward[i] != 0)
      earlier[static_cast<std::size_t>(verdict.next_toward[i])].push_back(static_cast<int>(i) + 1);
  }
  Picture picture;
  std::vector<std::size_t> shape_of(count + 1);
  std::vector<std::size_t> parent;
  std::vector<std::size_t> depth;
  std::vector<int> order{verdict.node};
  for (std::size_t at = 0; at < order.size(); ++at) {
    const int node = order[at];
    shape_of[static_cast<std::size_t>(node)] = at;
    picture.shapes.push_back(node == verdict.node ? marked_shape(node)
                                                  : Picture::Shape{std::to_string(node), {}});
    const int next = verdict.next_toward[static_cast<std::size_t>(node) - 1];
    parent.push_back(next == 0 ? at : shape_of[static_cast<std::size_t>(next)]);
    depth.push_back(next == 0 ? 0 : depth[parent.back()] + 1);
    const std::vector<int>& before = earlier[static_cast<std::size_t>(node)];
    order.insert(order.end(), before.begin(), before.end());
  }
  for (std::size_t shape = 1; shape < order.size(); ++shape)
    picture.links.push_back({shape, parent[shape], {}});
  const std::string node = std::to_string(verdict.node);
  picture.legend.push_back(marked_node(verdict.node) +
                           " is a funnel node: every node reaches it, each arrow a link to the"
                           " next node on the way to " +
                           node);
  picture.legend.push_back("without " + node + " the graph has no cycle: funnels-explain --node " +
                           node + " gives an order in which every link leads forward");

  std::vector<Size> sizes(count, Size{node_size, node_size});
  if (layers_keep_shape(sizes, picture.shape_links(), legend_size(picture.legend)))
    return picture;
  if (*std::max_element(depth.begin(), depth.end()) <= ring_depth) {
    picture.places = rings(parent, 0, node_size);
    return picture;
  }
  // Deeper trees are wound into a grid in depth-first order, which puts
  // each node's first predecessor next to it.
  std::vector<std::size_t> preorder;
  std::vector<std::size_t> stack{0};
  while (!stack.empty()) {
    const std::size_t shape = stack.back();
    stack.pop_back();
    preorder.push_back(shape);
    const int at = order[shape];
    const std::vector<int>& before = earlier[static_cast<std::size_t>(at)];
    for (auto it = before.rbegin(); it != before.rend(); ++it)
      stack.push_back(shape_of[static_cast<std::size_t>(*it)]);
  }
  const std::vector<Point> grid = snake_grid(sizes);
  picture.places.resize(count);
  for (std::size_t i = 0; i < preorder.size(); ++i)
    picture.places[preorder[i]] = grid[i];
  return picture;
}

Picture certificate_picture(const Verdict& verdict) {
  switch (verdict.kind) {
  case VerdictKind::funnel:
    return tree_picture(verdict);
  case VerdictKind::unreached:
    return reach_picture(verdict);
  case VerdictKind::cycle:
    break;
  }
  return cycle_picture(verdict);
}

std::size_t distinct_links(const Graph& graph) {
  std::size_t count = 0;
  for (int from = 1; from <= graph.node_count; ++from) {
    std::vector<int> to = graph.successors[static_cast<std::size_t>(from)];
    std::sort(to.begin(), to.end());
    count += static_cast<std::size_t>(std::unique(to.begin(), to.end()) - to.begin());
  }
  return count;
}

} // namespace

void write_dot(std::ostream& out, const Report& report, int marked, bool whole) {
  out << "digraph funnels {\n"
      << "  graph [labelloc=b, fontname=\"Helvetica\", fontsize=12];\n"
      << "  node [shape=circle, fontname=\"Helvetica\"];\n"
      << "  edge [fontname=\"Helvetica\", fontsize=10];\n";
  if (report.reading.failure) {
    write_legend(out, {"funnels writes no result", findings_legend(report.reading)});
    out << "}\n";
    return;
  }
  const Graph& graph = report.graph;
  Picture picture;
  if (marked >= 1 && marked <= graph.node_count) {
    picture = certificate_picture(report.verdicts[static_cast<std::size_t>(marked) - 1]);
  } else {
    const ComponentGraph components = component_graph(graph);
    const bool readable =
        graph.node_count <= whole_graph_nodes && distinct_links(graph) <= whole_graph_links;
    picture = whole || readable ? whole_graph(report, components, readable)
                                : component_picture(report, components);
  }
  if (std::string findings = findings_legend(report.reading); !findings.empty())
    picture.legend.push_back(std::move(findings));
  write_picture(out, picture);
  out << "}\n";
}

} // namespace funnels::explain

// The graph as Graphviz DOT: the whole graph while it stays readable, the
// graph of its strongly connected components beyond that, or what proves one
// node's verdict and little else.
//
// A picture must show no link that the file does not have: no line may run
// through a node between its ends, where it would seem to end at that node.
// Graphviz's `dot` routes each link around the shapes in its way, so it
// draws every picture whose layers keep it about as wide as it is high. The
// rest get a layout for their shape: a path (a chain, a cycle, a path of
// next steps) is wound into rows that dot lays out, still routing every
// other link; a tree is drawn by `twopi` in rings around its centre, where
// each straight link runs between two rings; a short cycle is pinned to a
// circle; anything else is wound into rows along walks that take in every
// shape, one after another. Shapes that link alike, such as the leaves of a
// star, are drawn as one box, so that a fan of links takes one arrow. Only
// --whole beyond whole_graph_links is pinned to a grid with straight lines:
// there every node is filled and drawn over the lines, so that no line
// strikes a label.
#include "explain/pictures/dot_report.h"
#include "explain/pictures/components.h"
#include "explain/pictures/picture_layout.h"
#include "explain/report/text_report.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <iterator>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace funnels::explain {

namespace {

constexpr const char* funnel_fill = "#9ecae1";
constexpr const char* box_fill = "#eeeeee";
constexpr const char* red = "#d62728";

// A cycle of up to this many nodes is drawn on a circle, some 12 inches
// across at most; a longer one is wound into rows.
constexpr std::size_t circle_nodes = 40;

// The estimated aspect up to which dot's layers draw a picture. dot also
// spreads a layer to untangle its links, which the estimate leaves out: on
// random graphs of 50 to 200 nodes it drew pictures up to 1.8 times as wide
// as estimated, so 2.2 keeps the drawn picture within the 4 to 1 that a
// picture is allowed. A tree's layers need no untangling, so they are drawn
// up to nearer that.
constexpr double layers_aspect_for_any = 2.2;
constexpr double layers_aspect_for_trees = 3.5;

// Graphviz draws a larger picture smaller, to at most this many inches a
// side: 1,997 pixels at its 96 dots an inch, so that no picture is more than
// 4 million pixels. Only a few of the largest pictures are scaled; the
// layouts keep the rest within it.
constexpr double largest_side = 20.8;

// A picture in rings is at most this wide, in inches: some 1,870 pixels at
// Graphviz's 96 dots an inch, so that with its legend under it the picture
// stays within 4 million pixels.
constexpr double largest_rings = 19.5;

// A fan, a centre with leaves or short branches all round it, up to this
// many rings out, is still drawn in rings up to scaled_rings wide where
// dot's layers would not keep its shape, and Graphviz draws it smaller, to
// largest_side: at half size at the least, labels at 7 points. A deeper
// tree is wound into rows instead: twopi lays its long branches straight
// across the rings, where a link may pass a node of the next branch.
constexpr std::size_t fan_rings = 2;
constexpr double scaled_rings = 2 * largest_rings;

// Shapes that link alike are drawn as one box from this many on; a few side
// by side read as easily as one box.
constexpr std::size_t least_alike = 5;

// A cycle of up to this many nodes is given whole in the legend.
constexpr std::size_t legend_cycle_nodes = 12;

// Nodes are circles this wide, in inches: room for "200" at 14 points.
constexpr double node_size = 0.45;

// A box's size for its label, estimated generously in inches from
// Helvetica at 14 points, about 0.11 inch a character and 0.22 a line, with
// Graphviz's margin around it, as the box's attributes set it.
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
  return {0.15 + 0.11 * static_cast<double>(longest), 0.08 + 0.22 * static_cast<double>(lines)};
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

// The label attribute of a shape or a link.
std::string label_attribute(const std::string& text) { return "label=" + quoted(text); }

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

// How a picture's shapes are laid out; see the file's head.
enum class Layout {
  layers, // dot's layers
  rows,   // dot's layers, the shapes of `path` wound into rows
  radial, // twopi's rings around `root`
  circle, // pinned to `places`, each link straight
  grid,   // pinned to `places`, the nodes drawn over the lines
};

// One picture as it is written: its shapes and links, each with its
// attributes, and how the shapes are laid out.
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
  Layout layout = Layout::layers;
  std::vector<std::size_t> path; // rows: the shapes wound into rows, in order
  std::size_t row_length = 0;    // rows: the shapes of the path in a row
  std::size_t root = 0;          // radial: the shape at the centre
  std::vector<Point> places;     // circle, grid
  std::vector<std::string> legend;

  ShapeLinks shape_links() const {
    ShapeLinks pairs(links.size());
    std::transform(links.begin(), links.end(), pairs.begin(),
                   [](const Link& link) { return std::pair(link.from, link.to); });
    return pairs;
  }

  std::vector<Size> sizes() const {
    std::vector<Size> all(shapes.size());
    std::transform(shapes.begin(), shapes.end(), all.begin(),
                   [](const Shape& shape) { return shape.size; });
    return all;
  }

  // The most that each shape takes in any direction: a circle its width, a
  // box (every shape sized for its label) its diagonal.
  std::vector<double> across() const {
    std::vector<double> each;
    for (const Shape& shape : shapes) {
      const bool round = shape.size.width == node_size && shape.size.height == node_size;
      each.push_back(round ? node_size : std::hypot(shape.size.width, shape.size.height));
    }
    return each;
  }

  Size largest() const {
    Size most{0, 0};
    for (const Shape& shape : shapes)
      most = {std::max(most.width, shape.size.width), std::max(most.height, shape.size.height)};
    return most;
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

// A link's attributes as the DOT gives them. A loop, a link from a shape to
// itself, is drawn without a head: dot puts its end where the arrows that
// come round to the shape's side end, and two heads there read as one
// arrow given twice; a loop can only mean a link from the shape to itself.
std::vector<std::string> drawn_attributes(const Picture::Link& link) {
  std::vector<std::string> attributes = link.attributes;
  if (link.from == link.to)
    attributes.emplace_back("arrowhead=none");
  return attributes;
}

// How the legend names what stands for a link: a loop is drawn without a
// head, so where there is one the legend names it beside the arrows.
std::string link_marks(const Picture& picture) {
  const bool loop = std::any_of(picture.links.begin(), picture.links.end(),
                                [](const Picture::Link& link) { return link.from == link.to; });
  return loop ? "an arrow or a loop" : "an arrow";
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

// The width of a legend's character and the height of its line, in inches,
// of Helvetica at 12 points.
constexpr double legend_character = 0.09;
constexpr double legend_line = 0.19;

// The legend's size, estimated as a box's is.
Size legend_size(const std::vector<std::string>& marks) {
  const std::vector<std::string> lines = legend_lines(marks);
  std::size_t longest = 0;
  for (const std::string& line : lines)
    longest = std::max(longest, line.size());
  return {legend_character * static_cast<double>(longest),
          legend_line * static_cast<double>(lines.size())};
}

// The legend's size as the choice of a layout takes it: a legend of more
// than one line as wide as its lines are broken at. Its lines name nodes by
// number, and how wide the widest is would otherwise choose another layout
// for the same graph numbered otherwise.
Size chosen_legend_size(const std::vector<std::string>& marks) {
  Size size = legend_size(marks);
  if (legend_lines(marks).size() > 1)
    size.width = std::max(size.width, legend_character * static_cast<double>(legend_width));
  return size;
}

// The legend under the picture, each line set flush left (DOT's \l).
void write_legend(std::ostream& out, const std::vector<std::string>& marks) {
  std::string text;
  for (const std::string& line : legend_lines(marks))
    text += dot_escaped(line) + "\\l";
  out << "  graph [label=\"" << text << "\"];\n";
}

// The graph's own attributes for the layout.
void write_layout(std::ostream& out, const Picture& picture) {
  switch (picture.layout) {
  case Layout::layers:
  case Layout::rows:
    return;
  case Layout::radial: {
    out << "  graph [layout=twopi, root=" << picture.shapes[picture.root].id << ", ranksep=\"";
    const Rings rings =
        rings_around(picture.shapes.size(), picture.shape_links(), picture.root, picture.across());
    for (std::size_t ring = 0; ring < rings.gaps.size(); ++ring)
      out << (ring == 0 ? "" : ":") << fixed(rings.gaps[ring]);
    out << "\"];\n";
    return;
  }
  case Layout::circle:
    out << "  graph [layout=neato, splines=false];\n";
    return;
  case Layout::grid:
    out << "  graph [layout=neato, splines=false, outputorder=edgesfirst];\n";
    return;
  }
}

// The rows of a wound path: row r holds the path's shapes from r * length
// on, and runs left to right when r is even, right to left when it is odd.
bool runs_left(std::size_t place, std::size_t length) { return (place / length) % 2 == 1; }

// The tail and the head of a step from place `at` of a wound path to the
// next, as dot keeps the rows: within a row dot puts a link's tail to the
// left of its head, and between two rows its tail above.
std::pair<std::size_t, std::size_t> path_step(const Picture& picture, std::size_t at,
                                              std::size_t length) {
  const bool same_row = at / length == (at + 1) / length;
  if (same_row && runs_left(at, length))
    return {picture.path[at + 1], picture.path[at]};
  return {picture.path[at], picture.path[at + 1]};
}

// A link between the shapes at places `at` and at + 1 of a wound path, as
// its step; where the link runs the other way, its arrow is drawn at the
// tail's end (dir=back).
void write_path_link(std::ostream& out, const Picture& picture, const Picture::Link& link,
                     std::size_t at, std::size_t length) {
  const auto [tail, head] = path_step(picture, at, length);
  std::vector<std::string> attributes = link.attributes;
  if (link.from != tail)
    attributes.emplace_back("dir=back");
  out << "  " << picture.shapes[tail].id << " -> " << picture.shapes[head].id;
  end_statement(out, attributes);
}

// The shapes given, in their order, in rows of `length`, each one of dot's
// ranks; `held`: each row above the next by a link that is not drawn, where
// no link of the picture holds them so.
void write_ranks(std::ostream& out, const Picture& picture, const std::vector<std::size_t>& shapes,
                 std::size_t length, bool held) {
  for (std::size_t first = 0; first < shapes.size(); first += length) {
    out << "  {rank=same;";
    for (std::size_t at = first; at < std::min(shapes.size(), first + length); ++at)
      out << " " << picture.shapes[shapes[at]].id << ";";
    out << "}\n";
    if (held && first + length < shapes.size())
      out << "  " << picture.shapes[shapes[first]].id << " -> "
          << picture.shapes[shapes[first + length]].id << " [style=invis];\n";
  }
}

// Where each shape stands on a wound path, path.size() for a shape off it,
// and which links are the path's steps: the first link between a shape of
// the path and the next.
struct Steps {
  std::vector<std::size_t> place;
  std::vector<bool> is_step; // for each link
  std::vector<bool> stepped; // for each place: a link steps from it to the next
};

Steps path_steps(const Picture& picture) {
  const std::vector<std::size_t>& path = picture.path;
  Steps steps{std::vector<std::size_t>(picture.shapes.size(), path.size()),
              std::vector<bool>(picture.links.size(), false),
              std::vector<bool>(path.size(), false)};
  for (std::size_t at = 0; at < path.size(); ++at)
    steps.place[path[at]] = at;
  for (std::size_t i = 0; i < picture.links.size(); ++i) {
    const std::size_t from = steps.place[picture.links[i].from];
    const std::size_t to = steps.place[picture.links[i].to];
    const std::size_t at = std::min(from, to);
    if (at + 1 < path.size() && std::max(from, to) == at + 1 && !steps.stepped[at]) {
      steps.stepped[at] = true;
      steps.is_step[i] = true;
    }
  }
  return steps;
}

bool counted(const Picture::Link& link) {
  return std::any_of(link.attributes.begin(), link.attributes.end(),
                     [](const std::string& attribute) { return attribute.starts_with("label="); });
}

// Whether rows of `length` keep every link with a count that is not a step
// out of a row of its own and apart from every other such link. Graphviz
// 2.43 loses such a link between two shapes of one row ("lost edge"), or
// fails, as it did on 12 random nodes whose rows held 11 -> 2 twice beside
// 2 -> 11; and it sets the counts of such links where it likes between the
// rows that they pass, so that two that pass the same gap between two rows
// came out on one another (11 random nodes, 5 -> 3 and 6 -> 5 twice each;
// 9 -> 3 and 11 -> 10 twice each, a row apart): one such link a gap.
bool keeps_counts_off_rows(const Picture& picture, const Steps& steps, std::size_t length) {
  // crossed[g]: a counted link crosses the gap below row g.
  std::vector<bool> crossed(picture.path.size() / length + 1, false);
  for (std::size_t i = 0; i < picture.links.size(); ++i) {
    const std::size_t from = steps.place[picture.links[i].from];
    const std::size_t to = steps.place[picture.links[i].to];
    if (steps.is_step[i] || !counted(picture.links[i]) || std::max(from, to) == picture.path.size())
      continue;
    const std::size_t top = std::min(from, to) / length;
    const std::size_t bottom = std::max(from, to) / length;
    if (top == bottom)
      return false;
    for (std::size_t gap = top; gap < bottom; ++gap) {
      if (crossed[gap])
        return false;
      crossed[gap] = true;
    }
  }
  return true;
}

// Winds the shapes into rows along `path`, or along the path started
// further on, where rows keep every count off them: of the length nearest
// to that of a square, from about 0.7 to 1.4 times it (rows within 2 : 1 of
// a square), started as early as may be. Where the path is started further
// on, its last shape and its first are joined as any other two shapes of
// the path are. Where no such rows keep the counts, the picture stays as it
// is.
bool wind(Picture& picture, const std::vector<std::size_t>& path) {
  const std::size_t square = row_length(path.size(), picture.largest());
  for (std::size_t off = 0; 10 * off <= 4 * square; ++off) {
    for (const std::size_t length : {square - off, square + off}) {
      if (length < 1 || length > path.size())
        continue;
      for (std::size_t start = 0; start < length; ++start) {
        picture.path = path;
        std::rotate(picture.path.begin(), picture.path.begin() + static_cast<std::ptrdiff_t>(start),
                    picture.path.end());
        if (keeps_counts_off_rows(picture, path_steps(picture), length)) {
          picture.layout = Layout::rows;
          picture.row_length = length;
          return true;
        }
      }
    }
  }
  picture.path.clear();
  return false;
}

void write_rows(std::ostream& out, const Picture& picture) {
  const std::vector<std::size_t>& path = picture.path;
  const std::size_t length = picture.row_length;
  assert(length > 0 && "a wound path is given its rows' length");
  write_ranks(out, picture, path, length, false);
  const Steps steps = path_steps(picture);
  // The path's steps hold the rows; every other link between two shapes of
  // the path leaves the ranks alone, so that dot keeps the rows and routes
  // it. A link to a shape off the path ranks that shape beside its row,
  // without pulling the row out of line.
  for (std::size_t i = 0; i < picture.links.size(); ++i) {
    const Picture::Link& link = picture.links[i];
    const std::size_t at = std::min(steps.place[link.from], steps.place[link.to]);
    if (steps.is_step[i]) {
      write_path_link(out, picture, link, at, length);
      continue;
    }
    std::vector<std::string> attributes = drawn_attributes(link);
    attributes.emplace_back(std::max(steps.place[link.from], steps.place[link.to]) < path.size()
                                ? "constraint=false"
                                : "weight=0");
    out << "  " << picture.shapes[link.from].id << " -> " << picture.shapes[link.to].id;
    end_statement(out, attributes);
  }
  // Where the path goes on from one walk to the next, no link joins the two
  // shapes: a link that is not drawn keeps them in the order of the rows.
  for (std::size_t at = 0; at + 1 < path.size(); ++at) {
    if (steps.stepped[at])
      continue;
    const auto [tail, head] = path_step(picture, at, length);
    out << "  " << picture.shapes[tail].id << " -> " << picture.shapes[head].id
        << " [style=invis];\n";
  }
}

// Shapes that link alike, to the same shapes in and out (none, for shapes
// without a link), would all stand in one of dot's layers, a row as long as
// there are of them; from least_alike on they are wound into rows of their
// own instead, one above the next by a link that is not drawn. Their links
// still lead to the shapes they link, which dot routes past the rows.
std::vector<std::vector<std::size_t>> alike_groups(const Picture& picture) {
  using Ends = std::pair<std::vector<std::size_t>, std::vector<std::size_t>>;
  std::vector<Ends> ends(picture.shapes.size());
  for (const Picture::Link& link : picture.links) {
    ends[link.from].second.push_back(link.to);
    ends[link.to].first.push_back(link.from);
  }
  std::map<Ends, std::vector<std::size_t>> alike;
  for (std::size_t shape = 0; shape < ends.size(); ++shape) {
    std::sort(ends[shape].first.begin(), ends[shape].first.end());
    std::sort(ends[shape].second.begin(), ends[shape].second.end());
    alike[ends[shape]].push_back(shape);
  }
  std::vector<std::vector<std::size_t>> groups;
  for (auto& [links, group] : alike) {
    if (group.size() >= least_alike)
      groups.push_back(std::move(group));
  }
  return groups;
}

void write_alike_blocks(std::ostream& out, const Picture& picture) {
  for (const std::vector<std::size_t>& group : alike_groups(picture))
    write_ranks(out, picture, group, row_length(group.size(), picture.largest()), true);
}

// The shapes and the links in the order the DOT gives them: for dot's layers,
// the order that follows from how they link, which is the order dot's search
// breaks the cycles in; for the other layouts, the shapes' own.
struct Written {
  std::vector<std::size_t> shapes;
  std::vector<std::size_t> links;
};

Written written_order(const Picture& picture) {
  Written order{std::vector<std::size_t>(picture.shapes.size()),
                std::vector<std::size_t>(picture.links.size())};
  if (picture.layout != Layout::layers) {
    std::iota(order.shapes.begin(), order.shapes.end(), std::size_t{0});
    std::iota(order.links.begin(), order.links.end(), std::size_t{0});
    return order;
  }
  const ShapeLinks links = picture.shape_links();
  order.shapes = linked_order(picture.shapes.size(), links);
  order.links = links_in_linked_order(links, order.shapes);
  return order;
}

void write_picture(std::ostream& out, const Picture& picture) {
  const bool pinned = !picture.places.empty();
  write_layout(out, picture);
  write_legend(out, picture.legend);
  const Written order = written_order(picture);
  for (const std::size_t i : order.shapes) {
    const Picture::Shape& shape = picture.shapes[i];
    std::vector<std::string> attributes = shape.attributes;
    if (pinned)
      attributes.push_back("pos=\"" + fixed(picture.places[i].x) + "," +
                           fixed(picture.places[i].y) + "!\"");
    out << "  " << shape.id;
    end_statement(out, attributes);
  }
  if (picture.layout == Layout::rows) {
    write_rows(out, picture);
    return;
  }
  for (const std::size_t i : order.links) {
    const Picture::Link& link = picture.links[i];
    out << "  " << picture.shapes[link.from].id << " -> " << picture.shapes[link.to].id;
    end_statement(out, drawn_attributes(link));
  }
  if (picture.layout == Layout::layers)
    write_alike_blocks(out, picture);
}

// Winds the first `count` shapes into rows, in their order.
void wind_in_order(Picture& picture, std::size_t count) {
  std::vector<std::size_t> path(count);
  std::iota(path.begin(), path.end(), std::size_t{0});
  [[maybe_unused]] const bool wound = wind(picture, path);
  assert(wound && "rows in order keep the counts of a picture without counts");
}

// Chooses dot's layers, the alike shapes wound into rows, where they keep
// the picture's shape; else rows for a path that the links make through
// every shape; for a tree, rings around `root` when one is given, around the
// tree's centre otherwise, unless they would be wider than largest_rings,
// and then the layers where they keep a tree's shape. Anything else is
// wound into rows along walks that cover every shape, which keep any shape.
void choose_layout(Picture& picture, std::optional<std::size_t> root = std::nullopt) {
  const ShapeLinks links = picture.shape_links();
  const std::size_t count = picture.shapes.size();
  const double layers = layers_aspect(picture.sizes(), links, chosen_legend_size(picture.legend));
  if (layers <= layers_aspect_for_any)
    return;
  std::vector<std::size_t> walk = longest_walk(count, links);
  if (walk.size() == count) {
    wind(picture, walk);
    return;
  }
  if (std::optional<std::vector<std::size_t>> path = longest_tree_path(count, links)) {
    const std::size_t centre = root.value_or((*path)[(path->size() - 1) / 2]);
    const Rings rings = rings_around(count, links, centre, picture.across());
    const bool scaled = layers > layers_aspect_for_trees && rings.gaps.size() <= fan_rings &&
                        rings.width <= scaled_rings && rings.aspect <= layers_aspect_for_any;
    if (rings.width <= largest_rings || scaled) {
      picture.layout = Layout::radial;
      picture.root = centre;
      return;
    }
    if (layers <= layers_aspect_for_trees)
      return;
  }
  wind(picture, walk_cover(count, links, std::move(walk)));
}

std::string filled(const char* color, const char* style = "filled") {
  return std::string("style=\"") + style + "\", fillcolor=\"" + color + "\"";
}

std::string funnel_nodes(const std::vector<int>& funnels) {
  return std::string(funnels.size() == 1 ? "the funnel node " : "the funnel nodes ") +
         node_list(funnels);
}

// How many nodes and links a picture's graph has: its distinct links, the
// links as the file gives them where repeats or links into nodes above N
// make those more, and how many of them lead above N and are left out.
std::string graph_size(const Report& report) {
  const Graph& graph = report.graph;
  const auto given = static_cast<std::size_t>(report.reading.links_stored);
  const std::size_t above_n = given - graph.links_as_written;
  std::string text = plural(static_cast<std::size_t>(graph.node_count), "node", "nodes") + ", " +
                     plural(graph.distinct_links, "distinct link", "distinct links");
  if (given != graph.distinct_links)
    text += " (" + std::to_string(given) + " as the file gives them";
  if (above_n > 0)
    text += "; " + plural(above_n, "link into a node above N", "links into nodes above N") +
            " left out";
  if (given != graph.distinct_links)
    text += ")";
  return text;
}

// The components that no kept link leaves: the sinks of the component graph.
std::vector<std::size_t> sink_components(const ComponentGraph& components) {
  std::vector<bool> has_link_out(components.members.size(), false);
  for (const ComponentLink& link : components.kept)
    has_link_out[link.from] = true;
  std::vector<std::size_t> sinks;
  for (std::size_t c = 0; c < has_link_out.size(); ++c) {
    if (!has_link_out[c])
      sinks.push_back(c);
  }
  return sinks;
}

// Nodes as a sentence names them: "node 5", "the nodes 1-3, 7".
std::string nodes_named(const std::vector<int>& nodes) {
  return nodes.size() == 1 ? "node " + std::to_string(nodes.front())
                           : "the nodes " + node_list(nodes);
}

// The sinks of the component graph named, a few of them and how many more.
constexpr std::size_t sinks_named = 3;

// Why no node is a funnel node, told from the components: more than one
// that no link leaves, or one that every node reaches but that a cycle
// avoids each node of.
std::string no_funnel_reason(const ComponentGraph& components) {
  const std::vector<std::size_t> sinks = sink_components(components);
  if (sinks.empty())
    return "no funnel node: the graph has no nodes";
  if (sinks.size() == 1)
    return "no funnel node: every node reaches " + nodes_named(components.members[sinks.front()]) +
           ", but for each of them a cycle avoids it";
  std::string reason = "no funnel node: no node is reached from every node, since no link leaves " +
                       nodes_named(components.members[sinks[0]]);
  for (std::size_t i = 1; i < std::min(sinks.size(), sinks_named); ++i)
    reason += ", nor " + nodes_named(components.members[sinks[i]]);
  if (sinks.size() > sinks_named)
    reason += ", nor " + plural(sinks.size() - sinks_named, "more such group", "more such groups");
  return reason;
}

// The whole graph: a circle a node, an arrow a distinct link, the funnel
// nodes filled. The nodes go in the order of their components, so that most
// links lead forward, and a chain or a cycle follows its order. While it is
// small enough to read, an arrow is given the count of a link that repeats
// and the layout is chosen for its shape; beyond that (with --whole) every
// node is filled and pinned to a grid, and the counts left out, since placing
// thousands of labels takes Graphviz far longer than drawing the links.
Picture whole_graph(const Report& report, const ComponentGraph& components, bool readable) {
  const Graph& graph = report.graph;
  Picture picture;
  std::vector<std::size_t> shape_of(static_cast<std::size_t>(graph.node_count) + 1);
  for (const std::vector<int>& members : components.members) {
    for (const int node : members) {
      shape_of[static_cast<std::size_t>(node)] = picture.shapes.size();
      Picture::Shape shape{std::to_string(node), {}};
      if (std::binary_search(report.reading.funnels.begin(), report.reading.funnels.end(), node))
        shape.attributes.push_back(filled(funnel_fill));
      else if (!readable)
        shape.attributes.push_back(filled(box_fill));
      picture.shapes.push_back(std::move(shape));
    }
  }
  for (std::size_t from = 1; from < graph.successors.size(); ++from) {
    for (std::size_t i = 0; i < graph.successors[from].size(); ++i) {
      const int times = graph.times[from][i];
      Picture::Link arrow{
          shape_of[from], shape_of[static_cast<std::size_t>(graph.successors[from][i])], {}};
      if (times > 1 && readable)
        arrow.attributes.push_back(label_attribute("x" + std::to_string(times)));
      picture.links.push_back(std::move(arrow));
    }
  }
  picture.legend.push_back(graph_size(report));
  if (report.reading.funnels.empty())
    picture.legend.push_back(no_funnel_reason(components));
  else
    picture.legend.push_back((readable ? "filled: " : "filled blue: ") +
                             funnel_nodes(report.reading.funnels));
  // Some link repeats when the file gives more links than there are distinct ones.
  const bool repeats = graph.links_as_written != graph.distinct_links;
  if (repeats && readable)
    picture.legend.push_back("xK on " + link_marks(picture) + ": the file gives that link K times");
  else if (repeats)
    picture.legend.push_back(link_marks(picture) +
                             ": a link, drawn once however often the file gives it");
  // Up to whole_graph_nodes, a circle that keeps every straight line clear
  // of the nodes it does not link is small enough to draw; beyond, the grid.
  if (!readable && graph.node_count <= whole_graph_nodes) {
    picture.legend.push_back("with more than " + std::to_string(whole_graph_links) +
                             " distinct links, the nodes stand on a circle, far enough apart"
                             " that no line passes a node it does not link");
    picture.layout = Layout::circle;
    picture.places = clear_circle(picture.shapes.size(), node_size);
    return picture;
  }
  if (!readable) {
    picture.legend.push_back("every node filled: with more than " +
                             std::to_string(whole_graph_links) +
                             " distinct links, lines pass beneath the nodes they do not link");
    picture.layout = Layout::grid;
    picture.places = snake_grid(picture.sizes());
    return picture;
  }
  choose_layout(picture);
  return picture;
}

// The attributes of a box with the label given.
std::vector<std::string> box_attributes(const std::string& label) {
  return {"shape=box",  "fixedsize=false",      "width=0.3",
          "height=0.3", "margin=\"0.06,0.03\"", label_attribute(label)};
}

// A shape of the component picture: a component, or the one-node components
// that have the same kept links in and out, drawn as one box.
struct ComponentShape {
  std::vector<int> nodes;
  std::vector<std::size_t> components;
};

// The components of one node that link alike, least_alike or more, grouped
// into one shape each, at the place of the first of them; every other
// component a shape of its own.
std::vector<ComponentShape> component_shapes(const ComponentGraph& components) {
  const std::size_t count = components.members.size();
  std::vector<std::vector<std::size_t>> in(count);
  std::vector<std::vector<std::size_t>> out(count);
  for (const ComponentLink& link : components.kept) {
    out[link.from].push_back(link.to);
    in[link.to].push_back(link.from);
  }
  std::map<std::pair<std::vector<std::size_t>, std::vector<std::size_t>>, std::vector<std::size_t>>
      alike;
  for (std::size_t c = 0; c < count; ++c) {
    if (components.members[c].size() == 1)
      alike[{in[c], out[c]}].push_back(c);
  }
  std::vector<std::size_t> group_of(count, count); // count: a shape of its own
  for (const auto& [links, group] : alike) {
    if (group.size() < least_alike)
      continue;
    for (const std::size_t c : group)
      group_of[c] = group.front();
  }
  std::vector<ComponentShape> shapes;
  std::vector<std::size_t> shape_of(count);
  for (std::size_t c = 0; c < count; ++c) {
    if (group_of[c] != count && group_of[c] != c) {
      ComponentShape& group = shapes[shape_of[group_of[c]]];
      group.nodes.push_back(components.members[c].front());
      group.components.push_back(c);
      continue;
    }
    shape_of[c] = shapes.size();
    shapes.push_back({components.members[c], {c}});
  }
  for (ComponentShape& shape : shapes)
    std::sort(shape.nodes.begin(), shape.nodes.end());
  return shapes;
}

// The graph of the components: a box for each, an arrow for the links from
// one box to another unless a path through other boxes leads there too.
Picture component_picture(const Report& report, const ComponentGraph& components) {
  const std::vector<ComponentShape> shapes = component_shapes(components);
  std::vector<std::size_t> shape_of(components.members.size());
  for (std::size_t s = 0; s < shapes.size(); ++s) {
    for (const std::size_t c : shapes[s].components)
      shape_of[c] = s;
  }
  const std::vector<std::size_t> sinks = sink_components(components);
  Picture picture;
  bool grouped = false;
  std::size_t circles = 0;
  std::optional<std::size_t> funnel_box; // the centre of rings, when there is one
  for (std::size_t s = 0; s < shapes.size(); ++s) {
    const ComponentShape& members = shapes[s];
    const std::string label = wrapped_list(members.nodes);
    // A node on no cycle is a circle, as in the picture of the whole graph:
    // as narrow as it is high, so that rings of many of them stay small.
    const bool alone = members.nodes.size() == 1;
    Picture::Shape shape{"c" + std::to_string(s + 1), {label_attribute(label)}};
    if (!alone)
      shape = {shape.id, box_attributes(label), box_size(label)};
    circles += alone ? 1 : 0;
    const bool holds_funnels = !report.reading.funnels.empty() &&
                               std::binary_search(members.nodes.begin(), members.nodes.end(),
                                                  report.reading.funnels.front());
    if (holds_funnels)
      funnel_box = s;
    const bool group = members.components.size() > 1;
    shape.attributes.push_back(
        filled(holds_funnels ? funnel_fill : box_fill, group ? "filled,dashed" : "filled"));
    grouped = grouped || group;
    const bool sink =
        std::find(sinks.begin(), sinks.end(), members.components.front()) != sinks.end();
    if (report.reading.funnels.empty() && sink)
      shape.attributes.emplace_back("penwidth=2.5");
    picture.shapes.push_back(std::move(shape));
  }
  // The kept links of the components of a group are one arrow, which stands
  // for all their links.
  std::map<std::pair<std::size_t, std::size_t>, int> arrows;
  for (const ComponentLink& link : components.kept)
    arrows[{shape_of[link.from], shape_of[link.to]}] += link.links;
  for (const auto& [ends, links] : arrows) {
    Picture::Link arrow{ends.first, ends.second, {}};
    if (links > 1)
      arrow.attributes.push_back(label_attribute(std::to_string(links)));
    picture.links.push_back(std::move(arrow));
  }

  picture.legend.push_back(graph_size(report));
  const std::size_t boxes = shapes.size() - circles;
  std::string shape_kinds;
  if (boxes > 0)
    shape_kinds = "a box: nodes that all reach one another";
  if (circles > 0)
    shape_kinds += std::string(boxes > 0 ? "; " : "") + "a circle: a node on no cycle";
  picture.legend.push_back(shape_kinds + "; " + plural(boxes, "box", "boxes") + " and " +
                           plural(circles, "circle", "circles") + " in all");
  // What the arrows join and what is bold or filled, as the picture has them.
  const std::string one = boxes == 0 ? "circle" : circles == 0 ? "box" : "box or circle";
  const std::string many = boxes == 0 ? "circles" : circles == 0 ? "boxes" : "boxes and circles";
  if (grouped)
    picture.legend.emplace_back("a dashed box: nodes on no cycle that have the same arrows in and"
                                " out, drawn as one box");
  std::string arrows_text = "an arrow: the distinct links from one " + one +
                            " to another, where no path through others leads too; their number"
                            " where above 1";
  if (components.implied_links > 0)
    arrows_text += "; the " +
                   plural(static_cast<std::size_t>(components.implied_links), "distinct link",
                          "distinct links") +
                   " that such paths imply are left out";
  picture.legend.push_back(arrows_text);
  if (!report.reading.funnels.empty())
    picture.legend.push_back("filled blue: the " + one + " that every node reaches, with " +
                             funnel_nodes(report.reading.funnels));
  else if (sinks.size() > 1)
    picture.legend.push_back("no funnel node: no link leaves " +
                             std::string(sinks.size() == components.members.size()
                                             ? "any"
                                             : std::to_string(sinks.size())) +
                             " of the " + many + " (bold), so no node is reached from every node");
  else
    picture.legend.push_back("no funnel node: every node reaches the bold " + one +
                             ", but for each of its nodes a cycle avoids it");
  picture.legend.push_back("every node and link: funnels-explain --dot --whole");
  choose_layout(picture, funnel_box);
  return picture;
}

// The colours of the cycles that a picture of a strongly connected graph
// draws, taken in turn: red first, as in a certificate.
constexpr const char* cycle_colours[] = {red,       "#1f77b4", "#2ca02c",
                                         "#ff7f0e", "#9467bd", "#8c564b"};

// A strongly connected graph beyond the whole picture's limits would be one
// box; what tells why it has the funnel nodes it has is a few of its cycles
// instead: each node that is not a funnel node is off one of them, which
// avoids it, and the funnel nodes are on all of them. The cycles are the
// verdicts' own, taken for the first node that the cycles so far all pass
// through, until only the funnel nodes are on every one.
Picture cycles_picture(const Report& report) {
  const Graph& graph = report.graph;
  const std::vector<int>& funnels = report.reading.funnels;
  std::vector<bool> on_all(static_cast<std::size_t>(graph.node_count) + 1, true);
  on_all[0] = false;
  std::vector<const std::vector<int>*> cycles;
  for (int node = 1; node <= graph.node_count; ++node) {
    if (!on_all[static_cast<std::size_t>(node)] ||
        std::binary_search(funnels.begin(), funnels.end(), node))
      continue;
    const Verdict& verdict = report.verdicts[static_cast<std::size_t>(node) - 1];
    assert(verdict.kind == VerdictKind::cycle &&
           "in a strongly connected graph every node is reached");
    std::vector<bool> on_cycle(on_all.size(), false);
    for (const int member : verdict.cycle)
      on_cycle[static_cast<std::size_t>(member)] = true;
    for (std::size_t v = 1; v < on_all.size(); ++v)
      on_all[v] = on_all[v] && on_cycle[v];
    cycles.push_back(&verdict.cycle);
  }
  Picture picture;
  std::vector<std::size_t> shape_of(on_all.size(), on_all.size()); // on_all.size(): not drawn
  std::set<std::pair<std::size_t, std::size_t>> drawn;
  for (std::size_t c = 0; c < cycles.size(); ++c) {
    const std::vector<int>& cycle = *cycles[c];
    const std::string colour =
        "color=\"" + std::string(cycle_colours[c % std::size(cycle_colours)]) + "\"";
    for (std::size_t i = 0; i + 1 < cycle.size(); ++i) {
      std::size_t ends[2] = {0, 0};
      for (std::size_t end = 0; end < 2; ++end) {
        const auto node = static_cast<std::size_t>(cycle[i + end]);
        if (shape_of[node] == on_all.size()) {
          shape_of[node] = picture.shapes.size();
          Picture::Shape shape{std::to_string(node), {}};
          if (std::binary_search(funnels.begin(), funnels.end(), static_cast<int>(node)))
            shape.attributes.push_back(filled(funnel_fill));
          picture.shapes.push_back(std::move(shape));
        }
        ends[end] = shape_of[node];
      }
      if (drawn.insert({ends[0], ends[1]}).second)
        picture.links.push_back({ends[0], ends[1], {colour}});
    }
  }
  picture.legend.push_back(graph_size(report));
  const bool one = cycles.size() == 1;
  picture.legend.push_back("all " + std::to_string(graph.node_count) +
                           " nodes reach one another: " +
                           (one ? std::string("the cycle drawn tells")
                                : "the " + std::to_string(cycles.size()) + " cycles drawn tell") +
                           " which are funnel nodes");
  const std::string off =
      one ? std::string("off the cycle, which avoids it")
          : "off one of the " + std::to_string(cycles.size()) + " cycles" +
                (cycles.size() <= std::size(cycle_colours) ? ", one colour each"
                                                           : ", in colours by turns") +
                ", which avoids it";
  if (funnels.empty())
    picture.legend.push_back("no funnel node: each node is " + off);
  else
    picture.legend.push_back("filled: " + funnel_nodes(funnels) + ", on every cycle; each other" +
                             " node is " + off);
  picture.legend.push_back(link_marks(picture) + ": a link of the file on a cycle, drawn once");
  picture.legend.push_back("every node and link: funnels-explain --dot --whole");
  choose_layout(picture);
  return picture;
}

std::string marked_node(int node) { return "node " + std::to_string(node) + " (bold)"; }

Picture::Shape marked_shape(int node) { return {std::to_string(node), {"penwidth=2.5"}}; }

// The cycle that avoids the node: on a circle around it, or wound into rows
// when a circle of that many nodes would be mostly empty space.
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
    picture.layout = Layout::circle;
    picture.places = circle(length, node_size);
    picture.places.push_back({0, 0});
  } else if (length > circle_nodes) {
    wind_in_order(picture, length);
  }
  return picture;
}

// The nodes that the unreached-from node reaches, as one box beside the node.
Picture reach_picture(const Verdict& verdict) {
  Picture picture;
  const std::string from = std::to_string(verdict.unreached_from);
  const std::string label = "the nodes that " + from + " reaches:\n" + wrapped_list(verdict.reach);
  std::vector<std::string> attributes = box_attributes(label);
  attributes.push_back(filled(box_fill));
  picture.shapes.push_back({"reach", attributes, box_size(label)});
  picture.shapes.push_back(marked_shape(verdict.node));
  picture.legend.push_back(marked_node(verdict.node) + " is not a funnel node: node " + from +
                           " has no path to it");
  // A node reaches itself; when that is all, the box holds it alone.
  picture.legend.push_back(verdict.reach.size() == 1
                               ? "the box: node " + from + ", which links to no other node"
                               : "the box: every node that " + from +
                                     " reaches, itself among them; no link leads out of it");
  return picture;
}

// The tree of next steps into a funnel node: an arrow from each node to the
// next node on its way there. The nodes go in breadth-first order from the
// funnel node, so that a path of steps follows its order; the nodes that
// no node steps to and that step to the same node, least_alike or more, are
// one box.
Picture tree_picture(const Verdict& verdict) {
  const std::vector<int>& next_toward = verdict.next_toward;
  std::vector<std::vector<int>> earlier(next_toward.size()); // the nodes whose next step is a node
  for (std::size_t from = 1; from < next_toward.size(); ++from) {
    if (next_toward[from] != 0)
      earlier[static_cast<std::size_t>(next_toward[from])].push_back(static_cast<int>(from));
  }
  Picture picture;
  std::vector<std::size_t> shape_of(next_toward.size());
  std::vector<int> order{verdict.node};
  picture.shapes.push_back({std::to_string(verdict.node), {filled(funnel_fill)}});
  bool grouped = false;
  for (std::size_t at = 0; at < order.size(); ++at) {
    const int node = order[at];
    const std::size_t shape = shape_of[static_cast<std::size_t>(node)];
    const std::vector<int>& steps_in = earlier[static_cast<std::size_t>(node)];
    const auto is_leaf = [&earlier](int before) {
      return earlier[static_cast<std::size_t>(before)].empty();
    };
    std::vector<int> leaves;
    std::copy_if(steps_in.begin(), steps_in.end(), std::back_inserter(leaves), is_leaf);
    const bool group = leaves.size() >= least_alike;
    for (const int before : steps_in) {
      if (group && is_leaf(before))
        continue;
      shape_of[static_cast<std::size_t>(before)] = picture.shapes.size();
      picture.shapes.push_back({std::to_string(before), {}});
      picture.links.push_back({picture.shapes.size() - 1, shape, {}});
      order.push_back(before);
    }
    if (group) {
      const std::string label = wrapped_list(leaves);
      std::vector<std::string> attributes = box_attributes(label);
      attributes.push_back("style=dashed");
      picture.shapes.push_back({"s" + std::to_string(node), attributes, box_size(label)});
      picture.links.push_back(
          {picture.shapes.size() - 1, shape, {label_attribute(std::to_string(leaves.size()))}});
      grouped = true;
    }
  }
  const std::string node = std::to_string(verdict.node);
  picture.legend.push_back("node " + node +
                           " (filled) is a funnel node: every node reaches it, each arrow a link to"
                           " the next node on the way to " +
                           node);
  if (grouped)
    picture.legend.emplace_back("a dashed box: nodes that each link to the node its arrow leads"
                                " to, their number on the arrow; no node's way passes through"
                                " them");
  picture.legend.push_back("without " + node + " the graph has no cycle: funnels-explain --node " +
                           node + " gives an order in which every link leads forward");
  choose_layout(picture, 0);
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

} // namespace

void write_dot(std::ostream& out, const Report& report, int marked, bool whole) {
  out << "digraph funnels {\n"
      << "  graph [size=\"" << fixed(largest_side) << "," << fixed(largest_side)
      << "\", labelloc=b, fontname=\"Helvetica\", fontsize=12, nodesep=" << fixed(dot_node_gap)
      << ", ranksep=" << fixed(dot_layer_gap) << "];\n"
      << "  node [shape=circle, fixedsize=true, width=" << fixed(node_size)
      << ", fontname=\"Helvetica\"];\n"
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
    const bool few_links = graph.distinct_links <= whole_graph_links;
    if (whole || (few_links && graph.node_count <= whole_graph_nodes))
      picture = whole_graph(report, components, few_links);
    else if (components.members.size() == 1 &&
             report.reading.funnels.size() < static_cast<std::size_t>(graph.node_count))
      picture = cycles_picture(report);
    else
      picture = component_picture(report, components);
  }
  if (std::string findings = findings_legend(report.reading); !findings.empty())
    picture.legend.push_back(std::move(findings));
  write_picture(out, picture);
  out << "}\n";
}

} // namespace funnels::explain

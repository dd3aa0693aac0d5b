// The geometry of a picture as Graphviz lays it out.
//
// `dot -Tplain` gives each node's centre, width, height and shape, and each
// link as the control points of a B-spline, in cubic Bezier pieces: points
// 0-3, 3-6, and so on. A piece is no longer than the polygon of its control
// points, so samples sample_step apart along that length are closer than
// that along the curve: too close for a line to cross a node's corner
// between two of them unseen. A sample inside a node other than the link's
// ends, by more than a hair, counts the link as drawn through it. Ellipses and
// circles are tested as ellipses, every other shape as its box.
//
// Two shapes overlap when a point of the border of one lies inside the other
// by more than that hair, or the centre of one does (a shape wholly inside a
// larger one). A link's label is a box of the size that its text takes at
// the pictures' 10 points, at the place that the plain output gives it.
//
// Graphviz continues a long line of plain output, inside a quoted label,
// with a backslash at its end; such lines are joined before they are read.
#include "picture_geometry.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace funnels::support {

namespace {

// Graphviz pads a drawn picture by 4 points on each side.
constexpr double pad_inches = 8.0 / 72.0;

// A sample within this distance of a node's border, in inches (a point),
// still counts as outside: a line may touch a border where dot rounds it.
constexpr double border_slack = 1.0 / 72.0;

// The greatest distance between two samples of a link, in inches.
constexpr double sample_step = 0.01;

// Points taken around a shape's border when it is tested against another:
// a gap between them is under a tenth of a circle node's width.
constexpr int border_samples = 96;

// A link label's text at 10 points of Helvetica: a digit or an x is about
// 0.55 of the size wide, and a line the size high, in inches.
constexpr double label_character_width = 0.55 * 10.0 / 72.0;
constexpr double label_height = 10.0 / 72.0;

struct Node {
  double x;
  double y;
  double width;
  double height;
  bool round;
};

struct Point {
  double x;
  double y;
};

// The words of a line of plain output; a word in double quotes may hold
// spaces and backslash escapes.
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  for (std::size_t at = 0; at < line.size();) {
    if (line[at] == ' ') {
      ++at;
      continue;
    }
    std::string word;
    if (line[at] == '"') {
      for (++at; at < line.size() && line[at] != '"'; ++at) {
        if (line[at] == '\\' && at + 1 < line.size())
          ++at;
        word += line[at];
      }
      ++at;
    } else {
      const std::size_t end = std::min(line.find(' ', at), line.size());
      word = line.substr(at, end - at);
      at = end;
    }
    out.push_back(std::move(word));
  }
  return out;
}

double number(const std::vector<std::string>& fields, std::size_t at) {
  if (at >= fields.size())
    throw std::runtime_error("a line of plain output cut short");
  return std::stod(fields[at]);
}

bool inside(const Node& node, Point p) {
  const double rx = node.width / 2 - border_slack;
  const double ry = node.height / 2 - border_slack;
  const double dx = (p.x - node.x) / rx;
  const double dy = (p.y - node.y) / ry;
  if (node.round)
    return dx * dx + dy * dy < 1;
  return dx > -1 && dx < 1 && dy > -1 && dy < 1;
}

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Points on the border of a shape, evenly round an ellipse or a box.
std::vector<Point> border(const Node& node) {
  std::vector<Point> out;
  const double rx = node.width / 2;
  const double ry = node.height / 2;
  for (int i = 0; i < border_samples; ++i) {
    const double turn = static_cast<double>(i) / border_samples;
    if (node.round) {
      const double angle = 2 * std::numbers::pi * turn;
      out.push_back({node.x + rx * std::cos(angle), node.y + ry * std::sin(angle)});
      continue;
    }
    // A quarter of the samples on each side, counterclockwise from the
    // lower left corner.
    const int side = 4 * i / border_samples;
    const double along = 4 * turn - side;
    const double x = side == 0 ? -1 + 2 * along : side == 1 ? 1 : side == 2 ? 1 - 2 * along : -1;
    const double y = side == 0 ? -1 : side == 1 ? -1 + 2 * along : side == 2 ? 1 : 1 - 2 * along;
    out.push_back({node.x + rx * x, node.y + ry * y});
  }
  return out;
}

bool overlap(const Node& a, const Node& b) {
  if (std::abs(a.x - b.x) >= (a.width + b.width) / 2 ||
      std::abs(a.y - b.y) >= (a.height + b.height) / 2)
    return false;
  const auto any_inside = [](const Node& shape, const Node& other) {
    const std::vector<Point> points = border(shape);
    return inside(other, {shape.x, shape.y}) ||
           std::any_of(points.begin(), points.end(),
                       [&other](Point p) { return inside(other, p); });
  };
  return any_inside(a, b) || any_inside(b, a);
}

// The lines of plain output, each continued line joined to the next.
std::vector<std::string> joined_lines(std::string_view plain) {
  std::vector<std::string> out;
  std::istringstream lines{std::string(plain)};
  std::string pending;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\\') {
      line.pop_back();
      pending += line;
      continue;
    }
    out.push_back(pending + line);
    pending.clear();
  }
  if (!pending.empty())
    out.push_back(pending);
  return out;
}

// The points of each cubic Bezier piece, at most sample_step apart.
std::vector<Point> sampled(const std::vector<Point>& controls) {
  std::vector<Point> out;
  for (std::size_t piece = 0; piece + 3 < controls.size(); piece += 3) {
    const Point* c = &controls[piece];
    const double length = distance(c[0], c[1]) + distance(c[1], c[2]) + distance(c[2], c[3]);
    const int steps = 1 + static_cast<int>(length / sample_step);
    for (int step = 0; step <= steps; ++step) {
      const double t = static_cast<double>(step) / steps;
      const double u = 1 - t;
      const double a = u * u * u;
      const double b = 3 * u * u * t;
      const double d = 3 * u * t * t;
      const double e = t * t * t;
      out.push_back({a * c[0].x + b * c[1].x + d * c[2].x + e * c[3].x,
                     a * c[0].y + b * c[1].y + d * c[2].y + e * c[3].y});
    }
  }
  return out;
}

} // namespace

double PictureGeometry::pixels() const {
  return width * pixels_per_inch * height * pixels_per_inch;
}

double PictureGeometry::aspect() const { return std::max(width, height) / std::min(width, height); }

PictureGeometry picture_geometry(std::string_view plain) {
  PictureGeometry geometry;
  std::map<std::string, Node> nodes;
  struct Drawn {
    std::string tail;
    std::string head;
    std::vector<Point> controls;
  };
  std::vector<Drawn> links;
  struct Label {
    std::string text;
    std::string link;
    Node box;
  };
  std::vector<Label> labels;
  bool stopped = false;
  for (const std::string& line : joined_lines(plain)) {
    const std::vector<std::string> fields = words(line);
    if (fields.empty())
      continue;
    if (fields[0] == "graph") {
      // The layout's size, which a drawing scales by the first number.
      const double scale = number(fields, 1);
      geometry.width = scale * number(fields, 2) + pad_inches;
      geometry.height = scale * number(fields, 3) + pad_inches;
    } else if (fields[0] == "node") {
      if (fields.size() < 9)
        throw std::runtime_error("a node line cut short: " + line);
      const std::string& shape = fields[8];
      nodes[fields[1]] = {number(fields, 2), number(fields, 3), number(fields, 4),
                          number(fields, 5), shape == "circle" || shape == "ellipse"};
    } else if (fields[0] == "edge") {
      if (fields.size() < 4)
        throw std::runtime_error("an edge line cut short: " + line);
      // A link that only holds shapes in place is not drawn; its style is
      // the last word but one.
      if (fields[fields.size() - 2] == "invis")
        continue;
      Drawn link{fields[1], fields[2], {}};
      const auto count = static_cast<std::size_t>(number(fields, 3));
      for (std::size_t i = 0; i < count; ++i)
        link.controls.push_back({number(fields, 4 + 2 * i), number(fields, 5 + 2 * i)});
      // A label, its place, then the style and colour; or those two alone.
      const std::size_t after = 4 + 2 * count;
      if (fields.size() >= after + 5) {
        const std::string& text = fields[after];
        labels.push_back(
            {text,
             link.tail + " -> " + link.head,
             {number(fields, after + 1), number(fields, after + 2),
              label_character_width * static_cast<double>(text.size()), label_height, false}});
      }
      links.push_back(std::move(link));
    } else if (fields[0] == "stop") {
      stopped = true;
    }
  }
  if (!stopped)
    throw std::runtime_error("plain output without its stop line");
  geometry.links = links.size();
  for (const Drawn& link : links) {
    const std::vector<Point> points = sampled(link.controls);
    for (const auto& [name, node] : nodes) {
      if (name == link.tail || name == link.head)
        continue;
      const Node& other = node;
      if (std::any_of(points.begin(), points.end(),
                      [&other](Point p) { return inside(other, p); })) {
        geometry.through.push_back(link.tail + " -> " + link.head + " through " + name);
        break;
      }
    }
  }
  for (auto a = nodes.begin(); a != nodes.end(); ++a) {
    for (auto b = std::next(a); b != nodes.end(); ++b) {
      if (overlap(a->second, b->second))
        geometry.overlaps.push_back(a->first + " over " + b->first);
    }
  }
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const std::string name = "label " + labels[i].text + " of " + labels[i].link;
    for (const auto& [node_name, node] : nodes) {
      if (!overlap(labels[i].box, node))
        continue;
      std::string over = name + " over ";
      over += node_name;
      geometry.overlaps.push_back(std::move(over));
    }
    for (std::size_t j = i + 1; j < labels.size(); ++j) {
      if (overlap(labels[i].box, labels[j].box))
        geometry.overlaps.push_back(name + " over label " + labels[j].text + " of " +
                                    labels[j].link);
    }
  }
  return geometry;
}

} // namespace funnels::support

// The geometry of a picture as Graphviz lays it out.
//
// `dot -Tplain` gives each node's centre, width, height and shape, and each
// link as the control points of a B-spline, in cubic Bezier pieces: points
// 0-3, 3-6, and so on. A piece is no longer than the polygon of its control
// points, so samples sample_step apart along that length are closer than
// that along the curve: too close for a line to cross a node's corner
// between two of them unseen. A sample inside a node other than the link's
// ends, by more than a hair, counts the link as drawn through it. Ellipses and circles are tested
// as ellipses, every other shape as its box.
#include "picture_geometry.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>

namespace funnels::support {

namespace {

// Graphviz pads a drawn picture by 4 points on each side.
constexpr double pad_inches = 8.0 / 72.0;

// A sample within this distance of a node's border, in inches (a point),
// still counts as outside: a line may touch a border where dot rounds it.
constexpr double border_slack = 1.0 / 72.0;

// The greatest distance between two samples of a link, in inches.
constexpr double sample_step = 0.01;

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
  std::istringstream lines{std::string(plain)};
  bool stopped = false;
  for (std::string line; std::getline(lines, line);) {
    const std::vector<std::string> fields = words(line);
    if (fields.empty())
      continue;
    if (fields[0] == "graph") {
      geometry.width = number(fields, 2) + pad_inches;
      geometry.height = number(fields, 3) + pad_inches;
    } else if (fields[0] == "node") {
      if (fields.size() < 9)
        throw std::runtime_error("a node line cut short: " + line);
      const std::string& shape = fields[8];
      nodes[fields[1]] = {number(fields, 2), number(fields, 3), number(fields, 4),
                          number(fields, 5), shape == "circle" || shape == "ellipse"};
    } else if (fields[0] == "edge") {
      Drawn link{fields.at(1), fields.at(2), {}};
      const auto count = static_cast<std::size_t>(number(fields, 3));
      for (std::size_t i = 0; i < count; ++i)
        link.controls.push_back({number(fields, 4 + 2 * i), number(fields, 5 + 2 * i)});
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
  return geometry;
}

} // namespace funnels::support

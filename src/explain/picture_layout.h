// Where the shapes of a picture go: whether Graphviz's layered layout keeps
// a picture about as wide as it is high, and the places to pin the shapes to
// when it does not.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace funnels::explain {

// Sizes and places in inches, Graphviz's unit for them; y grows upward.
struct Size {
  double width;
  double height;
};

struct Point {
  double x;
  double y;
};

// Links between shapes 0 to count - 1, by index.
using ShapeLinks = std::vector<std::pair<std::size_t, std::size_t>>;

// True when the layered layout of `dot` keeps the picture within the aspect
// it is allowed, estimated from the layers of a longest-path ranking: shapes
// ranked after every shape that links to them, links that lead back in index
// order taken as reversed, as dot breaks cycles; the legend goes under them.
bool layers_keep_shape(const std::vector<Size>& sizes, const ShapeLinks& links, Size legend);

// Places in rows that run left to right and right to left by turns, the
// shapes in their given order, with as many columns as make the picture
// about square; each column as wide as its widest shape, each row as high as
// its highest.
std::vector<Point> snake_grid(const std::vector<Size>& sizes);

// Places for `count` shapes of the given size evenly on a circle around the
// origin, the first on top, clockwise.
std::vector<Point> circle(std::size_t count, double shape_size);

// Places for a tree around its root at the origin: the shapes of each depth
// on rings of their own, further out than those of the depth before, in the
// order of their parents.
std::vector<Point> rings(const std::vector<std::size_t>& parent, std::size_t root,
                         double shape_size);

} // namespace funnels::explain

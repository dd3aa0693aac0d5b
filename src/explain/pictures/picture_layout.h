// Where the shapes of a picture go: which of Graphviz's layouts suits a
// picture's shape, and the sizes and places that those layouts are given.
#pragma once

#include <cstddef>
#include <optional>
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

// dot's gaps between shapes of a layer and between layers, as the pictures
// set them: less than dot's own, which leave most of a large picture white.
constexpr double dot_node_gap = 0.15;
constexpr double dot_layer_gap = 0.35;

// The shapes in an order that follows from how they link, not from their
// numbers; shapes of one kind keep their numbers' order, which only shapes
// that link alike all the way out share.
std::vector<std::size_t> linked_order(std::size_t count, const ShapeLinks& links);

// The indices of the links, ordered by the place of their tails in `order`,
// a linked order, then by that of their heads; links between the same two
// shapes keep their order.
std::vector<std::size_t> links_in_linked_order(const ShapeLinks& links,
                                               const std::vector<std::size_t>& order);

// The estimated aspect of dot's layered layout, its longer side over its
// shorter, from the layers of a longest-path ranking: shapes ranked after
// every shape that links to them, the links that dot turns round to break
// the cycles turned round as dot does; the legend goes under them.
double layers_aspect(const std::vector<Size>& sizes, const ShapeLinks& links, Size legend);

// A long path that visits shapes once, each linked with the next one way or
// the other, found by following the links, so that it can be wound into
// rows: every shape where the walk finds such a path, none for no shapes.
std::vector<std::size_t> longest_walk(std::size_t count, const ShapeLinks& links);

// Every shape once, as walks one after another: `longest`, the longest walk
// as longest_walk finds it, then the longest walk through the shapes that it
// left, and so on, so that shapes that no one path visits are wound into
// rows all the same, beside their neighbours where a walk can take them.
std::vector<std::size_t> walk_cover(std::size_t count, const ShapeLinks& links,
                                    std::vector<std::size_t> longest);

// The number of shapes a row holds when `count` shapes of at most the given
// size are wound into rows, so that the rows make about a square.
std::size_t row_length(std::size_t count, Size largest);

// A longest path of the tree that the links make when their directions are
// left out, shape by shape; its middle shape is the tree's centre, the shape
// whose farthest shape is nearest. None when the links do not make one tree
// over all the shapes (a link from a shape to itself aside).
std::optional<std::vector<std::size_t>> longest_tree_path(std::size_t count,
                                                          const ShapeLinks& links);

// A radial layout around `root`: the shapes at each distance from it on a
// ring of their own, each ring far enough out that its shapes have room side
// by side; the radius of the first ring and the gap to each next one, and
// the width that they make. `across`: for each shape, the most that it
// takes in any direction, its width for a circle, its diagonal for a box,
// which stands across a ring at any angle.
struct Rings {
  std::vector<double> gaps;
  double width = 0;
  // The longer side over the shorter of the box round the shapes placed as
  // twopi places them, at the worst of a few turns of the whole, since the
  // turn that twopi gives it is its own: a chain from the root is a line
  // whatever the width of its rings.
  double aspect = 1;
};

Rings rings_around(std::size_t count, const ShapeLinks& links, std::size_t root,
                   const std::vector<double>& across);

// Places in rows that run left to right and right to left by turns, the
// shapes in their given order, with as many columns as make the picture
// about square; each column as wide as its widest shape, each row as high as
// its highest.
std::vector<Point> snake_grid(const std::vector<Size>& sizes);

// Places for `count` shapes of the given size evenly on a circle around the
// origin, the first on top, clockwise.
std::vector<Point> circle(std::size_t count, double shape_size);

// Places on a circle as `circle` gives them, on one large enough that a
// straight line between any two of them passes clear of every other shape.
std::vector<Point> clear_circle(std::size_t count, double shape_size);

} // namespace funnels::explain

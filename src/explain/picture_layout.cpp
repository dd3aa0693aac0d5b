// Where the shapes of a picture go.
#include "explain/picture_layout.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>
#include <numeric>
#include <utility>

namespace funnels::explain {

namespace {

// dot's own gaps between shapes of a layer and between layers, its defaults.
constexpr double dot_node_gap = 0.25;
constexpr double dot_layer_gap = 0.5;
// The room a link takes in a layer that it passes through: dot's gap.
constexpr double dot_link_room = dot_node_gap;

// The estimated aspect that dot's layout may take. dot also spreads a layer
// to untangle its links, which the estimate leaves out: on random graphs of
// 50 to 200 nodes it drew pictures up to 1.8 times as wide as estimated, so
// 2.2 keeps the drawn picture within the 4 to 1 that a picture is allowed.
constexpr double max_estimated_aspect = 2.2;

// The gap between pinned shapes: room for an arrowhead and a count.
constexpr double pinned_gap = 0.45;

double aspect(double width, double height) {
  return std::max(width, height) / std::max(std::min(width, height), 1e-9);
}

} // namespace

bool layers_keep_shape(const std::vector<Size>& sizes, const ShapeLinks& links, Size legend) {
  const std::size_t count = sizes.size();
  std::vector<std::vector<std::size_t>> forward(count);
  for (const auto& [from, to] : links) {
    if (from != to)
      forward[std::min(from, to)].push_back(std::max(from, to));
  }
  std::vector<std::size_t> layer(count, 0);
  std::size_t layers = 0;
  for (std::size_t shape = 0; shape < count; ++shape) {
    for (const std::size_t later : forward[shape])
      layer[later] = std::max(layer[later], layer[shape] + 1);
    layers = std::max(layers, layer[shape] + 1);
  }
  std::vector<double> width(layers, -dot_node_gap);
  std::vector<double> height(layers, 0.0);
  for (std::size_t shape = 0; shape < count; ++shape) {
    width[layer[shape]] += sizes[shape].width + dot_node_gap;
    height[layer[shape]] = std::max(height[layer[shape]], sizes[shape].height);
  }
  // dot runs a link across the layers between its ends through a point in
  // each of them, which takes room in that layer as a narrow shape would.
  for (std::size_t shape = 0; shape < count; ++shape) {
    for (const std::size_t later : forward[shape]) {
      for (std::size_t between = layer[shape] + 1; between < layer[later]; ++between)
        width[between] += dot_link_room;
    }
  }
  const double total_height =
      std::accumulate(height.begin(), height.end(), legend.height,
                      [](double sum, double h) { return sum + h + dot_layer_gap; });
  double total_width = legend.width;
  for (const double w : width)
    total_width = std::max(total_width, w);
  return aspect(total_width, total_height) <= max_estimated_aspect;
}

namespace {

// The column of the shape at `index` in a snake grid of `columns` columns.
std::size_t snake_column(std::size_t index, std::size_t columns) {
  const std::size_t row = index / columns;
  const std::size_t column = index % columns;
  return row % 2 == 0 ? column : columns - 1 - column;
}

struct Grid {
  std::vector<double> column_width;
  std::vector<double> row_height;
  double width = 0;
  double height = 0;
};

Grid grid_of(const std::vector<Size>& sizes, std::size_t columns) {
  Grid grid;
  grid.column_width.assign(columns, 0.0);
  grid.row_height.assign((sizes.size() + columns - 1) / columns, 0.0);
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    double& width = grid.column_width[snake_column(i, columns)];
    double& height = grid.row_height[i / columns];
    width = std::max(width, sizes[i].width);
    height = std::max(height, sizes[i].height);
  }
  for (const double w : grid.column_width)
    grid.width += w + pinned_gap;
  for (const double h : grid.row_height)
    grid.height += h + pinned_gap;
  return grid;
}

} // namespace

std::vector<Point> snake_grid(const std::vector<Size>& sizes) {
  if (sizes.empty())
    return {};
  std::size_t best = 1;
  Grid grid = grid_of(sizes, best);
  for (std::size_t columns = 2; columns <= sizes.size(); ++columns) {
    Grid candidate = grid_of(sizes, columns);
    if (aspect(candidate.width, candidate.height) < aspect(grid.width, grid.height)) {
      best = columns;
      grid = std::move(candidate);
    }
  }
  std::vector<double> left(best, 0.0);
  for (std::size_t column = 1; column < best; ++column)
    left[column] = left[column - 1] + grid.column_width[column - 1] + pinned_gap;
  std::vector<double> top(grid.row_height.size(), 0.0);
  for (std::size_t row = 1; row < top.size(); ++row)
    top[row] = top[row - 1] + grid.row_height[row - 1] + pinned_gap;
  std::vector<Point> places;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const std::size_t column = snake_column(i, best);
    const std::size_t row = i / best;
    places.push_back(
        {left[column] + grid.column_width[column] / 2, -(top[row] + grid.row_height[row] / 2)});
  }
  return places;
}

std::vector<Point> circle(std::size_t count, double shape_size) {
  const double radius = std::max(
      shape_size, static_cast<double>(count) * (shape_size + pinned_gap) / (2 * std::numbers::pi));
  std::vector<Point> places;
  for (std::size_t i = 0; i < count; ++i) {
    const double angle = std::numbers::pi / 2 -
                         2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(count);
    places.push_back({radius * std::cos(angle), radius * std::sin(angle)});
  }
  return places;
}

std::vector<Point> rings(const std::vector<std::size_t>& parent, std::size_t root,
                         double shape_size) {
  const std::size_t count = parent.size();
  std::vector<std::vector<std::size_t>> children(count);
  for (std::size_t shape = 0; shape < count; ++shape) {
    if (shape != root)
      children[parent[shape]].push_back(shape);
  }
  // A breadth-first walk from the root meets each ring's shapes in the order
  // of their parents.
  std::vector<std::vector<std::size_t>> ring{{root}};
  while (true) {
    std::vector<std::size_t> next;
    for (const std::size_t shape : ring.back())
      next.insert(next.end(), children[shape].begin(), children[shape].end());
    if (next.empty())
      break;
    ring.push_back(std::move(next));
  }
  // A ring holds as many shapes as its circumference has room for; a depth
  // with more shapes goes on as many rings further out as it needs.
  std::vector<Point> places(count, Point{0, 0});
  const double step = shape_size + pinned_gap;
  double radius = 0;
  std::size_t rings_drawn = 0;
  [[maybe_unused]] std::size_t placed = 1;
  for (std::size_t depth = 1; depth < ring.size(); ++depth) {
    const std::vector<std::size_t>& shapes = ring[depth];
    for (std::size_t first = 0; first < shapes.size();) {
      radius += step;
      const auto room =
          std::max<std::size_t>(1, static_cast<std::size_t>(2 * std::numbers::pi * radius / step));
      const std::size_t on_ring = std::min(room, shapes.size() - first);
      // Each ring turned by the golden angle against the one inside it, so
      // that the links from a ring pass between the shapes of the next
      // rather than through them.
      const double turn =
          static_cast<double>(++rings_drawn) * std::numbers::pi * (3 - std::sqrt(5.0));
      for (std::size_t i = 0; i < on_ring; ++i) {
        const double angle =
            turn + 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(on_ring);
        places[shapes[first + i]] = {radius * std::cos(angle), radius * std::sin(angle)};
      }
      first += on_ring;
      placed += on_ring;
    }
  }
  assert(placed == count && "a shape that the tree does not lead to its root");
  return places;
}

} // namespace funnels::explain

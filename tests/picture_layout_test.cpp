// Tests of the places that pictures pin their shapes to, and of the estimate
// that chooses between them and dot's layers.
#include "explain/picture_layout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace funnels {
namespace {

using explain::Point;
using explain::Size;

constexpr double shape = 0.5;
const Size circle_size{shape, shape};

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

struct Bounds {
  double width;
  double height;
};

Bounds bounds(const std::vector<Point>& places) {
  double left = places.front().x;
  double right = left;
  double bottom = places.front().y;
  double top = bottom;
  for (const Point& p : places) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    bottom = std::min(bottom, p.y);
    top = std::max(top, p.y);
  }
  return {right - left + shape, top - bottom + shape};
}

// No two shapes overlap.
void expect_apart(const std::vector<Point>& places) {
  for (std::size_t a = 0; a < places.size(); ++a) {
    for (std::size_t b = a + 1; b < places.size(); ++b)
      ASSERT_GE(distance(places[a], places[b]), shape) << "shapes " << a << " and " << b;
  }
}

TEST(PictureLayout, WindsAChainIntoASquareGridWithNeighboursSideBySide) {
  for (const std::size_t count : {1U, 2U, 7U, 200U}) {
    SCOPED_TRACE(count);
    const std::vector<Point> places = explain::snake_grid(std::vector<Size>(count, circle_size));
    ASSERT_EQ(places.size(), count);
    expect_apart(places);
    for (std::size_t i = 1; i < count; ++i)
      EXPECT_LT(distance(places[i - 1], places[i]), 2 * shape) << "shapes " << i - 1 << ", " << i;
    const Bounds size = bounds(places);
    if (count >= 7) {
      EXPECT_LE(std::max(size.width, size.height) / std::min(size.width, size.height), 1.5);
    }
  }
}

TEST(PictureLayout, GivesWideShapesColumnsOfTheirWidth) {
  std::vector<Size> sizes(12, circle_size);
  sizes[4] = {3.0, 1.0};
  const std::vector<Point> places = explain::snake_grid(sizes);
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    for (std::size_t j = i + 1; j < sizes.size(); ++j) {
      const bool apart_across =
          std::abs(places[i].x - places[j].x) >= (sizes[i].width + sizes[j].width) / 2;
      const bool apart_up =
          std::abs(places[i].y - places[j].y) >= (sizes[i].height + sizes[j].height) / 2;
      EXPECT_TRUE(apart_across || apart_up) << "shapes " << i << " and " << j;
    }
  }
}

TEST(PictureLayout, PutsACycleOnACircleAndATreeInRings) {
  expect_apart(explain::circle(199, shape));
  expect_apart(explain::circle(4, shape));
  // A root with 150 leaves, and a path of 5 below one of them.
  std::vector<std::size_t> parent(156, 0);
  for (std::size_t i = 151; i < 156; ++i)
    parent[i] = i - 1;
  const std::vector<Point> rings = explain::rings(parent, 0, shape);
  expect_apart(rings);
  EXPECT_EQ(distance(rings[0], {0, 0}), 0);
  for (std::size_t i = 151; i < 156; ++i)
    EXPECT_GT(distance(rings[i], {0, 0}), distance(rings[parent[i]], {0, 0}));
  const Bounds size = bounds(rings);
  EXPECT_LE(std::max(size.width, size.height) / std::min(size.width, size.height), 1.2);
}

TEST(PictureLayout, LetsDotDrawOnlyWhatItsLayersKeepInShape) {
  const Size legend{3.0, 0.4};
  const auto chain = [](std::size_t count) {
    explain::ShapeLinks links;
    for (std::size_t i = 1; i < count; ++i)
      links.emplace_back(i - 1, i);
    return links;
  };
  EXPECT_TRUE(explain::layers_keep_shape(std::vector<Size>(5, circle_size), chain(5), legend));
  EXPECT_FALSE(explain::layers_keep_shape(std::vector<Size>(30, circle_size), chain(30), legend));
  explain::ShapeLinks star;
  for (std::size_t i = 1; i < 40; ++i)
    star.emplace_back(i, 0);
  EXPECT_FALSE(explain::layers_keep_shape(std::vector<Size>(40, circle_size), star, legend));
  // A link that leads back, as in a cycle, does not add a layer.
  explain::ShapeLinks cycle = chain(5);
  cycle.emplace_back(4, 0);
  EXPECT_TRUE(explain::layers_keep_shape(std::vector<Size>(5, circle_size), cycle, legend));
}

} // namespace
} // namespace funnels

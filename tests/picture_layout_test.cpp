// Tests of the places that pictures pin their shapes to, of the shapes that
// choose a layout, and of the estimate that chooses dot's layers.
#include "explain/pictures/picture_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <optional>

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

TEST(PictureLayout, PutsACycleOnACircle) {
  expect_apart(explain::circle(40, shape));
  expect_apart(explain::circle(4, shape));
}

// The distance from p to the segment from a to b.
double to_segment(Point p, Point a, Point b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double t =
      std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return distance(p, {a.x + t * dx, a.y + t * dy});
}

// On a clear circle, the straight line between any two places passes every
// other shape outside its border.
TEST(PictureLayout, KeepsEveryChordOfAClearCircleOffTheOtherShapes) {
  for (const std::size_t count : {3U, 20U, 50U}) {
    SCOPED_TRACE(count);
    const std::vector<Point> places = explain::clear_circle(count, shape);
    expect_apart(places);
    double nearest = 1e9;
    for (std::size_t a = 0; a < count; ++a) {
      for (std::size_t b = a + 1; b < count; ++b) {
        for (std::size_t other = 0; other < count; ++other) {
          if (other != a && other != b)
            nearest = std::min(nearest, to_segment(places[other], places[a], places[b]));
        }
      }
    }
    EXPECT_GT(nearest, shape / 2);
  }
}

explain::ShapeLinks chain(std::size_t count) {
  explain::ShapeLinks links;
  for (std::size_t i = 1; i < count; ++i)
    links.emplace_back(i - 1, i);
  return links;
}

TEST(PictureLayout, LetsDotDrawOnlyWhatItsLayersKeepInShape) {
  const Size legend{3.0, 0.4};
  const auto aspect = [legend](std::size_t count, const explain::ShapeLinks& links) {
    return explain::layers_aspect(std::vector<Size>(count, circle_size), links, legend);
  };
  EXPECT_LT(aspect(5, chain(5)), 2);
  EXPECT_GT(aspect(30, chain(30)), 4);
  explain::ShapeLinks star;
  for (std::size_t i = 1; i < 40; ++i)
    star.emplace_back(i, 0);
  EXPECT_GT(aspect(40, star), 4);
  // A link that leads back, as in a cycle, does not add a layer.
  explain::ShapeLinks cycle = chain(5);
  cycle.emplace_back(4, 0);
  EXPECT_EQ(aspect(5, cycle), aspect(5, chain(5)));
  // dot's layers of a cycle are as many as its shapes, in whatever order
  // they are numbered: here 0 -> 7 -> 14 -> ... , each shape 7 on from the
  // last, round 50 shapes; in the order of the numbers it looks shallow.
  explain::ShapeLinks shuffled;
  for (std::size_t i = 0; i < 50; ++i)
    shuffled.emplace_back(i * 7 % 50, (i + 1) * 7 % 50);
  EXPECT_GT(aspect(50, shuffled), 4);
  // dot ranks a source just above its one step, not in the first layer with
  // every link from it passing the layers between: a chain of 20 with a
  // source into each shape is two shapes wide and 20 layers deep.
  explain::ShapeLinks fed = chain(20);
  for (std::size_t i = 0; i < 20; ++i)
    fed.emplace_back(20 + i, i);
  EXPECT_GT(aspect(40, fed), 4);
}

// A path through every shape, found along the links whatever the order of
// the shapes: the cycle 0 1 2 4 3 with two shapes swapped, a chain against
// the order, a cycle with a chord; for a star or two pieces, a path through
// some of them.
TEST(PictureLayout, FindsAPathAlongTheLinksWhateverTheOrder) {
  const struct {
    const char* name;
    std::size_t count;
    explain::ShapeLinks links;
    std::size_t length;
  } cases[] = {
      {"a chain", 4, chain(4), 4},
      {"a swapped cycle", 5, {{0, 1}, {1, 2}, {2, 4}, {4, 3}, {3, 0}}, 5},
      {"a chain against the order", 3, {{2, 1}, {1, 0}}, 3},
      {"a cycle with a chord", 4, {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 2}}, 4},
      {"a star", 4, {{1, 0}, {2, 0}, {3, 0}}, 3},
      {"two pieces", 4, {{0, 1}, {2, 3}}, 2},
      {"one shape", 1, {}, 1},
      {"no shape", 0, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::size_t> path = explain::longest_walk(c.count, c.links);
    ASSERT_EQ(path.size(), c.length);
    std::vector<std::size_t> sorted = path;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end()) << "each shape once";
    for (std::size_t i = 1; i < path.size(); ++i) {
      const std::pair a{path[i - 1], path[i]};
      const std::pair b{a.second, a.first};
      EXPECT_TRUE(std::find(c.links.begin(), c.links.end(), a) != c.links.end() ||
                  std::find(c.links.begin(), c.links.end(), b) != c.links.end())
          << "steps " << a.first << ", " << a.second;
    }
  }
}

// The walk is the same, shape for shape, however the shapes are numbered:
// where shapes tie as starts or as steps, how they link decides, not their
// numbers. Two cycles of 5 and 6 that share shape 0, with a chord, each
// numbered in every order that a shift and a turn round give.
TEST(PictureLayout, FindsTheSameWalkWhateverTheNumbers) {
  const explain::ShapeLinks links = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 0}, {0, 5},
                                     {5, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 0}, {2, 7}};
  const std::size_t count = 10;
  const std::vector<std::size_t> walk = explain::longest_walk(count, links);
  for (std::size_t shift = 0; shift < count; ++shift) {
    for (const bool turned : {false, true}) {
      SCOPED_TRACE(std::to_string(shift) + (turned ? " turned" : ""));
      const auto renumbered = [&](std::size_t at) {
        return ((turned ? count - at : at) + shift) % count;
      };
      explain::ShapeLinks other;
      for (const auto& [from, to] : links)
        other.emplace_back(renumbered(from), renumbered(to));
      std::vector<std::size_t> expected(walk.size());
      std::transform(walk.begin(), walk.end(), expected.begin(), renumbered);
      EXPECT_EQ(explain::longest_walk(count, other), expected);
    }
  }
}

// Every shape once, as walks along the links one after another, the
// longest first: a star is a walk through its centre, then its other
// leaves one by one; pieces apart are walked one by one.
TEST(PictureLayout, CoversEveryShapeByWalks) {
  const struct {
    const char* name;
    std::size_t count;
    explain::ShapeLinks links;
  } cases[] = {
      {"a star", 6, {{1, 0}, {2, 0}, {3, 0}, {0, 4}, {5, 0}}},
      {"two chains and a lone shape", 8, {{0, 1}, {1, 2}, {2, 3}, {7, 6}, {6, 5}}},
      {"a tree", 7, {{0, 1}, {0, 2}, {1, 3}, {1, 4}, {2, 5}, {2, 6}}},
      {"no links", 3, {}},
      {"no shape", 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::size_t> cover =
        explain::walk_cover(c.count, c.links, explain::longest_walk(c.count, c.links));
    std::vector<std::size_t> sorted = cover;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::size_t> every(c.count);
    std::iota(every.begin(), every.end(), std::size_t{0});
    EXPECT_EQ(sorted, every) << "each shape once";
    const std::vector<std::size_t> first = explain::longest_walk(c.count, c.links);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), cover.begin())) << "the longest walk first";
  }
}

TEST(PictureLayout, FindsATreesLongestPathAndNothingElse) {
  const struct {
    const char* name;
    std::size_t count;
    explain::ShapeLinks links;
    std::optional<std::vector<std::size_t>> path;
  } cases[] = {
      // 0 with leaves 1, 2, and 3 -> 4 -> 0 below it, directions mixed.
      {"a tree", 5, {{1, 0}, {0, 2}, {3, 4}, {4, 0}, {0, 0}}, std::vector<std::size_t>{3, 4, 0, 1}},
      {"one shape", 1, {}, std::vector<std::size_t>{0}},
      {"a cycle", 3, {{0, 1}, {1, 2}, {2, 0}}, std::nullopt},
      {"two trees", 4, {{0, 1}, {2, 3}}, std::nullopt},
      {"a repeated link is one", 2, {{0, 1}, {1, 0}}, std::vector<std::size_t>{1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<std::vector<std::size_t>> path = explain::longest_tree_path(c.count, c.links);
    // Either way along the path will do.
    if (path && c.path && path->front() != c.path->front())
      std::reverse(path->begin(), path->end());
    EXPECT_EQ(path, c.path);
  }
}

// A ring holds its shapes side by side: the star's 60 leaves on one ring
// make it wider than 4 leaves do, the rings are never closer than room for an
// arrow, and in a binary tree the ring of the most leaves sets the width.
TEST(PictureLayout, GivesEachRingRoomForItsShapes) {
  const auto star = [](std::size_t leaves) {
    explain::ShapeLinks links;
    for (std::size_t i = 1; i <= leaves; ++i)
      links.emplace_back(i, 0);
    return explain::rings_around(leaves + 1, links, 0, std::vector<double>(leaves + 1, shape));
  };
  const explain::Rings small = star(4);
  const explain::Rings large = star(60);
  ASSERT_EQ(large.gaps.size(), 1U);
  EXPECT_GE(2 * std::numbers::pi * large.gaps[0], 60 * shape);
  EXPECT_GT(large.width, small.width);
  EXPECT_GE(small.gaps.at(0), 0.5);
  // A large box at the centre pushes the first ring out by half of it.
  const explain::Rings big = explain::rings_around(3, chain(3), 1, {shape, 2.0, shape});
  ASSERT_EQ(big.gaps.size(), 1U);
  EXPECT_GE(big.gaps[0], (2.0 + shape) / 2);
  const explain::Rings path = explain::rings_around(5, chain(5), 2, std::vector<double>(5, shape));
  ASSERT_EQ(path.gaps.size(), 2U);
  EXPECT_DOUBLE_EQ(path.width, 2 * (path.gaps[0] + path.gaps[1]) + shape);
  // Shape k's parent is (k - 1) / 2: 64 leaves on the sixth ring, each given
  // 1/64 of the circle by twopi, which push it out beyond the least gaps.
  explain::ShapeLinks tree;
  for (std::size_t k = 1; k < 127; ++k)
    tree.emplace_back(k, (k - 1) / 2);
  const explain::Rings rings = explain::rings_around(127, tree, 0, std::vector<double>(127, shape));
  ASSERT_EQ(rings.gaps.size(), 6U);
  const double radius = std::accumulate(rings.gaps.begin(), rings.gaps.end(), 0.0);
  EXPECT_GE(2 * std::numbers::pi * radius / 64, shape);
  EXPECT_GT(radius, 6 * rings.gaps[0]);
  // A star's leaves make a round picture, the binary tree too; a chain
  // from its end is a line out from the root, however wide its rings.
  EXPECT_LT(large.aspect, 1.2);
  EXPECT_LT(rings.aspect, 1.5);
  EXPECT_GT(explain::rings_around(8, chain(8), 0, std::vector<double>(8, shape)).aspect, 4);
}

TEST(PictureLayout, WindsRowsIntoASquare) {
  EXPECT_EQ(explain::row_length(1, circle_size), 1U);
  const std::size_t length = explain::row_length(200, circle_size);
  const double width = static_cast<double>(length) * (shape + explain::dot_node_gap);
  const double height =
      std::ceil(200.0 / static_cast<double>(length)) * (shape + explain::dot_layer_gap);
  EXPECT_LE(std::max(width, height) / std::min(width, height), 1.3);
}

} // namespace
} // namespace funnels

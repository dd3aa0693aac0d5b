// Where the shapes of a picture go.
#include "explain/pictures/picture_layout.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <iterator>
#include <numbers>
#include <numeric>
#include <tuple>
#include <utility>

namespace funnels::explain {

namespace {

// The room a link takes in a layer that it passes through: dot's gap.
constexpr double dot_link_room = dot_node_gap;

// The gap between pinned shapes: room for an arrowhead and a count.
constexpr double pinned_gap = 0.45;

// The room between two shapes side by side on a ring of a radial layout,
// so that a link from the ring inside passes between them.
constexpr double ring_room = 0.08;

// A straight line between two places of a clear circle passes every other
// shape at least this far from its border: some 4 points.
constexpr double chord_clearance = 0.06;

// A radial layout's rings are at least this far apart: room for an arrow.
constexpr double least_ring_gap = 0.8;

double aspect(double width, double height) {
  return std::max(width, height) / std::max(std::min(width, height), 1e-9);
}

} // namespace

// Colour refinement: each shape is told apart by its links in and out, then
// by the kinds of the shapes at their other ends, and so on until no kind
// splits further.
std::vector<std::size_t> linked_order(std::size_t count, const ShapeLinks& links) {
  std::vector<std::vector<std::size_t>> out(count);
  std::vector<std::vector<std::size_t>> in(count);
  for (const auto& [from, to] : links) {
    out[from].push_back(to);
    in[to].push_back(from);
  }
  std::vector<std::size_t> kind(count, 0);
  std::size_t kinds = count == 0 ? 0 : 1;
  for (;;) {
    using Signature = std::tuple<std::size_t, std::vector<std::size_t>, std::vector<std::size_t>>;
    std::vector<Signature> signatures(count);
    for (std::size_t shape = 0; shape < count; ++shape) {
      auto& [own, outs, ins] = signatures[shape];
      own = kind[shape];
      const auto kind_of = [&kind](std::size_t other) { return kind[other]; };
      std::transform(out[shape].begin(), out[shape].end(), std::back_inserter(outs), kind_of);
      std::transform(in[shape].begin(), in[shape].end(), std::back_inserter(ins), kind_of);
      std::sort(outs.begin(), outs.end());
      std::sort(ins.begin(), ins.end());
    }
    std::vector<Signature> distinct = signatures;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    for (std::size_t shape = 0; shape < count; ++shape)
      kind[shape] = static_cast<std::size_t>(
          std::lower_bound(distinct.begin(), distinct.end(), signatures[shape]) - distinct.begin());
    if (distinct.size() == kinds)
      break;
    kinds = distinct.size();
  }
  std::vector<std::size_t> order(count);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&kind](std::size_t a, std::size_t b) { return kind[a] < kind[b]; });
  return order;
}

std::vector<std::size_t> links_in_linked_order(const ShapeLinks& links,
                                               const std::vector<std::size_t>& order) {
  std::vector<std::size_t> rank(order.size());
  for (std::size_t at = 0; at < order.size(); ++at)
    rank[order[at]] = at;
  std::vector<std::size_t> taken(links.size());
  std::iota(taken.begin(), taken.end(), std::size_t{0});
  std::stable_sort(taken.begin(), taken.end(), [&](std::size_t a, std::size_t b) {
    return std::pair(rank[links[a].first], rank[links[a].second]) <
           std::pair(rank[links[b].first], rank[links[b].second]);
  });
  return taken;
}

namespace {

// The links as dot's layers take them: dot breaks each cycle by a
// depth-first search from the shapes in the order the DOT gives them, each
// shape's links out in their order, and turns round every link into a shape
// still on the search's path. A picture in layers gives both in the shapes'
// linked order, so that the links turned round follow from the graph.
// `forward[shape]`: the shapes that it leads to then, and `order`: every
// shape after all that lead to it.
struct Acyclic {
  std::vector<std::vector<std::size_t>> forward;
  std::vector<std::size_t> order;
};

Acyclic acyclic(std::size_t count, const ShapeLinks& links) {
  const std::vector<std::size_t> firsts = linked_order(count, links);
  std::vector<std::vector<std::size_t>> out(count);
  for (const std::size_t link : links_in_linked_order(links, firsts)) {
    const auto [from, to] = links[link];
    if (from != to)
      out[from].push_back(to);
  }
  enum class Mark { unseen, on_path, done };
  std::vector<Mark> mark(count, Mark::unseen);
  Acyclic result{std::vector<std::vector<std::size_t>>(count), {}};
  // The search's path: each shape with the place of its next link out.
  std::vector<std::pair<std::size_t, std::size_t>> path;
  for (const std::size_t first : firsts) {
    if (mark[first] != Mark::unseen)
      continue;
    path.emplace_back(first, 0);
    mark[first] = Mark::on_path;
    while (!path.empty()) {
      auto& [shape, next] = path.back();
      if (next == out[shape].size()) {
        mark[shape] = Mark::done;
        result.order.push_back(shape);
        path.pop_back();
        continue;
      }
      const std::size_t to = out[shape][next++];
      if (mark[to] == Mark::on_path) {
        result.forward[to].push_back(shape);
        continue;
      }
      result.forward[shape].push_back(to);
      if (mark[to] == Mark::unseen) {
        mark[to] = Mark::on_path;
        path.emplace_back(to, 0);
      }
    }
  }
  std::reverse(result.order.begin(), result.order.end());
  return result;
}

} // namespace

double layers_aspect(const std::vector<Size>& sizes, const ShapeLinks& links, Size legend) {
  const std::size_t count = sizes.size();
  const Acyclic dag = acyclic(count, links);
  const std::vector<std::vector<std::size_t>>& forward = dag.forward;
  std::vector<std::size_t> layer(count, 0);
  std::size_t layers = 0;
  for (const std::size_t shape : dag.order) {
    for (const std::size_t later : forward[shape])
      layer[later] = std::max(layer[later], layer[shape] + 1);
    layers = std::max(layers, layer[shape] + 1);
  }
  // dot ranks to make the links short, so a shape with more links out than
  // in stands just above the nearest shape that it leads to, not as high as
  // its links in allow: a source of the graph right above its first step.
  std::vector<std::size_t> links_in(count, 0);
  for (std::size_t shape = 0; shape < count; ++shape) {
    for (const std::size_t later : forward[shape])
      ++links_in[later];
  }
  for (auto at = dag.order.rbegin(); at != dag.order.rend(); ++at) {
    const std::size_t shape = *at;
    if (forward[shape].size() <= links_in[shape])
      continue;
    std::size_t nearest = layers;
    for (const std::size_t later : forward[shape])
      nearest = std::min(nearest, layer[later]);
    layer[shape] = nearest - 1;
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
  return aspect(total_width, total_height);
}

std::size_t row_length(std::size_t count, Size largest) {
  // Rows of k shapes are k * (width + gap) wide, and count / k rows are
  // (count / k) * (height + gap) high: equal when k * k is count times the
  // ratio of the two steps.
  const double across = largest.width + dot_node_gap;
  const double down = largest.height + dot_layer_gap;
  const auto length =
      static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(count) * down / across)));
  return std::clamp<std::size_t>(length, 1, std::max<std::size_t>(count, 1));
}

namespace {

// Each shape's neighbours along the links, their directions left out, each
// once and without the shape itself.
std::vector<std::vector<std::size_t>> neighbours(std::size_t count, const ShapeLinks& links) {
  std::vector<std::vector<std::size_t>> around(count);
  for (const auto& [from, to] : links) {
    if (from == to)
      continue;
    around[from].push_back(to);
    around[to].push_back(from);
  }
  for (std::vector<std::size_t>& shapes : around) {
    std::sort(shapes.begin(), shapes.end());
    shapes.erase(std::unique(shapes.begin(), shapes.end()), shapes.end());
  }
  return around;
}

// The distance of every shape from `root` along the neighbours, count where
// there is no way.
std::vector<std::size_t> distances(const std::vector<std::vector<std::size_t>>& around,
                                   std::size_t root) {
  std::vector<std::size_t> distance(around.size(), around.size());
  std::vector<std::size_t> queue{root};
  distance[root] = 0;
  for (std::size_t at = 0; at < queue.size(); ++at) {
    for (const std::size_t next : around[queue[at]]) {
      if (distance[next] == around.size()) {
        distance[next] = distance[queue[at]] + 1;
        queue.push_back(next);
      }
    }
  }
  return distance;
}

} // namespace

namespace {

// A walk from `start` that goes on to the unvisited neighbour with the
// fewest unvisited neighbours of its own, until it is stuck.
std::vector<std::size_t> walk_from(std::size_t start,
                                   const std::vector<std::vector<std::size_t>>& around) {
  std::vector<bool> visited(around.size(), false);
  const auto open_neighbours = [&](std::size_t shape) {
    return std::count_if(around[shape].begin(), around[shape].end(),
                         [&visited](std::size_t next) { return !visited[next]; });
  };
  std::size_t at = start;
  std::vector<std::size_t> path{at};
  visited[at] = true;
  while (path.size() < around.size()) {
    std::optional<std::size_t> next;
    for (const std::size_t candidate : around[at]) {
      if (!visited[candidate] && (!next || open_neighbours(candidate) < open_neighbours(*next)))
        next = candidate;
    }
    if (!next)
      break;
    at = *next;
    visited[at] = true;
    path.push_back(at);
  }
  return path;
}

} // namespace

// The walk follows a chain from one end and a cycle all the way round,
// whatever the shapes' numbers; it starts from the shapes with the fewest
// neighbours first, as the end of a chain is, and from each in turn until
// one walk visits every shape; the longest walk is kept. Shapes that tie,
// as starts or as steps, are taken in their linked order.
std::vector<std::size_t> longest_walk(std::size_t count, const ShapeLinks& links) {
  std::vector<std::vector<std::size_t>> around = neighbours(count, links);
  std::vector<std::size_t> starts = linked_order(count, links);
  std::vector<std::size_t> rank(count);
  for (std::size_t at = 0; at < count; ++at)
    rank[starts[at]] = at;
  for (std::vector<std::size_t>& next : around)
    std::sort(next.begin(), next.end(),
              [&rank](std::size_t a, std::size_t b) { return rank[a] < rank[b]; });
  std::stable_sort(starts.begin(), starts.end(), [&around](std::size_t a, std::size_t b) {
    return around[a].size() < around[b].size();
  });
  std::vector<std::size_t> longest;
  for (const std::size_t start : starts) {
    std::vector<std::size_t> walk = walk_from(start, around);
    if (walk.size() > longest.size())
      longest = std::move(walk);
    if (longest.size() == count)
      break;
  }
  return longest;
}

std::vector<std::size_t> walk_cover(std::size_t count, const ShapeLinks& links,
                                    std::vector<std::size_t> longest) {
  assert(longest.size() <= count && "the longest walk visits each shape once");
  std::vector<std::size_t> cover = std::move(longest);
  std::vector<bool> covered(count, false);
  for (const std::size_t shape : cover)
    covered[shape] = true;
  while (cover.size() < count) {
    // The shapes left, renumbered from 0, and the links among them.
    std::vector<std::size_t> left;
    std::vector<std::size_t> index(count, count);
    for (std::size_t shape = 0; shape < count; ++shape) {
      if (!covered[shape]) {
        index[shape] = left.size();
        left.push_back(shape);
      }
    }
    ShapeLinks among;
    for (const auto& [from, to] : links) {
      if (index[from] < count && index[to] < count)
        among.emplace_back(index[from], index[to]);
    }
    const std::vector<std::size_t> walk = longest_walk(left.size(), among);
    assert(!walk.empty() && "a walk from any shape visits at least that shape");
    for (const std::size_t at : walk) {
      cover.push_back(left[at]);
      covered[left[at]] = true;
    }
  }
  return cover;
}

// In a tree, the shape farthest from any shape ends a longest path, and the
// shape farthest from that end is its other end.
std::optional<std::vector<std::size_t>> longest_tree_path(std::size_t count,
                                                          const ShapeLinks& links) {
  if (count == 0)
    return std::nullopt;
  const std::vector<std::vector<std::size_t>> around = neighbours(count, links);
  const std::size_t ends = std::accumulate(
      around.begin(), around.end(), std::size_t{0},
      [](std::size_t sum, const std::vector<std::size_t>& shapes) { return sum + shapes.size(); });
  const std::vector<std::size_t> from_first = distances(around, 0);
  if (ends / 2 + 1 != count ||
      std::find(from_first.begin(), from_first.end(), count) != from_first.end())
    return std::nullopt;
  const auto end = static_cast<std::size_t>(std::max_element(from_first.begin(), from_first.end()) -
                                            from_first.begin());
  const std::vector<std::size_t> from_end = distances(around, end);
  std::size_t at = static_cast<std::size_t>(std::max_element(from_end.begin(), from_end.end()) -
                                            from_end.begin());
  std::vector<std::size_t> path{at};
  while (from_end[at] > 0) {
    at = *std::find_if(around[at].begin(), around[at].end(),
                       [&](std::size_t next) { return from_end[next] + 1 == from_end[at]; });
    path.push_back(at);
  }
  return path;
}

namespace {

// The turns of a radial layout at which its box is measured: eight, an
// eighth of a half turn apart, which a box's aspect repeats after.
constexpr int measured_turns = 8;

// Places the shapes as twopi does, each ring at its radius and each shape
// in the middle of its share of the circle, and measures the box round them
// at each of measured_turns turns: the worst aspect.
double rings_extent_aspect(const std::vector<std::vector<std::size_t>>& around,
                           const std::vector<std::size_t>& distance,
                           const std::vector<std::size_t>& leaves, std::size_t root,
                           const std::vector<double>& gaps, const std::vector<double>& across) {
  const std::size_t count = around.size();
  std::vector<double> radius(gaps.size() + 1, 0.0);
  std::partial_sum(gaps.begin(), gaps.end(), radius.begin() + 1);
  // Each shape's share of the circle, from `start` on, split among the
  // shapes one ring out that it leads to, in their order.
  std::vector<double> start(count, 0.0);
  std::vector<double> share(count, 0.0);
  std::vector<bool> placed(count, false);
  std::vector<std::size_t> queue{root};
  share[root] = 2 * std::numbers::pi;
  placed[root] = true;
  std::vector<Point> places;
  std::vector<double> sizes;
  for (std::size_t at = 0; at < queue.size(); ++at) {
    const std::size_t shape = queue[at];
    const double angle = start[shape] + share[shape] / 2;
    const double r = radius[distance[shape]];
    places.push_back({r * std::cos(angle), r * std::sin(angle)});
    sizes.push_back(across[shape]);
    double next = start[shape];
    for (const std::size_t out : around[shape]) {
      if (placed[out] || distance[out] != distance[shape] + 1)
        continue;
      placed[out] = true;
      start[out] = next;
      share[out] = share[shape] * static_cast<double>(leaves[out]) /
                   static_cast<double>(std::max<std::size_t>(leaves[shape], 1));
      next += share[out];
      queue.push_back(out);
    }
  }
  double worst = 1;
  for (int turn = 0; turn < measured_turns; ++turn) {
    const double angle = std::numbers::pi * turn / measured_turns;
    double left = 0;
    double right = 0;
    double bottom = 0;
    double top = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
      const double x = places[i].x * std::cos(angle) - places[i].y * std::sin(angle);
      const double y = places[i].x * std::sin(angle) + places[i].y * std::cos(angle);
      left = std::min(left, x - sizes[i] / 2);
      right = std::max(right, x + sizes[i] / 2);
      bottom = std::min(bottom, y - sizes[i] / 2);
      top = std::max(top, y + sizes[i] / 2);
    }
    worst = std::max(worst, aspect(right - left, top - bottom));
  }
  return worst;
}

} // namespace

// twopi spans the tree that a breadth-first search from the root makes:
// each shape is given a share of the circle for the leaves under it, and its
// children split its share by theirs, each at the middle of its own. Two
// neighbours on a ring are thus at least the smallest share on that ring
// apart, which the ring's radius must make wide enough for a shape and
// room; the rings are as close as that and least_ring_gap let them be.
Rings rings_around(std::size_t count, const ShapeLinks& links, std::size_t root,
                   const std::vector<double>& across) {
  const std::vector<std::vector<std::size_t>> around = neighbours(count, links);
  const std::vector<std::size_t> distance = distances(around, root);
  std::vector<std::size_t> outward(count);
  std::iota(outward.begin(), outward.end(), std::size_t{0});
  std::stable_sort(outward.begin(), outward.end(),
                   [&distance](std::size_t a, std::size_t b) { return distance[a] < distance[b]; });
  // The leaves under each shape, summed from the outermost ring in.
  std::vector<std::size_t> leaves(count, 0);
  for (auto at = outward.rbegin(); at != outward.rend(); ++at) {
    const std::size_t shape = *at;
    if (distance[shape] == count)
      continue;
    leaves[shape] = std::max<std::size_t>(leaves[shape], 1);
    if (shape == root)
      continue;
    const auto inner = std::find_if(around[shape].begin(), around[shape].end(), [&](std::size_t n) {
      return distance[n] + 1 == distance[shape];
    });
    leaves[*inner] += leaves[shape];
  }
  std::vector<std::size_t> fewest(count + 1, count); // the fewest leaves under a shape of a ring
  std::vector<double> widest(count + 1, 0.0);        // the most a shape of a ring takes
  std::size_t outermost = 0;
  for (std::size_t shape = 0; shape < count; ++shape) {
    if (distance[shape] == count)
      continue;
    widest[distance[shape]] = std::max(widest[distance[shape]], across[shape]);
    if (shape == root)
      continue;
    fewest[distance[shape]] = std::min(fewest[distance[shape]], leaves[shape]);
    outermost = std::max(outermost, distance[shape]);
  }
  // Each ring is also far enough beyond the one inside for the shapes of
  // both, half of each, and room between.
  Rings rings;
  double radius = 0;
  for (std::size_t ring = 1; ring <= outermost; ++ring) {
    const double share = 2 * std::numbers::pi * static_cast<double>(fewest[ring]) /
                         static_cast<double>(leaves[root]);
    const double apart =
        std::max(least_ring_gap, (widest[ring - 1] + widest[ring]) / 2 + ring_room);
    const double next = std::max(radius + apart, (widest[ring] + ring_room) / share);
    rings.gaps.push_back(next - radius);
    radius = next;
  }
  rings.width = 2 * radius + widest[outermost];
  rings.aspect = rings_extent_aspect(around, distance, leaves, root, rings.gaps, across);
  return rings;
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

namespace {

// The radius at which shapes of the given size stand round a circle with
// pinned_gap between them.
double circle_radius(std::size_t count, double shape_size) {
  return std::max(shape_size,
                  static_cast<double>(count) * (shape_size + pinned_gap) / (2 * std::numbers::pi));
}

std::vector<Point> on_circle(std::size_t count, double radius) {
  std::vector<Point> places;
  for (std::size_t i = 0; i < count; ++i) {
    const double angle = std::numbers::pi / 2 -
                         2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(count);
    places.push_back({radius * std::cos(angle), radius * std::sin(angle)});
  }
  return places;
}

} // namespace

std::vector<Point> circle(std::size_t count, double shape_size) {
  return on_circle(count, circle_radius(count, shape_size));
}

// A chord passes nearest to a third place of the circle when it joins the
// two places beside that one, at r (1 - cos(2 pi / count)) from it: the
// radius makes that half a shape and a clearance.
std::vector<Point> clear_circle(std::size_t count, double shape_size) {
  const double nearest = 1 - std::cos(2 * std::numbers::pi / static_cast<double>(count));
  return on_circle(count, std::max(circle_radius(count, shape_size),
                                   (shape_size / 2 + chord_clearance) / nearest));
}

} // namespace funnels::explain

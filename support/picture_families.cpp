// Graphs of many shapes whose pictures are checked for their geometry.
#include "picture_families.h"

#include <cstdint>

namespace funnels::support {

namespace {

// first -> first + 1 -> ... -> last.
std::vector<Link> chain(int first, int last) {
  std::vector<Link> links;
  for (int node = first; node < last; ++node)
    links.emplace_back(node, node + 1);
  return links;
}

// first -> ... -> last -> first.
std::vector<Link> cycle(int first, int last) {
  std::vector<Link> links = chain(first, last);
  links.emplace_back(last, first);
  return links;
}

// A binary tree with node k's parent k / 2, its links toward the root or
// away from it.
std::vector<Link> binary_tree(int n, bool toward_root) {
  std::vector<Link> links;
  for (int node = 2; node <= n; ++node)
    links.push_back(toward_root ? Link{node, node / 2} : Link{node / 2, node});
  return links;
}

// Links right and down between the nodes of a side x side grid, row by row.
std::vector<Link> grid(int side) {
  std::vector<Link> links;
  for (int node = 1; node <= side * side; ++node) {
    if (node % side != 0)
      links.emplace_back(node, node + 1);
    if (node + side <= side * side)
      links.emplace_back(node, node + side);
  }
  return links;
}

// `count` links between random nodes of 1 to n, the same on every run: a
// linear congruential generator (Knuth's MMIX constants), its high bits.
std::vector<Link> random_links(int n, int count) {
  std::uint64_t state = 23;
  const auto next = [&state, n] {
    state = state * 6364136223846793005U + 1442695040888963407U;
    return static_cast<int>((state >> 33) % static_cast<std::uint64_t>(n)) + 1;
  };
  std::vector<Link> links;
  for (int i = 0; i < count; ++i) {
    const int from = next();
    links.emplace_back(from, next());
  }
  return links;
}

std::vector<Link> joined(std::vector<Link> links, const std::vector<Link>& more) {
  links.insert(links.end(), more.begin(), more.end());
  return links;
}

} // namespace

std::vector<PictureFamily> picture_families() {
  std::vector<Link> star;
  std::vector<Link> fan;
  for (int node = 2; node <= 200; ++node)
    star.emplace_back(node, 1);
  for (int node = 101; node <= 200; ++node)
    fan.emplace_back(100, node);
  // Two cycles of 80 that nothing leaves, each fed by 20 single nodes.
  std::vector<Link> two_sinks = joined(cycle(1, 80), cycle(81, 160));
  for (int node = 161; node <= 200; ++node)
    two_sinks.emplace_back(node, node % 2 == 1 ? 1 : 81);
  // A chain into node 1 with a leaf on every 19th node: too deep for rings
  // or layers, it is wound into rows with the leaves beside them.
  std::vector<Link> caterpillar;
  for (int node = 2; node <= 190; ++node)
    caterpillar.emplace_back(node, node - 1);
  for (int leaf = 191; leaf <= 200; ++leaf)
    caterpillar.emplace_back(leaf, 19 * (leaf - 190));
  return {
      {"chain", 200, chain(1, 200)},
      {"caterpillar", 200, caterpillar},
      {"cycle-chord", 200, joined(cycle(1, 200), {{1, 100}})},
      {"cycle-40-chords", 40, joined(cycle(1, 40), {{1, 21}, {5, 7}})},
      {"in-tree", 200, binary_tree(200, true)},
      {"out-tree", 200, binary_tree(200, false)},
      {"star", 200, star},
      {"broom", 200, joined(chain(1, 100), fan)},
      {"two-sinks", 200, two_sinks},
      {"dense-random", 50, random_links(50, 1000)},
      {"sparse-random", 50, random_links(50, 120)},
      {"grid", 100, grid(10)},
      {"grid-49", 49, grid(7)},
  };
}

} // namespace funnels::support

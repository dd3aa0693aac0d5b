// Graphs of many shapes whose pictures are checked for their geometry.
#include "picture_families.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <numeric>
#include <random>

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

void joined_into(std::vector<Link>& links, const std::vector<Link>& more) {
  links.insert(links.end(), more.begin(), more.end());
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
  // A cycle of 60 fed by five single nodes that link alike: the fewest that
  // are drawn as one box.
  std::vector<Link> five_alike = cycle(1, 60);
  for (int node = 61; node <= 65; ++node)
    five_alike.emplace_back(node, 1);
  // The cases that a layout chosen from the numbering drew as strips or
  // with shapes over one another: a 30-cycle with nodes 4 and 5 swapped; a
  // 150-cycle that steps 7 nodes on each time; three cycles and a path; a
  // ladder of two rails of 100; two cycles sharing node 1; a DAG into node
  // 200; N = 60 with the cycle 1 3 5 ... 59 1, the paths 2 4 6 1 and
  // 8 10 1, and 59 -> e for every even e from 12 to 60; K10,10 both ways;
  // a wheel of 49 spokes; and self-links on a short cycle.
  std::vector<Link> swapped = {{1, 2}, {2, 3}, {3, 5}, {5, 4}, {4, 6}};
  joined_into(swapped, joined(chain(6, 30), {{30, 1}}));
  std::vector<Link> stepped;
  stepped.reserve(150);
  for (int i = 0; i < 150; ++i)
    stepped.emplace_back(i * 7 % 150 + 1, (i + 1) * 7 % 150 + 1);
  std::vector<Link> three_cycles =
      joined(joined(cycle(1, 50), cycle(51, 100)), joined(cycle(101, 150), chain(151, 200)));
  std::vector<Link> ladder = joined(chain(1, 100), chain(101, 200));
  for (int node = 1; node <= 100; node += 3)
    ladder.emplace_back(node, node + 100);
  std::vector<Link> shared = joined(cycle(1, 100), chain(101, 199));
  shared.emplace_back(1, 101);
  shared.emplace_back(199, 1);
  std::vector<Link> dag_sink;
  for (int node = 1; node < 200; ++node) {
    dag_sink.emplace_back(node, node + 1);
    dag_sink.emplace_back(node, std::min(200, node + 1 + (node * 37) % 50));
  }
  std::vector<Link> rings_60;
  for (int odd = 1; odd <= 59; odd += 2)
    rings_60.emplace_back(odd, odd == 59 ? 1 : odd + 2);
  joined_into(rings_60, {{2, 4}, {4, 6}, {6, 1}, {8, 10}, {10, 1}});
  for (int even = 12; even <= 60; even += 2)
    rings_60.emplace_back(59, even);
  std::vector<Link> bipartite;
  for (int a = 1; a <= 10; ++a) {
    for (int b = 11; b <= 20; ++b) {
      bipartite.emplace_back(a, b);
      bipartite.emplace_back(b, a);
    }
  }
  std::vector<Link> wheel = cycle(2, 50);
  for (int node = 2; node <= 50; ++node)
    wheel.emplace_back(1, node);
  std::vector<Link> self_links = joined(cycle(1, 6), {{1, 1}, {2, 2}, {4, 4}});
  // Random links on 12 nodes, three of them given twice, that square rows
  // along the cycle 5 7 3 6 ... 12 would set 11 -> 2 twice beside 2 -> 11
  // in one row, where dot loses the link with its count.
  const std::vector<Link> counts_in_rows = {
      {12, 10}, {3, 7},  {7, 5},   {12, 9},  {6, 9},   {10, 10}, {10, 1}, {4, 1},  {4, 9},
      {9, 6},   {11, 6}, {1, 8},   {8, 4},   {11, 10}, {6, 9},   {2, 11}, {6, 10}, {7, 6},
      {10, 2},  {11, 2}, {12, 8},  {1, 7},   {11, 4},  {3, 1},   {1, 10}, {3, 6},  {2, 7},
      {12, 11}, {1, 1},  {10, 12}, {10, 11}, {1, 2},   {11, 2},  {1, 11}, {12, 2}, {7, 6}};
  // Random links on 11 nodes whose square rows would hold 5 -> 3 and 6 -> 5,
  // each given twice, between the same two rows, where dot set their counts
  // on one another.
  const std::vector<Link> counts_between_rows = {
      {5, 1}, {5, 9},  {11, 2}, {5, 3},  {5, 1},  {5, 3}, {8, 6}, {10, 2}, {4, 1},   {11, 7},
      {3, 5}, {5, 11}, {9, 6},  {9, 5},  {8, 10}, {2, 1}, {1, 9}, {7, 7},  {11, 10}, {4, 3},
      {5, 1}, {6, 9},  {2, 6},  {7, 11}, {6, 5},  {8, 1}, {6, 5}, {11, 8}, {5, 6},   {8, 3}};
  // And on 11 nodes, 9 -> 3 and 11 -> 10, each twice, whose rows do not
  // both join but whose links pass the same gap between two rows, where dot
  // set their counts on one another too.
  const std::vector<Link> counts_across_rows = {
      {5, 3}, {2, 2}, {4, 9}, {2, 1},  {11, 10}, {8, 10}, {6, 1},   {5, 6},  {5, 4}, {10, 11},
      {9, 3}, {3, 2}, {7, 3}, {6, 3},  {5, 5},   {7, 9},  {11, 9},  {11, 8}, {9, 9}, {2, 6},
      {2, 3}, {9, 6}, {5, 9}, {2, 11}, {9, 3},   {6, 2},  {11, 10}, {2, 5},  {9, 1}, {9, 11}};
  return {
      {"swapped-30", 30, swapped},
      {"stepped-150", 150, stepped},
      {"isolated-200", 200, {}},
      {"five-links-200", 200, {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}}},
      {"three-cycles-path", 200, three_cycles},
      {"ladder", 200, ladder},
      {"shared-node", 199, shared},
      {"dag-sink", 200, dag_sink},
      {"rings-60", 60, rings_60},
      {"k10-10", 20, bipartite},
      {"wheel-49", 50, wheel},
      {"self-links", 6, self_links},
      {"counts-in-rows", 12, counts_in_rows},
      {"counts-between-rows", 11, counts_between_rows},
      {"counts-across-rows", 11, counts_across_rows},
      {"chain", 200, chain(1, 200)},
      {"five-alike", 65, five_alike},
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

namespace {

// Draws from a seeded generator that give the same numbers with every
// standard library: the distributions and std::shuffle are the library's
// own, and libc++ (the WebAssembly build's) draws otherwise than libstdc++,
// which would make the random graphs differ from one build to another.
class Draws {
public:
  explicit Draws(std::uint64_t seed) : random_(seed) {}

  // A whole number from `first` to `last`. The remainder leans towards small
  // values by at most (last - first + 1) / 2^64, which no test can see.
  int between(int first, int last) {
    assert(first <= last && "a range of draws holds a number");
    const auto count = static_cast<std::uint64_t>(last - first) + 1;
    return first + static_cast<int>(random_() % count);
  }

  // True with probability p: the top 53 bits of a draw as a double in [0, 1).
  bool chance(double p) { return static_cast<double>(random_() >> 11) * 0x1p-53 < p; }

  // Fisher and Yates' shuffle, with between() for its draws.
  template <typename Iterator> void shuffle(Iterator first, Iterator last) {
    for (auto n = static_cast<int>(last - first); n > 1; --n)
      std::iter_swap(first + (n - 1), first + between(0, n - 1));
  }

private:
  std::mt19937_64 random_;
};

// The shapes of random_picture_graphs, in their turn.
const char* const random_shapes[] = {"sparse", "dense",      "chords",   "cycle", "forest",
                                     "dag",    "two-cycles", "isolated", "star"};

// The links of a graph of shape `shape` among nodes 1 to n, before they are
// numbered at random.
std::vector<Link> random_shape(std::size_t shape, int n, Draws& random) {
  const auto node = [&random](int first, int last) { return random.between(first, last); };
  const auto chance = [&random](double p) { return random.chance(p); };
  // A link between two nodes drawn from first to last, its tail drawn
  // first: the order in which a call's arguments are evaluated is the
  // compiler's own, and g++ and clang take them in opposite orders.
  const auto any_link = [&node](int first, int last) {
    const int tail = node(first, last);
    return Link{tail, node(first, last)};
  };
  std::vector<Link> links;
  switch (shape) {
  case 0: // sparse: about 1.5 links a node
    for (int i = 0; i < n * 3 / 2; ++i)
      links.push_back(any_link(1, n));
    break;
  case 1: // dense: a quarter of all pairs, at most 1,000 links
    for (int i = 0; i < std::min(n * n / 4, 1000); ++i)
      links.push_back(any_link(1, n));
    break;
  case 2: // a cycle with a chord every ten nodes or so
    links = cycle(1, n);
    for (int i = 0; i <= n / 10; ++i)
      links.push_back(any_link(1, n));
    break;
  case 3: // a cycle
    links = cycle(1, n);
    break;
  case 4: // a forest: most nodes hang from an earlier one, either way
    for (int v = 2; v <= n; ++v) {
      if (!chance(0.9))
        continue;
      const int parent = node(1, v - 1);
      links.push_back(chance(0.5) ? Link{v, parent} : Link{parent, v});
    }
    break;
  case 5: // a DAG: two links a node, each from a lower to a higher node
    for (int i = 0; i < 2 * n; ++i) {
      const int a = node(1, n - 1);
      links.emplace_back(a, node(a + 1, n));
    }
    break;
  case 6: { // two cycles that share a node or are joined by a link
    const int split = std::max(2, n / 2);
    links = joined(cycle(1, split), cycle(split + 1, n));
    if (chance(0.5))
      links.emplace_back(split + 1, 1);
    else
      links.back().second = 1; // the second cycle runs through node 1
    break;
  }
  case 7: // mostly isolated: a link for about every 40 nodes
    for (int i = 0; i < n / 40; ++i)
      links.push_back(any_link(1, n));
    break;
  default: { // a star into node 1 or a fan out of it, with a few links between leaves
    const bool into = chance(0.5);
    for (int v = 2; v <= n; ++v)
      links.push_back(into ? Link{v, 1} : Link{1, v});
    if (chance(0.5)) {
      for (int i = 0; i < n / 20; ++i)
        links.push_back(any_link(2, n));
    }
    break;
  }
  }
  return links;
}

} // namespace

std::vector<PictureFamily> random_picture_graphs(std::size_t count, std::uint64_t seed) {
  constexpr std::size_t shapes = std::size(random_shapes);
  // The sizes by turns: a few nodes, some dozens, and near the largest.
  constexpr int smallest[] = {5, 40, 150};
  constexpr int largest[] = {12, 60, 200};
  Draws random(seed);
  std::vector<PictureFamily> graphs;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t shape = i % shapes;
    const std::size_t band = (i / shapes) % 3;
    const int n = random.between(smallest[band], largest[band]);
    std::vector<Link> links = random_shape(shape, n, random);
    // Node v is numbered number[v].
    std::vector<int> number(static_cast<std::size_t>(n) + 1);
    std::iota(number.begin(), number.end(), 0);
    random.shuffle(number.begin() + 1, number.end());
    std::transform(links.begin(), links.end(), links.begin(), [&number](const Link& link) {
      return Link{number[static_cast<std::size_t>(link.first)],
                  number[static_cast<std::size_t>(link.second)]};
    });
    random.shuffle(links.begin(), links.end());
    graphs.push_back(
        {std::string(random_shapes[shape]) + "-" + std::to_string(i), n, std::move(links)});
  }
  return graphs;
}

} // namespace funnels::support

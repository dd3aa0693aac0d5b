// Graphs of many shapes, up to the largest, whose pictures are checked for
// their geometry: the shapes that each layout of the pictures is made for.
#pragma once

#include "link.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace funnels::support {

struct PictureFamily {
  std::string name; // a word, fit for a file name
  int node_count;
  std::vector<Link> links;
};

std::vector<PictureFamily> picture_families();

// `count` random graphs for the pictures, the same for the same seed: graph
// i of shape i mod 9 (sparse, dense, a cycle with chords, a cycle, a forest,
// a DAG, two cycles joined, mostly isolated nodes, a star or a fan), of 5 to
// 12, 40 to 60 or 150 to 200 nodes by turns, its nodes numbered at random.
std::vector<PictureFamily> random_picture_graphs(std::size_t count, std::uint64_t seed);

} // namespace funnels::support

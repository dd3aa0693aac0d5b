// Graphs of many shapes, up to the largest, whose pictures are checked for
// their geometry: the shapes that each layout of the pictures is made for.
#pragma once

#include "link.h"

#include <string>
#include <vector>

namespace funnels::support {

struct PictureFamily {
  std::string name; // a word, fit for a file name
  int node_count;
  std::vector<Link> links;
};

std::vector<PictureFamily> picture_families();

} // namespace funnels::support

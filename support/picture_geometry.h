// The geometry of a picture as Graphviz lays it out (`dot -Tplain`): its size,
// the links drawn through a node that is neither their tail nor their head,
// where a line would seem to end at a node it does not link, and the nodes
// and link labels drawn over one another.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace funnels::support {

// Graphviz's dots an inch when it draws a picture as PNG.
inline constexpr double pixels_per_inch = 96;

struct PictureGeometry {
  // The picture's size in inches, as `dot -Tpng` draws it, scaled to the
  // size the picture asks for and its pad included.
  double width = 0;
  double height = 0;
  std::size_t links = 0;
  // "tail -> head through node" for each link drawn through another node.
  std::vector<std::string> through;
  // "a over b" for each two nodes that overlap, and "label L of tail -> head
  // over x" for a link's label over a node or another label.
  std::vector<std::string> overlaps;

  // Its size in pixels at Graphviz's 96 dots an inch, and its longer side
  // over its shorter.
  double pixels() const;
  double aspect() const;
};

// The geometry of the output of `dot -Tplain`. Throws std::runtime_error on
// text that is not of that form.
PictureGeometry picture_geometry(std::string_view plain);

} // namespace funnels::support

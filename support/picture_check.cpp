// Writes the picture families as input files, and measures a picture laid
// out by Graphviz, for bench/pictures:
//   funnels_picture_check families DIR   writes DIR/NAME/TRAVIK.BE for each
//   funnels_picture_check random DIR COUNT SEED   writes DIR/NAME/TRAVIK.BE
//     for each of COUNT random graphs of the pictures' shapes
//   funnels_picture_check geometry       reads `dot -Tplain` output and prints
//     "WIDTH HEIGHT ASPECT LINKS THROUGH OVERLAPS": pixels at 96 dpi, the
//     longer side over the shorter, the links, those drawn through another
//     node, and the shapes and labels drawn over one another, then each of
//     those on a line of its own
#include "graph_text.h"
#include "picture_families.h"
#include "picture_geometry.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

namespace {

int write_families(const std::filesystem::path& root) {
  for (const funnels::support::PictureFamily& family : funnels::support::picture_families()) {
    std::filesystem::create_directories(root / family.name);
    funnels::support::write_file(root / family.name / "TRAVIK.BE",
                                 funnels::support::graph_text(family.node_count, family.links));
  }
  return 0;
}

int write_random(const std::filesystem::path& root, std::size_t count, std::uint64_t seed) {
  for (const funnels::support::PictureFamily& graph :
       funnels::support::random_picture_graphs(count, seed)) {
    std::filesystem::create_directories(root / graph.name);
    funnels::support::write_file(root / graph.name / "TRAVIK.BE",
                                 funnels::support::graph_text(graph.node_count, graph.links));
  }
  return 0;
}

int measure() {
  const std::string plain(std::istreambuf_iterator<char>(std::cin), {});
  const funnels::support::PictureGeometry geometry = funnels::support::picture_geometry(plain);
  std::printf("%.0f %.0f %.2f %zu %zu %zu\n", geometry.width * funnels::support::pixels_per_inch,
              geometry.height * funnels::support::pixels_per_inch, geometry.aspect(),
              geometry.links, geometry.through.size(), geometry.overlaps.size());
  for (const std::string& link : geometry.through)
    std::printf("%s\n", link.c_str());
  for (const std::string& overlap : geometry.overlaps)
    std::printf("%s\n", overlap.c_str());
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc >= 2 ? argv[1] : "";
  try {
    if (mode == "families" && argc == 3)
      return write_families(argv[2]);
    if (mode == "random" && argc == 5)
      return write_random(argv[2], std::stoul(argv[3]), std::stoull(argv[4]));
    if (mode == "geometry" && argc == 2)
      return measure();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "funnels_picture_check: %s\n", failure.what());
    return 1;
  }
  std::fprintf(stderr,
               "usage: funnels_picture_check families DIR | random DIR COUNT SEED | geometry\n");
  return 2;
}

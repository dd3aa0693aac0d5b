// Writes each benchmark case as DIR/<name>/TRAVIK.BE, with the result that
// the reference computes for it as DIR/<name>/EXPECTED.
#include "cases.h"

#include "graph_text.h"
#include "reference_funnels.h"

#include <cstdio>
#include <exception>
#include <filesystem>

// Builds every case in memory first, then writes them one by one, so an exception part-way leaves
// the earlier cases in DIR and ends with status 1.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: funnels_bench_cases DIR\n");
    return 2;
  }
  try {
    for (const funnels::bench::Case& c : funnels::bench::all_cases()) {
      const std::filesystem::path dir = std::filesystem::path(argv[1]) / c.name;
      std::filesystem::create_directories(dir);
      funnels::support::write_file(dir / "TRAVIK.BE", c.input);
      // Computed from the case's links, not from the text just written, so EXPECTED depends on no
      // reader of that text.
      const std::vector<int> funnels = funnels::reference::funnel_nodes(c.node_count, c.links);
      funnels::support::write_file(dir / "EXPECTED", funnels::support::result_line(funnels));
      // A string_view need not end in the NUL that %s needs, hence the copies.
      std::printf("%-6s  %-36s %8zu links %9zu bytes\n", std::string(c.name).c_str(),
                  std::string(c.shape).c_str(), c.links.size(), c.input.size());
    }
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "funnels_bench_cases: %s\n", failure.what());
    return 1;
  }
  return 0;
}

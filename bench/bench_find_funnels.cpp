// The search alone on each benchmark case, with the graph read once.
#include "cases.h"

#include "driver/graph_store.h"
#include "files/text_file.h"
#include "graph_io/read_input.h"
#include "search/find_funnels.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Reads the case into the graph store through the program's own reader, in
// a scratch directory of its own.
bool load_case(const funnels::bench::Case& c) {
  std::string scratch = (fs::temp_directory_path() / "funnels-bench-XXXXXX").string();
  if (mkdtemp(scratch.data()) == nullptr)
    return false;
  std::ofstream(fs::path(scratch) / funnels::input_file_name, std::ios::binary)
      .write(c.input.data(), static_cast<std::streamsize>(c.input.size()));
  const fs::path previous = fs::current_path();
  fs::current_path(scratch);
  funnels::clear_graph_store();
  funnels::io_status = funnels::status::ok;
  funnels::read_input();
  fs::current_path(previous);
  fs::remove_all(scratch);
  return funnels::io_status == funnels::status::ok;
}

void search(benchmark::State& state, const funnels::bench::Case& c) {
  if (!load_case(c)) {
    state.SkipWithError("the case did not read");
    return;
  }
  for (auto _ : state) {
    funnels::find_funnels();
    benchmark::DoNotOptimize(funnels::graph_store.funnel_set);
  }
  state.counters["funnel_nodes"] = static_cast<double>(funnels::graph_store.funnel_set.count());
}

} // namespace

int main(int argc, char** argv) {
  static const std::vector<funnels::bench::Case> cases = funnels::bench::all_cases();
  for (const auto& c : cases)
    benchmark::RegisterBenchmark(("find_funnels/" + std::string(c.name)).c_str(), search, c);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// The search alone on each benchmark case, with the graph read once.
#include "cases.h"

#include "driver/graph_store.h"
#include "files/text_file.h"
#include "graph_io/read_input.h"
#include "search/find_funnels.h"

#include "graph_text.h"
#include "program_state.h"
#include "scratch_dir.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Reads the case into the graph store through the program's own reader, in
// a scratch directory of its own.
bool load_case(const funnels::bench::Case& c) {
  const funnels::support::ScratchDir scratch;
  funnels::support::write_file(funnels::input_file_name, c.input);
  funnels::support::reset_program_state();
  funnels::read_input();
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

// The program's main sequence.
#include "driver/run.h"

#include "files/host.h"
#include "files/text_file.h"
#include "graph_io/read_input.h"
#include "graph_io/write_result.h"
#include "search/find_funnels.h"

#include <cstdlib>

namespace funnels {

namespace {

// The exit status that tells a caller the run was interrupted.
constexpr int interrupted_status = 255;

} // namespace

void start_up() {
  // The graph store is static storage, all zero when the process starts, as
  // start-up must leave it, so it is not cleared again here.
  clear_status();
  // Ctrl-C ends the run at once, before or during the write alike: the
  // result file is then as it was, or empty, or cut short.
  host::take_over_signals(interrupted_status);
}

void run() {
  start_up();
  read_input();
  find_funnels();
  write_result();
  std::exit(EXIT_SUCCESS);
}

} // namespace funnels

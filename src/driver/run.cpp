// The program's main sequence.
#include "driver/run.h"

#include "files/text_file.h"
#include "graph_io/read_input.h"
#include "graph_io/write_result.h"
#include "search/find_funnels.h"

#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace funnels {

namespace {

// The exit status that tells a caller the run was interrupted.
constexpr int interrupted_status = 255;

// Ends the run at once. Nothing is flushed or closed, so an interrupt before
// the result is written leaves an earlier result file untouched.
void on_interrupt(int /*signal*/) { _exit(interrupted_status); }

void set_handler(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

bool is_ignored(int signal) {
  struct sigaction current {};
  return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

void take_over_signals() {
  // A background job started with SIGINT ignored keeps it ignored.
  if (!is_ignored(SIGINT))
    set_handler(SIGINT, on_interrupt);
  // A file-size limit or a closed pipe must come back as a write error, which
  // the file layer handles, rather than kill the process.
  set_handler(SIGXFSZ, SIG_IGN);
  set_handler(SIGPIPE, SIG_IGN);
}

} // namespace

void start_up() {
  // The graph store is static storage, all zero when the process starts, as
  // start-up must leave it, so it is not cleared again here.
  clear_status();
  take_over_signals();
}

void run() {
  start_up();
  read_input();
  find_funnels();
  write_result();
  std::exit(EXIT_SUCCESS);
}

} // namespace funnels

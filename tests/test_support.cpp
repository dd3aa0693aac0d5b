// Helpers of the GoogleTest tests: what every host shares.
#include "test_support.h"

#include "graph_text.h"

#include <utility>

namespace funnels::test {

// Runs a program to its end and gathers its exit status and printed text, read back from the files
// that the host's Child constructor had the process write into its output directory.
std::string Child::standard_output() const {
  return support::read_file(output_dir_ / "out").value_or("<no output file>");
}

std::string Child::standard_error() const {
  return support::read_file(output_dir_ / "err").value_or("<no error file>");
}

std::string Child::console() const { return standard_output() + standard_error(); }

Outcome run_program(const Launch& launch) {
  Child child(launch);
  const int status = child.wait();
  // Copies the texts while child is alive, since its destructor removes the directory holding both
  // files.
  return {status, child.console(), child.standard_output(), child.standard_error()};
}

Outcome run_explain(const std::filesystem::path& directory, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), FUNNELS_EXPLAIN);
  Launch launch{directory};
  launch.command = std::move(arguments);
  return run_program(launch);
}

} // namespace funnels::test

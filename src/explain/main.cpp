// funnels-explain: tells what funnels does with an input file, and why.
//
//   funnels-explain [--json | [--dot [--whole]] [--node V]] [FILE]
//   funnels-explain --check ANSWER [--exact] [--json] [FILE]
//   funnels-explain --strict [FILE]
//
// The two checks are commands of their own (checks/check_command.h), with
// their own exit statuses; the report is report_command.h's.
#include "checks/check_command.h"
#include "explain/report_command.h"

#include "files/host.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  funnels::host::keep_console_bytes();
  // A reader that goes early, as `| head` does, makes the report's write
  // fail rather than end the tool, which then ends with the status the
  // input gives, as the manual says.
  funnels::host::report_broken_pipes();
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (funnels::explain::asks_for_check(arguments))
    return funnels::explain::run_check_command(arguments, {std::cin, std::cout, std::cerr});
  return funnels::explain::run_report_command(argc, argv);
}

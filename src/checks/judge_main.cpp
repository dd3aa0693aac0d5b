// The main of each judging system's checker. The build compiles it once per
// checker, with FUNNELS_JUDGE naming that checker's function in judges.h.
#include "checks/judges.h"

#include "files/host.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  funnels::host::keep_console_bytes();
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return funnels::explain::FUNNELS_JUDGE(arguments, {std::cin, std::cout, std::cerr});
}

// The reading of one input file as the program does it, with the first
// failure that stops it and the warnings about what it accepts.
#pragma once

#include "explain/places.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace funnels::explain {

// A failure or a warning about the input, and where it stands. The place is
// missing when it is about no byte of the file (it cannot be opened, say).
struct Finding {
  std::string kind;
  std::optional<Place> place;
  std::string message;
};

struct Reading {
  // The file as named on the command line, and its bytes.
  std::string name;
  std::string text;
  // What the reader stored: N, the M it read, and the links stored.
  int node_count = 0;
  std::int32_t pair_count = 0;
  int links_stored = 0;
  std::optional<Finding> failure;
  std::vector<Finding> warnings;
};

// Reads the file `path` into the graph store through the program's own
// reader, as the program reads TRAVIK.BE, and says what happened. The graph
// store and the file status are reset first.
Reading read_file(const std::string& path);

// Adds a warning when the program could not write its result file in the
// current directory, so that the result file there is from an earlier run.
void check_result_file(Reading& reading);

} // namespace funnels::explain

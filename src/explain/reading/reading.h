// The reading of one input file as the program does it: its trace, the
// first failure that stops it, and the warnings about what it accepts.
#pragma once

#include "explain/reading/finding.h"
#include "explain/reading/read_trace.h"
#include "explain/wording/places.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace funnels::explain {

struct Reading {
  // The file as named on the command line, and its bytes.
  std::string name;
  std::string text;
  // The lines of the text, which place every finding and skipped stretch.
  Lines lines{std::string_view()};
  // What the reader took and read past, N and M among it.
  ReadTrace trace;
  int links_stored = 0;
  // When the reading ends without a failure: the funnel nodes the
  // program's search finds, and the bytes its writer writes.
  std::vector<int> funnels;
  std::optional<std::string> result;
  std::optional<Finding> failure;
  // The warnings told: of a kind that repeats, the first few, the last of
  // them with a note that counts the rest, which `untold` counts by kind.
  std::vector<Finding> warnings;
  std::array<std::size_t, kinds.size()> untold{};
  // All the warnings found, told or not.
  std::size_t warnings_found() const;
};

// Reads the file `path` once and runs the program on its bytes, as it runs
// on TRAVIK.BE: its reader, and after a reading without a failure its
// search and its writer; and says what happened. The graph store and the
// file status are reset first, and hold the graph read afterwards.
Reading read_input_file(const std::string& path);

// The trace of the program's reader on these bytes, the graph store and the
// file status reset first.
ReadTrace trace_bytes(std::string_view bytes);

} // namespace funnels::explain

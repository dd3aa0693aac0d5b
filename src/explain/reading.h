// The reading of one input file as the program does it, with the first
// failure that stops it and the warnings about what it accepts.
#pragma once

#include "explain/places.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace funnels::explain {

// A place elsewhere that tells the cause of a finding.
struct Note {
  Place place;
  std::string message;
};

// A failure or a warning, and where it stands. The place is missing when it
// is about no byte of the file (it cannot be opened, say). `file` is the file
// it is about: the input, or the result file.
struct Finding {
  std::string kind;
  std::string file;
  std::optional<Place> place;
  std::string message;
  std::vector<Note> notes = {};
  // One edit that mends the file, when there is one.
  std::optional<std::string> fix = {};
};

struct Reading {
  // The file as named on the command line, and its bytes.
  std::string name;
  std::string text;
  // N and M as read, also when beyond the limits; none when not read.
  std::optional<std::int32_t> node_count;
  std::optional<std::int32_t> pair_count;
  int links_stored = 0;
  std::optional<Finding> failure;
  std::vector<Finding> warnings;
};

// Reads the file `path` once and runs the program's own reader on its bytes,
// as the program reads TRAVIK.BE, and says what happened. The graph store
// and the file status are reset first.
Reading read_input_file(const std::string& path);

} // namespace funnels::explain

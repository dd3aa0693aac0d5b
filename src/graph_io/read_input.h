// Reads the input file into the graph store.
#pragma once

#include <cstdint>

namespace funnels {

inline constexpr const char* input_file_name = "TRAVIK.BE";

// The status set when a number of the input lies outside what the graph
// store can hold. It stops the reading like any file failure, so the result
// file is left empty.
inline constexpr std::uint16_t status_beyond_limits = 107;

// Reads N, M and M pairs (a, b) from the input file and stores each a in the
// incoming row of b. The first failure stops the storing.
void read_input();

} // namespace funnels

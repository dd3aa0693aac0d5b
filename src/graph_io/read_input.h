// Reads the input file into the graph store.
#pragma once

namespace funnels {

inline constexpr const char* input_file_name = "TRAVIK.BE";

// Reads N, M and M pairs (a, b) from the input file and stores each a in the
// incoming row of b. The first failure stops the storing.
void read_input();

} // namespace funnels

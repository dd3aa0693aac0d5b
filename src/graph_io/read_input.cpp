// Reads the input file into the graph store.
#include "graph_io/read_input.h"

#include "graph_io/read_graph.h"

namespace funnels {

// Marked hot, as the search is: see find_funnels.
[[gnu::hot]] void read_input() {
  Unwatched unwatched;
  read_input_from(input_file_name, unwatched);
}

} // namespace funnels

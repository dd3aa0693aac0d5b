// Writes the funnel set to the result file.
#include "graph_io/write_result.h"

#include "driver/graph_store.h"
#include "files/text_file.h"

namespace funnels {

namespace {

void write_funnel_nodes(TextFile& file) {
  for (std::uint16_t node = 1; node <= graph_store.node_count; ++node) {
    if (!graph_store.funnel_set[slot(node)])
      continue;
    write_integer(file, node, 1);
    write_char(file, ' ', 0);
  }
}

} // namespace

void write_result() {
  TextFile file;
  assign(file, result_file_name);
  open_write(file);
  // any() looks at the whole set, write_funnel_nodes only at nodes 1 to node_count. They agree
  // because find_funnels resets the set and then marks no node above node_count.
  if (graph_store.funnel_set.any())
    write_funnel_nodes(file);
  else
    write_integer(file, 0, 0);
  write_line_end(file);
  close(file);
}

} // namespace funnels

// Tests of the host that serves the explain tool's copy of the file layer:
// the served input read by the program's reader, the caught output written
// by its writer, and every other name left to the system.
#include "files/served_host.h"

#include "driver/graph_store.h"
#include "files/text_file.h"
#include "graph_io/read_input.h"
#include "graph_io/write_result.h"
#include "search/find_funnels.h"

#include "graph_text.h"
#include "test_support.h"

#include <filesystem>
#include <string>

namespace funnels {
namespace {

class ServedHostTest : public test::ScratchTest {};

TEST_F(ServedHostTest, ServesOneInputCatchesOneOutputAndLeavesTheRestToTheSystem) {
  // On disk, other bytes under the same names: the serving hides them.
  support::write_file(input_file_name, support::dos_lines({"1", "0"}));
  const std::string served = support::dos_lines({"3", "3", "1 2", "2 3", "3 1"});
  {
    const served_host::Serving serving(input_file_name, served, result_file_name);
    read_input();
    EXPECT_EQ(io_status, status::ok);
    EXPECT_EQ(graph_store.node_count, 3);
    find_funnels();
    write_result();
    EXPECT_EQ(serving.written(), "1 2 3 \r\n");
  }
  EXPECT_FALSE(std::filesystem::exists(result_file_name)) << "the writer wrote to disk";

  // Without a serving, the same calls reach the files on disk.
  support::reset_program_state();
  read_input();
  EXPECT_EQ(graph_store.node_count, 1);
  find_funnels();
  write_result();
  EXPECT_EQ(support::read_file(result_file_name), "1 \r\n");

  // A name that is not served is the system's even while a serving lives.
  const served_host::Serving other("elsewhere", served, "nothing");
  support::reset_program_state();
  read_input();
  EXPECT_EQ(graph_store.node_count, 1);
  EXPECT_EQ(other.written(), std::nullopt);
}

} // namespace
} // namespace funnels

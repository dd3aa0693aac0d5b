// Tests of the result writer: the exact bytes of the result line.
#include "graph_io/write_result.h"

#include "driver/graph_store.h"
#include "files/text_file.h"

#include "graph_text.h"
#include "test_support.h"

#include <string>
#include <vector>

namespace funnels {
namespace {

// Fills the global graph state by hand, runs the writer and compares the file it leaves byte for
// byte. The helper does not touch io_status, so a failure latched before it still stands when the
// writer runs.
class WriteResultTest : public test::ScratchTest {
protected:
  static std::string result_for(int node_count, const std::vector<int>& funnels) {
    graph_store.node_count = static_cast<std::uint16_t>(node_count);
    // The loop below only adds bits, so nodes from an earlier call must go first.
    graph_store.funnel_set.reset();
    for (const int node : funnels)
      graph_store.funnel_set.set(slot(static_cast<std::uint16_t>(node)));
    write_result();
    // The marker keeps an absent file apart from an empty one, which reads as "".
    return support::read_file(result_file_name).value_or("<missing>");
  }
};

struct ResultCase {
  int node_count;
  std::vector<int> funnels;
  std::string bytes;
};

TEST_F(WriteResultTest, WritesEveryFunnelNodeFollowedByASpaceOrElseZero) {
  std::vector<int> every_node;
  std::string every_line;
  for (int node = 1; node <= max_nodes; ++node) {
    every_node.push_back(node);
    // The last number keeps its space too, so nodes 1 and 3 give "1 3 " before the line end.
    every_line += std::to_string(node) + " ";
  }
  const std::vector<ResultCase> cases = {
      {3, {1, 2, 3}, "1 2 3 \r\n"},
      {3, {1, 3}, "1 3 \r\n"},
      {3, {}, "0\r\n"},
      {0, {}, "0\r\n"},
      {max_nodes, {max_nodes}, "200 \r\n"},
      {max_nodes, every_node, every_line + "\r\n"},
  };
  for (const ResultCase& c : cases) {
    SCOPED_TRACE("expected \"" + c.bytes + "\"");
    // The cases share globals, so a failed status from one must not reach the next.
    support::reset_program_state();
    EXPECT_EQ(result_for(c.node_count, c.funnels), c.bytes);
    EXPECT_EQ(io_status, status::ok);
  }
}

TEST_F(WriteResultTest, ReplacesALongerEarlierResult) {
  support::write_file(result_file_name, "1 2 3 4 5 6 7 8 9 \r\n");
  // Any tail of the longer line left behind would break this exact match.
  EXPECT_EQ(result_for(3, {2}), "2 \r\n");
}

TEST_F(WriteResultTest, LeavesTheResultEmptyAfterAnEarlierFailure) {
  support::write_file(result_file_name, "1 2 3 \r\n");
  latch_failure(status::malformed_number);
  EXPECT_EQ(result_for(3, {1, 2, 3}), "");
}

TEST_F(WriteResultTest, LeavesAResultNameThatIsADirectoryAsItWas) {
  std::filesystem::create_directory(result_file_name);
  // Called directly, since result_for would go on to read the directory as a file.
  write_result();
  EXPECT_NE(io_status, status::ok);
  EXPECT_TRUE(std::filesystem::is_empty(result_file_name));
}

} // namespace
} // namespace funnels

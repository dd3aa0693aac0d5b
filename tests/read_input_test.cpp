// Tests of the input reader on small input files.
#include "graph_io/read_graph.h"
#include "graph_io/read_input.h"

#include "driver/graph_store.h"
#include "files/text_file.h"

#include "graph_text.h"
#include "test_support.h"

#include <cerrno>
#include <numeric>
#include <string>
#include <vector>

namespace funnels {
namespace {

using support::dos_lines;

// Writes a text as the input file of a scratch directory, runs read_input() on it and checks what
// the reader leaves in global state: io_status, first_failure and graph_store. The reader takes no
// argument and returns nothing here, so the file name and those globals are the whole interface. A
// test that reads more than once has to reset the program state in between, as the table of
// failures does.
class ReadInputTest : public test::ScratchTest {
protected:
  static void read_text(std::string_view text) {
    support::write_file(input_file_name, text);
    read_input();
  }

  // The entries of the incoming row of `node`.
  static std::vector<int> row(int node) {
    // Only the first incoming_count entries belong to the row; the array behind them is longer and
    // is not compared.
    const std::size_t index = slot(static_cast<std::uint16_t>(node));
    const auto& entries = graph_store.incoming[index];
    return {entries.begin(), entries.begin() + graph_store.incoming_count[index]};
  }

  static int stored_links() {
    // The int start value makes the sum an int, so a total such as 32,800 is not cut to the width
    // of the counters.
    return std::accumulate(graph_store.incoming_count.begin(), graph_store.incoming_count.end(), 0);
  }
};

using Row = std::vector<int>;

TEST_F(ReadInputTest, StoresEachLinkInTheRowOfItsDestination) {
  read_text(dos_lines({"3", "3", "1 2", "2 3", "3 1"}));
  EXPECT_EQ(io_status, status::ok);
  EXPECT_EQ(graph_store.node_count, 3);
  EXPECT_EQ(row(1), Row{3});
  EXPECT_EQ(row(2), Row{1});
  EXPECT_EQ(row(3), Row{2});
}

TEST_F(ReadInputTest, KeepsRepeatsInInputOrder) {
  read_text(dos_lines({"3", "4", "1 2", "3 2", "1 2", "2 2"}));
  EXPECT_EQ(io_status, status::ok);
  // The row is a list, not a set: the second "1 2" and the self-link "2 2" each take an entry of
  // their own.
  EXPECT_EQ(row(2), (Row{1, 3, 1, 2}));
}

TEST_F(ReadInputTest, IgnoresTheRestOfEachLineAndAnythingAfterTheLastPair) {
  // N is 3 and M is 2, each with the rest of its line dropped. "1 2 9" gives the link 1 to 2. The
  // second link spans lines: the empty line is skipped, "  2" gives its start and "3 x" its end.
  // "not read" would be malformed if the reader went on after M pairs.
  read_text(dos_lines({"3 3", "2 junk", "1 2 9", "", "  2", "3 x", "not read"}));
  EXPECT_EQ(io_status, status::ok);
  EXPECT_EQ(graph_store.node_count, 3);
  EXPECT_EQ(row(2), Row{1});
  EXPECT_EQ(row(3), Row{2});
  EXPECT_EQ(stored_links(), 2);
}

TEST_F(ReadInputTest, AcceptsSignsAndHexadecimal) {
  // $FFFFFFFF is -1 as a signed 32-bit value, so its negation is node 1.
  read_text(dos_lines({"$3", "+1", "-$FFFFFFFF $3"}));
  EXPECT_EQ(io_status, status::ok);
  EXPECT_EQ(row(3), Row{1});
}

TEST_F(ReadInputTest, LinesEndedByLfAloneHideEverythingAfterTheFirstNumber) {
  // Dropping the rest of the line after N looks for a CR and finds none, so it runs to the end of
  // the file. M is then read as 0, which is no failure.
  read_text("3\n3\n1 2\n2 3\n3 1\n");
  EXPECT_EQ(io_status, status::ok);
  EXPECT_EQ(graph_store.node_count, 3);
  EXPECT_EQ(stored_links(), 0);
}

TEST_F(ReadInputTest, AnEmptyFileIsAGraphWithoutNodes) {
  read_text("");
  EXPECT_EQ(io_status, status::ok);
  EXPECT_EQ(graph_store.node_count, 0);
}

TEST_F(ReadInputTest, StoresLinksIntoNodesAboveNInTheirOwnRows) {
  // The two ends have different limits: a link's start must lie within N, here 2, while its end
  // may be any node up to 200.
  read_text(dos_lines({"2", "3", "1 2", "1 3", "2 200"}));
  EXPECT_EQ(io_status, status::ok);
  EXPECT_EQ(row(2), Row{1});
  EXPECT_EQ(row(3), Row{1});
  EXPECT_EQ(row(200), Row{2});
}

TEST_F(ReadInputTest, FillsARowToItsLastEntry) {
  std::string text = dos_lines({"1", "200"});
  for (int i = 0; i < max_incoming; ++i)
    text += dos_lines({"1 1"});
  read_text(text);
  EXPECT_EQ(io_status, status::ok);
  EXPECT_EQ(row(1), Row(max_incoming, 1));
}

TEST_F(ReadInputTest, ReadsACountOfLinksAboveThe16BitSignedRange) {
  // 164 full rows: 32,800 links, more than a signed 16-bit count holds.
  constexpr int rows = 164;
  // Taken as a signed 16-bit number, 32,800 would be -32,736 and no link would be read.
  std::string text = dos_lines({std::to_string(max_nodes), std::to_string(rows * max_incoming)});
  for (int to = 1; to <= rows; ++to) {
    for (int k = 0; k < max_incoming; ++k)
      text += dos_lines({std::to_string(k % max_nodes + 1) + " " + std::to_string(to)});
  }
  read_text(text);
  EXPECT_EQ(io_status, status::ok);
  EXPECT_EQ(stored_links(), rows * max_incoming);
}

TEST_F(ReadInputTest, KeepsTheSetOfEachRowBesideIt) {
  // Row 7 takes every node, the upper half in reverse; row 9 one node.
  std::string text = dos_lines({std::to_string(max_nodes), std::to_string(max_nodes + 1)});
  for (int k = 0; k < max_nodes; ++k) {
    // With 200 nodes, k from 0 to 99 gives 1 to 100, and k from 100 to 199 gives 200 down to 101,
    // so each node comes once but not in ascending order.
    const int from = k < max_nodes / 2 ? k + 1 : max_nodes + max_nodes / 2 - k;
    text += dos_lines({std::to_string(from) + " 7"});
  }
  text += dos_lines({"5 9"});
  read_text(text);
  ASSERT_EQ(io_status, status::ok);
  for (int node = 1; node <= max_nodes; ++node) {
    NodeSet entries;
    for (const int from : row(node))
      entries.insert(static_cast<std::uint16_t>(from));
    // Comparing whole sets catches a surplus member as well as a missing one, and covers the rows
    // that stay empty.
    EXPECT_EQ(entries, graph_store.incoming_members[slot(static_cast<std::uint16_t>(node))])
        << "row " << node;
  }
  // The loop would also pass if rows and sets were both empty; these two members rule that out.
  EXPECT_TRUE(graph_store.incoming_members[slot(7)].contains(max_nodes));
  EXPECT_TRUE(graph_store.incoming_members[slot(9)].contains(5));
}

struct FailureCase {
  const char* name;
  std::string text;
  std::uint16_t status;
  int links_stored; // before the failure stopped the reading
};

TEST_F(ReadInputTest, StopsStoringAtTheFirstValueBeyondTheLimitsOrMalformed) {
  std::string full_row = dos_lines({"1", "201"});
  // The bound is inclusive, so 201 links go into node 1: 200 fill the row and the last is refused.
  for (int i = 0; i <= max_incoming; ++i)
    full_row += dos_lines({"1 1"});
  constexpr auto beyond = status::beyond_limits;
  // Some values would look valid if narrowed before the check: 65539 becomes 3 in 16 bits, and 258
  // becomes 2 in 8 bits. In the last case the valid "2 3" after the malformed pair must stay
  // unstored, hence a count of 1.
  const std::vector<FailureCase> cases = {
      {"N above 200", dos_lines({"201", "0"}), beyond, 0},
      {"N negative", dos_lines({"-1", "0"}), beyond, 0},
      {"N of 65536 + 3", dos_lines({"65539", "1", "1 2"}), beyond, 0},
      {"M above 65535", dos_lines({"3", "65536", "1 2"}), beyond, 0},
      {"M negative", dos_lines({"3", "-1", "1 2"}), beyond, 0},
      {"first member 0", dos_lines({"3", "2", "1 2", "0 2"}), beyond, 1},
      {"first member above N", dos_lines({"3", "2", "1 2", "4 2"}), beyond, 1},
      {"first member above N, before a comment", dos_lines({"3", "2", "1 2", "+4 2 x"}), beyond, 1},
      {"any pair when N is 0", dos_lines({"0", "1", "1 1"}), beyond, 0},
      {"any pair when N is 0, before a comment", dos_lines({"0", "1", "1 1 x"}), beyond, 0},
      {"second member 0", dos_lines({"3", "2", "1 2", "1 0"}), beyond, 1},
      {"second member above 200", dos_lines({"3", "2", "1 2", "1 201"}), beyond, 1},
      {"second member of 256 + 2", dos_lines({"3", "1", "1 258"}), beyond, 0},
      {"fewer pairs than M", dos_lines({"3", "3", "1 2", "2 3"}), beyond, 2},
      {"a row with 201 entries", full_row, beyond, max_incoming},
      {"malformed N", dos_lines({"3x", "1", "1 2"}), status::malformed_number, 0},
      {"malformed pair", dos_lines({"3", "3", "1 2", "1 y", "2 3"}), status::malformed_number, 1},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share the global store and status, so links_stored counts this case's links only
    // after a reset.
    support::reset_program_state();
    read_text(c.text);
    EXPECT_EQ(io_status, c.status);
    EXPECT_EQ(stored_links(), c.links_stored);
    // Holds for a refused N too: 201 or 65539 must not end up as the node count.
    EXPECT_LE(graph_store.node_count, max_nodes);
  }
}

TEST_F(ReadInputTest, AMissingInputFileStoresNothing) {
  read_input();
  EXPECT_EQ(io_status, status::not_open);
  EXPECT_EQ(graph_store.node_count, 0);
}

TEST_F(ReadInputTest, ADirectoryInPlaceOfTheInputFileStoresNothing) {
  std::filesystem::create_directory(input_file_name);
  read_input();
  // A POSIX host fails the first read, Windows the open: the same code first.
  EXPECT_EQ(first_failure.code, EISDIR);
  EXPECT_EQ(graph_store.node_count, 0);
}

} // namespace
} // namespace funnels

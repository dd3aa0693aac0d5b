// Tests of the check of clean test data: a table of inputs, each clean or
// with its first departure at its place, through --strict and through the
// input validator forms of the testlib and package-format checkers.
#include "checks/strict_input.h"

#include "checks/check_command.h"
#include "checks/judges.h"
#include "explain/reading/reading.h"

#include "graph_text.h"
#include "test_support.h"

#include <array>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace funnels {
namespace {

struct Case {
  const char* name;
  std::string text;
  // The kind of the first departure and its place as "LINE:COLUMN", or
  // empty for a clean input.
  const char* kind;
  const char* place;
};

std::string repeated(const std::string& line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i)
    text += line;
  return text;
}

const std::string triangle = support::dos_lines({"3", "3", "1 2", "2 3", "3 1"});

const std::vector<Case> cases = {
    {"the bundled example", triangle, "", ""},
    {"a final Ctrl-Z", triangle + "\x1a", "", ""},
    {"no links", support::dos_lines({"1", "0"}), "", ""},
    {"200 links into one node", "1\r\n200\r\n" + repeated("1 1\r\n", 200), "", ""},
    {"LF line ends", "3\n3\n1 2\n2 3\n3 1\n", "lf_alone", "1:2"},
    {"a lone CR", "3\r3\r\n", "cr_alone", "1:2"},
    {"no CR LF after the last line", "1\r\n1\r\n1 1", "no_final_line_end", "3:4"},
    {"an empty file", "", "no_node_count", "1:1"},
    {"the text ends after N", "3\r\n", "no_pair_count", "2:1"},
    {"N = 0", support::dos_lines({"0", "0"}), "beyond", "1:1"},
    {"N = 201", support::dos_lines({"201", "0"}), "beyond", "1:1"},
    {"N beyond what 64 bits hold", support::dos_lines({"123456789012345678901234", "0"}), "beyond",
     "1:1"},
    {"N with a sign", support::dos_lines({"+3", "0"}), "not_plain", "1:1"},
    {"N with a leading zero", support::dos_lines({"03", "0"}), "not_plain", "1:1"},
    {"a byte-order mark", "\xef\xbb\xbf" + support::dos_lines({"3", "0"}), "byte_order_mark",
     "1:1"},
    {"a blank after N", support::dos_lines({"3 ", "0"}), "text_after_number", "1:2"},
    {"M = 40001", support::dos_lines({"3", "40001"}), "beyond", "2:1"},
    {"two spaces in a link", support::dos_lines({"3", "1", "1  2"}), "link_shape", "3:2"},
    {"a blank after a link", support::dos_lines({"3", "1", "1 2 "}), "link_shape", "3:4"},
    {"a link into a node above N", support::dos_lines({"3", "1", "1 4"}), "beyond", "3:3"},
    {"a link from node 0", support::dos_lines({"3", "1", "0 1"}), "beyond", "3:1"},
    {"fewer links than M", support::dos_lines({"3", "2", "1 2"}), "too_few_links", "4:1"},
    {"a line after the last link", support::dos_lines({"3", "1", "1 2", ""}), "text_after_links",
     "4:1"},
    {"a Ctrl-Z before the end",
     "3\r\n\x1a"
     "0\r\n",
     "ctrl_z_inside", "2:1"},
    {"a Ctrl-Z inside the text, and one that ends it",
     "3\r\n\x1a"
     "0\r\n\x1a",
     "ctrl_z_inside", "2:1"},
    {"201 links into one node", "1\r\n201\r\n" + repeated("1 1\r\n", 201), "too_many_into",
     "203:3"},
};

class StrictInput : public test::ScratchTest {};

// The words of a departure that names what a person wrote: a node out of
// range as a sentence about it, a byte-order mark as one.
TEST_F(StrictInput, NamesANodeOutOfRangeAndAByteOrderMarkInASentence) {
  for (const auto& [text, message] : std::vector<std::pair<std::string, std::string>>{
           {support::dos_lines({"2", "1", "1 3"}), "node 3 is beyond N = 2"},
           {support::dos_lines({"2", "1", "0 1"}),
            "node 0 is no node: the nodes are numbered from 1 to N = 2"},
           {support::dos_lines({"201", "0"}), "N = 201: a clean input has it from 1 to 200"},
           {"\xef\xbb\xbf" + triangle,
            "a UTF-8 byte-order mark before N: a clean input is plain ASCII, without one"},
       }) {
    const std::optional<explain::StrictDeparture> departure =
        explain::strict_departure("input", text);
    ASSERT_TRUE(departure) << text;
    EXPECT_EQ(departure->message, message);
  }
}

TEST_F(StrictInput, TellsTheFirstDepartureThroughEachForm) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<explain::StrictDeparture> departure =
        explain::strict_departure("input", c.text);
    const bool clean = std::string(c.kind).empty();
    ASSERT_EQ(departure.has_value(), !clean);
    if (departure) {
      EXPECT_EQ(departure->kind, c.kind);
      EXPECT_EQ(std::to_string(departure->place.line) + ":" +
                    std::to_string(departure->place.column),
                c.place);
    }
    support::write_file("input.txt", c.text);
    std::istringstream no_input;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(explain::run_check_command({"--strict", "input.txt"}, {no_input, out, err}),
              clean ? 0 : 1);
    const std::string place = clean ? "" : "input.txt:" + std::string(c.place) + ": error: ";
    EXPECT_EQ(err.str().substr(0, place.size()), place);
    EXPECT_EQ(err.str().empty(), clean) << err.str();

    std::istringstream testlib_input(c.text);
    std::ostringstream testlib_err;
    EXPECT_EQ(explain::testlib_checker({}, {testlib_input, out, testlib_err}), clean ? 0 : 3);
    std::istringstream kattis_input(c.text);
    std::ostringstream kattis_err;
    EXPECT_EQ(explain::kattis_checker({}, {kattis_input, out, kattis_err}), clean ? 42 : 43);
    EXPECT_EQ(kattis_err.str(), testlib_err.str());
    if (!clean) {
      EXPECT_EQ(kattis_err.str().substr(0, 15), "standard input:");
    }
  }
}

// Clean test data is data that funnels reads as meant: whatever the check
// counts clean, the program's reader reads without a failure or a warning,
// taking every link. Random clean inputs, and each with one byte changed,
// since a change that the check lets through must not be one that funnels
// reads otherwise.
TEST_F(StrictInput, WhatItCountsCleanFunnelsReadsWithoutAWord) {
  std::mt19937 random(7);
  const std::string mutations = "0123456789 \r\n\t\x1a-+$x";
  int clean_mutants = 0;
  for (int round = 0; round < 200; ++round) {
    const int n = std::uniform_int_distribution<int>(1, round < 100 ? 5 : 200)(random);
    const int m = std::uniform_int_distribution<int>(0, 30)(random);
    std::uniform_int_distribution<int> node(1, n);
    std::vector<support::Link> links;
    links.reserve(static_cast<std::size_t>(m));
    for (int k = 0; k < m; ++k)
      links.push_back({node(random), node(random)});
    const std::string text = support::graph_text(n, links);
    std::string mutant = text;
    mutant[std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(random)] =
        mutations[std::uniform_int_distribution<std::size_t>(0, mutations.size() - 1)(random)];
    for (const std::string* input : std::array<const std::string*, 2>{&text, &mutant}) {
      SCOPED_TRACE(testing::PrintToString(*input));
      if (explain::strict_departure("input", *input)) {
        EXPECT_NE(input, &text) << "a clean input is counted unclean";
        continue;
      }
      clean_mutants += input == &mutant ? 1 : 0;
      support::write_file("input.txt", *input);
      const explain::Reading reading = explain::read_input_file("input.txt");
      EXPECT_FALSE(reading.failure);
      EXPECT_TRUE(reading.warnings.empty());
      ASSERT_TRUE(reading.trace.pair_count);
      EXPECT_EQ(reading.links_stored, *reading.trace.pair_count);
    }
  }
  // Some changes keep a clean input clean (a digit for a digit), so the
  // mutants test the check's edges, not only its refusals.
  EXPECT_GT(clean_mutants, 0);
}

TEST_F(StrictInput, AFileThatCannotBeOpenedIsNotClean) {
  std::istringstream no_input;
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(explain::run_check_command({"--strict", "missing.txt"}, {no_input, out, err}), 1);
  EXPECT_EQ(err.str().substr(0, 40), "missing.txt: error: cannot open the file");
}

} // namespace
} // namespace funnels

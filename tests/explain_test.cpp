// Tests of the explain tool: its messages and exit status as a process, its
// JSON read back, and its certificates on one small graph of each kind.
#include "explain/report.h"

#include "certificate_check.h"
#include "graph_text.h"
#include "test_support.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace funnels {
namespace {

namespace fs = std::filesystem;
using support::dos_lines;

constexpr int read_fine = 0;
constexpr int input_failure = 1;
constexpr int usage = 2;

class ExplainTest : public ::testing::Test {
protected:
  // Runs funnels-explain with these arguments in the scratch directory.
  test::Outcome explain(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), FUNNELS_EXPLAIN);
    test::Launch launch{dir_.path()};
    launch.command = arguments;
    return test::run_program(launch);
  }

  support::ScratchDir dir_;
};

struct MessageCase {
  const char* name;
  std::string text;
  int status;
  std::string message; // the start of the first line on standard error
};

TEST_F(ExplainTest, TellsEachFailureAndWarningWithItsPlace) {
  const std::string long_token = std::string(32, '0') + "1";
  const std::vector<MessageCase> cases = {
      {"a malformed number", dos_lines({"3", "3", "1 2", "2 3x"}), input_failure,
       "in.be:4:3: error: malformed number \"3x\""},
      {"N beyond the limits", dos_lines({"300", "0"}), input_failure,
       "in.be:1:1: error: N = 300 is beyond the limits"},
      {"M beyond the limits", dos_lines({"3", "70000"}), input_failure,
       "in.be:2:1: error: M = 70000 is beyond the limits"},
      {"a link from a node above N", dos_lines({"3", "1", "4 2"}), input_failure,
       "in.be:3:1: error: link 1 starts at node 4"},
      {"a link to a node above 200", dos_lines({"3", "1", "1 201"}), input_failure,
       "in.be:3:3: error: link 1 leads to node 201"},
      {"fewer links than M", dos_lines({"3", "3", "1 2"}), input_failure,
       "in.be:4:1: error: the text ends after 1 link, fewer than the M = 3"},
      {"a byte-order mark", "\xEF\xBB\xBF" + dos_lines({"1", "0"}), input_failure,
       "in.be:1:1: error: malformed number \"\\xEF\\xBB\\xBF1\""},
      {"LF line ends", "3\n3\n1 2\n2 3\n3 1\n", read_fine,
       "in.be:1:2: warning: the lines end with LF alone"},
      {"text after a Ctrl-Z", dos_lines({"2", "1", "1 2"}) + "\x1A" + "2 1\r\n", read_fine,
       "in.be:4:1: warning: a Ctrl-Z ends the text here"},
      {"text after the links", dos_lines({"2", "1", "1 2", "2 1"}), read_fine,
       "in.be:4:1: warning: text after the last of the M = 1 links"},
      {"a link into a node above N", dos_lines({"2", "2", "1 2", "1 5"}), read_fine,
       "in.be:4:3: warning: 1 link leads into a node above N = 2"},
      {"a token cut", dos_lines({long_token, "0"}), read_fine,
       "in.be:1:1: warning: this token is longer than 32 bytes"},
      {"N alone", dos_lines({"3"}), read_fine, "in.be:2:1: warning: the text ends after N"},
      {"an empty file", "", read_fine, "in.be: warning: the file is empty"},
      {"the example", support::read_file(FUNNELS_EXAMPLES_DIR "/TRAVIK.BE").value_or(""), read_fine,
       ""},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(c.name);
    support::write_file("in.be", c.text);
    const test::Outcome outcome = explain({"in.be"});
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.errors.substr(0, c.message.size()), c.message) << outcome.errors;
    if (c.message.empty()) {
      EXPECT_EQ(outcome.errors, "");
    }
    EXPECT_NE(outcome.output.find("Result: "), std::string::npos) << outcome.output;
  }
}

TEST_F(ExplainTest, TellsWhenTheFileCannotBeOpenedOrRead) {
  const test::Outcome missing = explain({"missing.be"});
  EXPECT_EQ(missing.status, input_failure);
  EXPECT_EQ(missing.errors, "missing.be: error: cannot open the file: No such file or directory\n");

  fs::create_directory("dir.be");
  const test::Outcome directory = explain({"dir.be"});
  EXPECT_EQ(directory.status, input_failure);
  // Windows refuses a directory at the open, a POSIX host at the first read.
  EXPECT_EQ(directory.errors, test::posix_host
                                  ? "dir.be:1:1: error: cannot read the file: Is a directory\n"
                                  : "dir.be: error: cannot open the file: Is a directory\n");
}

TEST_F(ExplainTest, ReportsTheExampleInWords) {
  support::write_file("TRAVIK.BE", dos_lines({"3", "4", "1 2", "2 3", "3 1", "1 3"}));
  const test::Outcome outcome = explain({});
  EXPECT_EQ(outcome.status, read_fine);
  EXPECT_EQ(outcome.output, "Reading TRAVIK.BE as funnels does:\n"
                            "  N = 3, M = 4: 4 links stored.\n"
                            "Result: funnels writes the line \"1 3 \\r\\n\" to TRAVIK.KI.\n"
                            "Verdicts:\n"
                            "  funnel nodes 1, 3: every node reaches each of them, and without any "
                            "one of them the graph has no cycle.\n"
                            "  not a funnel node: 2, since the cycle 1 -> 3 -> 1 avoids it.\n");
}

TEST_F(ExplainTest, WarnsWhenTheResultFileHereCannotBeWritten) {
  support::write_file("TRAVIK.BE", dos_lines({"1", "0"}));
  fs::create_directory("TRAVIK.KI");
  const test::Outcome outcome = explain({});
  EXPECT_EQ(outcome.status, read_fine);
  EXPECT_EQ(outcome.errors.rfind("TRAVIK.BE: warning: TRAVIK.KI here is a directory", 0), 0U)
      << outcome.errors;
  // Named on the command line, the file is explained wherever it is.
  EXPECT_EQ(explain({"TRAVIK.BE"}).errors, "");
}

TEST_F(ExplainTest, RefusesWrongUsageWithStatus2) {
  support::write_file("in.be", dos_lines({"2", "1", "1 2"}));
  const std::vector<std::vector<std::string>> wrong = {{"--bogus"},
                                                       {"in.be", "in.be"},
                                                       {"--json", "--dot"},
                                                       {"--node", "1"},
                                                       {"--dot", "--node", "0"},
                                                       {"--dot", "--node", "x"},
                                                       {"--dot", "--node", "3", "in.be"},
                                                       {"--dot", "--node"}};
  for (const auto& arguments : wrong) {
    SCOPED_TRACE(arguments.front());
    const test::Outcome outcome = explain(arguments);
    EXPECT_EQ(outcome.status, usage);
    EXPECT_NE(outcome.errors.find("usage: funnels-explain"), std::string::npos) << outcome.errors;
    EXPECT_EQ(outcome.output, "");
  }
  for (const char* asked : {"--help", "--version"}) {
    const test::Outcome outcome = explain({asked});
    EXPECT_EQ(outcome.status, read_fine);
    EXPECT_NE(outcome.output.find("funnels-explain"), std::string::npos);
  }
}

TEST_F(ExplainTest, WritesJsonThatReadsBack) {
  support::write_file("in.be", dos_lines({"3", "3", "1 2", "2 2", "1 3"}));
  const test::Outcome outcome = explain({"--json", "in.be"});
  ASSERT_EQ(outcome.status, read_fine);
  const nlohmann::json report = nlohmann::json::parse(outcome.output);
  EXPECT_TRUE(report["failure"].is_null());
  EXPECT_EQ(report["result"], "0\r\n");
  EXPECT_EQ(report["funnels"], nlohmann::json::array());
  ASSERT_EQ(report["nodes"].size(), 3U);
  EXPECT_EQ(report["nodes"][0],
            (nlohmann::json{{"node", 1}, {"funnel", false}, {"unreached_from", 2}}));
  EXPECT_EQ(report["nodes"][2]["unreached_from"], 2);

  support::write_file("bad.be", dos_lines({"3", "1", "1 x"}));
  const test::Outcome failed = explain({"--json", "bad.be"});
  ASSERT_EQ(failed.status, input_failure);
  const nlohmann::json failure = nlohmann::json::parse(failed.output);
  EXPECT_EQ(failure["failure"]["kind"], "malformed_number");
  EXPECT_EQ(failure["failure"]["line"], 3);
  EXPECT_EQ(failure["failure"]["column"], 3);
  EXPECT_EQ(failure["failure"]["offset"], 8);
  EXPECT_TRUE(failure["result"].is_null());
  EXPECT_EQ(failure["nodes"], nlohmann::json::array());
}

TEST_F(ExplainTest, DrawsTheGraphAndACertificate) {
  support::write_file("in.be", dos_lines({"3", "5", "1 2", "2 3", "3 1", "1 3", "1 3"}));
  const test::Outcome outcome = explain({"--dot", "--node", "2", "in.be"});
  ASSERT_EQ(outcome.status, read_fine);
  const std::string& dot = outcome.output;
  EXPECT_EQ(dot.rfind("digraph funnels {", 0), 0U);
  EXPECT_NE(dot.find("1 [style=filled"), std::string::npos);
  EXPECT_NE(dot.find("1 -> 3 [label=\"x2\", color="), std::string::npos) << dot;
  EXPECT_NE(dot.find("3 -> 1 [color="), std::string::npos) << dot;
  EXPECT_NE(dot.find("2 -> 3;"), std::string::npos) << dot;
  EXPECT_NE(dot.find("the cycle 1 -> 3 -> 1 (red) avoids it"), std::string::npos) << dot;
}

struct CertificateCase {
  const char* name;
  int node_count;
  std::vector<support::Link> links;
  std::vector<explain::Verdict> verdicts;
};

TEST(Certificates, GiveACheckableReasonForEveryNode) {
  using explain::VerdictKind;
  const std::vector<CertificateCase> cases = {
      {"every node a funnel node",
       3,
       {{1, 2}, {2, 3}, {3, 1}},
       {{1, VerdictKind::funnel, 0, {}},
        {2, VerdictKind::funnel, 0, {}},
        {3, VerdictKind::funnel, 0, {}}}},
      {"nodes that others do not reach",
       3,
       {{1, 2}},
       {{1, VerdictKind::unreached, 2, {}},
        {2, VerdictKind::unreached, 3, {}},
        {3, VerdictKind::unreached, 1, {}}}},
      {"a cycle that avoids node 2, found once and given again",
       4,
       {{1, 2}, {2, 3}, {3, 1}, {1, 3}, {3, 4}, {4, 1}},
       {{1, VerdictKind::funnel, 0, {}},
        {2, VerdictKind::cycle, 0, {1, 3, 1}},
        {3, VerdictKind::funnel, 0, {}},
        {4, VerdictKind::cycle, 0, {1, 3, 1}}}},
      {"a self-link",
       2,
       {{1, 2}, {2, 1}, {2, 2}},
       {{1, VerdictKind::cycle, 0, {2, 2}}, {2, VerdictKind::funnel, 0, {}}}},
  };
  for (const CertificateCase& c : cases) {
    SCOPED_TRACE(c.name);
    support::load_graph(c.node_count, c.links);
    const std::vector<explain::Verdict> verdicts = explain::verdicts(explain::stored_graph());
    ASSERT_EQ(verdicts.size(), c.verdicts.size());
    for (std::size_t i = 0; i < verdicts.size(); ++i) {
      SCOPED_TRACE("node " + std::to_string(verdicts[i].node));
      EXPECT_EQ(support::certificate_fault(c.node_count, c.links, verdicts[i]), std::nullopt);
      EXPECT_EQ(verdicts[i].kind, c.verdicts[i].kind);
      EXPECT_EQ(verdicts[i].unreached_from, c.verdicts[i].unreached_from);
      EXPECT_EQ(verdicts[i].cycle, c.verdicts[i].cycle);
    }
  }
}

TEST(Certificates, TheCheckerRejectsWrongCertificates) {
  using explain::VerdictKind;
  const std::vector<support::Link> links = {{1, 2}, {2, 3}, {3, 1}, {1, 3}};
  const std::vector<explain::Verdict> wrong = {
      {1, VerdictKind::cycle, 0, {1, 3, 1}},    // passes through the node
      {2, VerdictKind::cycle, 0, {3, 1, 3, 1}}, // a node twice
      {2, VerdictKind::cycle, 0, {3, 2, 3}},    // passes through the node, and no link 3 -> 2
      {2, VerdictKind::cycle, 0, {1, 3}},       // does not close
      {2, VerdictKind::funnel, 0, {}},          // the cycle 1 -> 3 -> 1 avoids it
      {2, VerdictKind::unreached, 3, {}},       // node 3 reaches 2
  };
  for (const explain::Verdict& verdict : wrong)
    EXPECT_NE(support::certificate_fault(3, links, verdict), std::nullopt);
}

TEST(Certificates, ListNodesWithRuns) {
  EXPECT_EQ(explain::node_list({1, 2, 3, 5, 7, 8}), "1-3, 5, 7, 8");
  EXPECT_EQ(explain::node_list({4}), "4");
  EXPECT_EQ(explain::node_list({}), "");
}

} // namespace
} // namespace funnels

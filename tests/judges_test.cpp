// The judging loop of each system, run end to end with the checkers as
// processes: the files in place, the arguments in that system's order, and
// the exit status and the files it reads back. The submissions are funnels
// itself, which must pass, and two of known verdicts made from its result:
// one drops the last funnel node, one ends the line with LF alone.
#include "graph_text.h"
#include "test_support.h"

#include <filesystem>
#include <string>
#include <vector>

namespace funnels {
namespace {

namespace fs = std::filesystem;

struct Submission {
  const char* name;
  std::string output;
  // Right by default, and right where the bytes are asked for.
  bool right;
  bool right_exactly;
};

class JudgingLoop : public test::ScratchTest {
protected:
  // Every test here runs the programs as processes.
  void SetUp() override {
    if (!test::runs_processes)
      GTEST_SKIP() << test::skip_without_processes;
  }

  // What funnels writes for the input, run as the submission would be.
  std::string funnels_output(const std::string& input) {
    fs::create_directory("submission");
    support::write_file("submission/TRAVIK.BE", input);
    const test::Outcome run = test::run_program({dir_.path() / "submission"});
    EXPECT_EQ(run.status, 0);
    return support::read_file("submission/TRAVIK.KI").value_or("");
  }

  std::vector<Submission> submissions(const std::string& input) {
    const std::string right = funnels_output(input);
    // "1 2 3 \r\n": the last node is the word before the last space.
    std::string dropped = right.substr(0, right.size() - 3);
    dropped.erase(dropped.find_last_of(' ') + 1);
    dropped += "\r\n";
    std::string lf = right;
    lf.erase(lf.size() - 2, 1);
    return {{"funnels", right, true, true},
            {"the last funnel node dropped", dropped, false, false},
            {"LF line ends", lf, true, false}};
  }

  test::Outcome judge(std::vector<std::string> command,
                      const std::optional<fs::path>& input = std::nullopt) {
    test::Launch launch{dir_.path() / "judge", std::move(command)};
    launch.standard_input = input;
    return test::run_program(launch);
  }

  void put_files(const std::string& input, const Submission& submission) {
    fs::remove_all("judge");
    fs::create_directories("judge/feedback");
    support::write_file("judge/input.txt", input);
    support::write_file("judge/answer.txt", submissions_[0].output);
    support::write_file("judge/output.txt", submission.output);
  }

  std::vector<Submission> submissions_;
};

// The bundled example, whose funnel nodes are all three nodes.
const std::string example = support::dos_lines({"3", "3", "1 2", "2 3", "3 1"});

TEST_F(JudgingLoop, EachSystemPassesFunnelsAndKnowsTheWrongSubmissions) {
  submissions_ = submissions(example);
  ASSERT_EQ(submissions_[1].output, "1 2 \r\n");
  for (const Submission& submission : submissions_) {
    SCOPED_TRACE(submission.name);
    put_files(example, submission);

    const test::Outcome testlib =
        judge({FUNNELS_CHECK_TESTLIB, "input.txt", "output.txt", "answer.txt", "report.txt"});
    EXPECT_EQ(testlib.status, submission.right ? 0 : 1) << testlib.console;
    const std::string report = support::read_file("judge/report.txt").value_or("");
    EXPECT_EQ(report.substr(0, 3), submission.right ? "ok " : "wro") << report;
    const test::Outcome testlib_exact =
        judge({FUNNELS_CHECK_TESTLIB, "--exact", "input.txt", "output.txt", "answer.txt"});
    EXPECT_EQ(testlib_exact.status, submission.right_exactly ? 0 : submission.right ? 2 : 1);

    const test::Outcome cms = judge({FUNNELS_CHECK_CMS, "input.txt", "answer.txt", "output.txt"});
    EXPECT_EQ(cms.status, 0);
    EXPECT_EQ(cms.output, submission.right ? "1.0\n" : "0.0\n");

    const fs::path output = dir_.path() / "judge" / "output.txt";
    const test::Outcome kattis =
        judge({FUNNELS_CHECK_KATTIS, "input.txt", "answer.txt", "feedback"}, output);
    EXPECT_EQ(kattis.status, submission.right ? 42 : 43) << kattis.console;
    EXPECT_TRUE(support::read_file("judge/feedback/judgemessage.txt"));
    const test::Outcome kattis_exact =
        judge({FUNNELS_CHECK_KATTIS, "input.txt", "answer.txt", "feedback", "exact"}, output);
    EXPECT_EQ(kattis_exact.status, submission.right_exactly ? 42 : 43);
  }
}

TEST_F(JudgingLoop, TheValidatorsReadTheInputOnStandardInput) {
  fs::create_directory("judge");
  for (const auto& [text, clean] : std::vector<std::pair<std::string, bool>>{
           {example, true}, {"3\n3\n1 2\n2 3\n3 1\n", false}}) {
    support::write_file("judge/input.txt", text);
    const fs::path input = dir_.path() / "judge" / "input.txt";
    EXPECT_EQ(judge({FUNNELS_CHECK_KATTIS}, input).status, clean ? 42 : 43);
    const test::Outcome testlib = judge({FUNNELS_CHECK_TESTLIB}, input);
    EXPECT_EQ(testlib.status, clean ? 0 : 3);
    EXPECT_EQ(testlib.errors, clean ? ""
                                    : "standard input:1:2: error: this line ends with LF alone: a "
                                      "clean input ends every line with CR LF\n");
  }
}

} // namespace
} // namespace funnels

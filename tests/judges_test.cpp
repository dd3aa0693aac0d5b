// The judging loop of each system, run end to end with the checkers as
// processes: the files in place, the arguments in that system's order, and
// the exit status and the files it reads back. The submissions are funnels
// itself, which must pass, and two of known verdicts made from its result:
// one drops the last funnel node, one ends the line with LF alone.
#include "graph_text.h"
#include "test_support.h"

#include <filesystem>
#include <sstream>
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

    // testlib: the message on stderr after the verdict word; in REPORT
    // alone; in its XML result with -appes; the test's set and group given.
    const test::Outcome testlib =
        judge({FUNNELS_CHECK_TESTLIB, "input.txt", "output.txt", "answer.txt"});
    EXPECT_EQ(testlib.status, submission.right ? 0 : 1) << testlib.console;
    const std::string word = submission.right ? "ok " : "wrong answer ";
    ASSERT_EQ(testlib.errors.substr(0, word.size()), word);
    const std::string message =
        testlib.errors.substr(word.size(), testlib.errors.size() - word.size() - 1);
    const test::Outcome reported =
        judge({FUNNELS_CHECK_TESTLIB, "--testset", "tests", "--group", "g1", "input.txt",
               "output.txt", "answer.txt", "report.txt"});
    EXPECT_EQ(reported.status, testlib.status);
    EXPECT_EQ(support::read_file("judge/report.txt"), message);
    const test::Outcome appes = judge(
        {FUNNELS_CHECK_TESTLIB, "input.txt", "output.txt", "answer.txt", "report.xml", "-APPES"});
    EXPECT_EQ(appes.status, testlib.status);
    EXPECT_EQ(support::read_file("judge/report.xml"),
              "<?xml version=\"1.0\" encoding=\"windows-1251\"?><result outcome = \"" +
                  std::string(submission.right ? "accepted" : "wrong-answer") + "\">" + message +
                  "</result>\n");
    const test::Outcome testlib_exact =
        judge({FUNNELS_CHECK_TESTLIB, "--exact", "input.txt", "output.txt", "answer.txt"});
    EXPECT_EQ(testlib_exact.status, submission.right_exactly ? 0 : submission.right ? 2 : 1);

    // CMS: its Batch task type's three arguments, and BatchAndOutput's four.
    for (const char* kind : {"", "batch", "outputonly"}) {
      std::vector<std::string> command = {FUNNELS_CHECK_CMS, "input.txt", "answer.txt",
                                          "output.txt"};
      if (*kind != '\0')
        command.emplace_back(kind);
      const test::Outcome cms = judge(command);
      EXPECT_EQ(cms.status, 0) << kind << cms.console;
      EXPECT_EQ(cms.output, submission.right ? "1.0\n" : "0.0\n");
    }

    // The package format: its validator flags as the package gives them.
    const fs::path output = dir_.path() / "judge" / "output.txt";
    const test::Outcome kattis =
        judge({FUNNELS_CHECK_KATTIS, "input.txt", "answer.txt", "feedback/"}, output);
    EXPECT_EQ(kattis.status, submission.right ? 42 : 43) << kattis.console;
    EXPECT_EQ(kattis.console, "");
    EXPECT_TRUE(support::read_file("judge/feedback/judgemessage.txt"));
    for (const std::vector<std::string>& flags : std::vector<std::vector<std::string>>{
             {"exact"}, {"space_change_sensitive"}, {"case_sensitive", "space_change_sensitive"}}) {
      std::vector<std::string> command = {FUNNELS_CHECK_KATTIS, "input.txt", "answer.txt",
                                          "feedback/"};
      command.insert(command.end(), flags.begin(), flags.end());
      EXPECT_EQ(judge(command, output).status, submission.right_exactly ? 42 : 43);
    }
    const test::Outcome tolerant =
        judge({FUNNELS_CHECK_KATTIS, "input.txt", "answer.txt", "feedback/", "case_sensitive",
               "float_tolerance", "1e-6", "float_relative_tolerance", "1e-9",
               "float_absolute_tolerance", "0.5"},
              output);
    EXPECT_EQ(tolerant.status, kattis.status);
  }
}

// A flag the format does not know, or a tolerance without its value, is a
// fault of the package: a judge error that names it, told once.
TEST_F(JudgingLoop, AnUnknownValidatorFlagIsAJudgeErrorThatNamesIt) {
  submissions_ = submissions(example);
  put_files(example, submissions_[0]);
  const fs::path output = dir_.path() / "judge" / "output.txt";
  for (const auto& [flag, words] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"loose"},
            "unknown validator flag loose: the flags are exact, space_change_sensitive, "
            "case_sensitive, float_tolerance E, float_relative_tolerance E and "
            "float_absolute_tolerance E\n"},
           {{"float_tolerance"}, "the validator flag float_tolerance needs a value\n"}}) {
    std::vector<std::string> command = {FUNNELS_CHECK_KATTIS, "input.txt", "answer.txt",
                                        "feedback"};
    command.insert(command.end(), flag.begin(), flag.end());
    const test::Outcome kattis = judge(command, output);
    EXPECT_EQ(kattis.status, 1);
    EXPECT_EQ(kattis.console, "");
    EXPECT_EQ(support::read_file("judge/feedback/judgeerror.txt"), words);
  }
}

TEST_F(JudgingLoop, TheValidatorsReadTheInputOnStandardInputWhateverTheyAreGiven) {
  fs::create_directory("judge");
  // The arguments of testlib's validators and a package's input validator
  // flags change nothing: a clean input passes and another fails.
  const std::vector<std::vector<std::string>> testlib_calls = {
      {},
      {"--testset", "tests", "--group", "g1"},
      {"--group", "samples", "--testOverviewLogFileName", "overview.log", "--testMarkupFileName",
       "markup.txt", "--testCase", "3", "--testCaseFileName", "03"},
      {"--unknown-to-testlib"}};
  const std::vector<std::vector<std::string>> kattis_calls = {
      {}, {"small"}, {"--max-n", "200", "connected"}};
  for (const auto& [text, clean] : std::vector<std::pair<std::string, bool>>{
           {example, true}, {"3\n3\n1 2\n2 3\n3 1\n", false}}) {
    support::write_file("judge/input.txt", text);
    const fs::path input = dir_.path() / "judge" / "input.txt";
    for (const std::vector<std::string>& flags : kattis_calls) {
      std::vector<std::string> command = {FUNNELS_CHECK_KATTIS};
      command.insert(command.end(), flags.begin(), flags.end());
      EXPECT_EQ(judge(command, input).status, clean ? 42 : 43) << testing::PrintToString(flags);
    }
    for (const std::vector<std::string>& arguments : testlib_calls) {
      SCOPED_TRACE(testing::PrintToString(arguments));
      std::vector<std::string> command = {FUNNELS_CHECK_TESTLIB};
      command.insert(command.end(), arguments.begin(), arguments.end());
      const test::Outcome testlib = judge(command, input);
      EXPECT_EQ(testlib.status, clean ? 0 : 3);
      EXPECT_EQ(testlib.errors, clean ? ""
                                      : "standard input:1:2: error: this line ends with LF alone: "
                                        "a clean input ends every line with CR LF\n");
    }
  }
}

// An output far larger than any answer, of each kind a runaway program
// writes, checked by each checker within an address space that the whole
// output would not fit in, let alone the memory per byte that reading it
// whole would take: the verdict of each system's default, and messages
// within what each system keeps.
TEST_F(JudgingLoop, ALargeOutputIsCheckedInBoundedMemoryWithABoundedMessage) {
  if (!test::posix_host || test::sanitized_build)
    GTEST_SKIP() << "address-space limits are POSIX's, and the sanitizers' shadow exceeds them";
  // 64 MiB of output under a limit of 96 MiB of address space.
  constexpr std::size_t output_bytes = std::size_t{64} << 20;
  constexpr long address_space = 96L << 20;
  const std::string malformed = support::dos_lines({"3", "2", "1 2", "2 x"});
  struct Large {
    const char* name;
    const std::string& input;
    std::string output;
    bool right;
  };
  const std::vector<Large> cases = {
      {"the result, then line ends", example, "1 2 3 \r\n" + std::string(output_bytes, '\n'), true},
      {"line ends alone where funnels writes nothing", malformed, std::string(output_bytes, '\n'),
       true},
      {"one node again and again", example,
       [] {
         std::string text;
         while (text.size() < output_bytes)
           text += "3 ";
         return text;
       }(),
       false},
      {"the result after a mebibyte of blanks", example,
       std::string(output_bytes, ' ') + "1 2 3 \r\n", false},
  };
  for (const Large& large : cases) {
    SCOPED_TRACE(large.name);
    fs::remove_all("judge");
    fs::create_directories("judge/feedback");
    support::write_file("judge/input.txt", large.input);
    support::write_file("judge/answer.txt",
                        large.input == example ? std::string("1 2 3 \r\n") : std::string());
    support::write_file("judge/output.txt", large.output);
    const auto limited = [&](std::vector<std::string> command) {
      test::Launch launch{dir_.path() / "judge", std::move(command)};
      launch.address_space_limit = address_space;
      launch.standard_input = dir_.path() / "judge" / "output.txt";
      return test::run_program(launch);
    };
    const test::Outcome testlib =
        limited({FUNNELS_CHECK_TESTLIB, "input.txt", "output.txt", "answer.txt"});
    EXPECT_EQ(testlib.status, large.right ? 0 : 1) << testlib.errors.substr(0, 2000);
    // testlib keeps 32,000 characters of a message.
    EXPECT_LT(testlib.errors.size(), 32'000U);
    const test::Outcome cms =
        limited({FUNNELS_CHECK_CMS, "input.txt", "answer.txt", "output.txt", "batch"});
    EXPECT_EQ(cms.status, 0) << cms.errors.substr(0, 2000);
    EXPECT_EQ(cms.output, large.right ? "1.0\n" : "0.0\n");
    const test::Outcome kattis =
        limited({FUNNELS_CHECK_KATTIS, "input.txt", "answer.txt", "feedback"});
    EXPECT_EQ(kattis.status, large.right ? 42 : 43) << kattis.console.substr(0, 2000);
    const std::string message = support::read_file("judge/feedback/judgemessage.txt").value_or("");
    EXPECT_LE(message.size(), 50'000U);
    EXPECT_NE(message.find(" holds "), std::string::npos) << message.substr(0, 2000);
  }
}

// Every departure with its certificate is far more than a jury's message
// keeps: the first ones go whole, in order, and the rest are counted.
TEST_F(JudgingLoop, TheJurysMessageKeepsTheFirstDeparturesAndCountsTheRest) {
  // A cycle through all 200 nodes: each is a funnel node, and an answer of
  // node 1 alone leaves out 199, each with a certificate of 200 nodes.
  std::vector<support::Link> cycle;
  for (int v = 1; v <= 200; ++v)
    cycle.emplace_back(v, v % 200 + 1);
  const std::string input = support::graph_text(200, cycle);
  fs::remove_all("judge");
  fs::create_directories("judge/feedback");
  support::write_file("judge/input.txt", input);
  support::write_file("judge/answer.txt", funnels_output(input));
  support::write_file("judge/output.txt", "1 \r\n");
  const test::Outcome kattis = judge({FUNNELS_CHECK_KATTIS, "input.txt", "answer.txt", "feedback"},
                                     dir_.path() / "judge" / "output.txt");
  EXPECT_EQ(kattis.status, 43);
  const std::string message = support::read_file("judge/feedback/judgemessage.txt").value_or("");
  EXPECT_LE(message.size(), 50'000U);
  const std::string start = "Checking standard input against what funnels writes for "
                            "input.txt:\n  funnels writes the line \"1 2 3 4 5 6 7 8 9 ";
  EXPECT_EQ(message.substr(0, start.size()), start);
  EXPECT_NE(message.find("200 \\r\\n\"; standard input holds \"1 \\r\\n\".\nVerdict: wrong.\n"),
            std::string::npos)
      << message.substr(0, 2000);
  // The departures told, each a left-out node in ascending order, and then
  // the count of the rest.
  std::size_t told = 0;
  std::istringstream lines(message);
  std::string last;
  for (std::string line; std::getline(lines, line); last = line) {
    if (line.find("is left out, but it is a funnel node") == std::string::npos)
      continue;
    ++told;
    EXPECT_NE(line.find("node " + std::to_string(told + 1) + " is left out"), std::string::npos)
        << line;
  }
  EXPECT_GT(told, 0U);
  EXPECT_LT(told, 199U);
  EXPECT_EQ(last, "  " + std::to_string(199 - told) +
                      " more departures; funnels-explain --check tells them all.");
}

} // namespace
} // namespace funnels

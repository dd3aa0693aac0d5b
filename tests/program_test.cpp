// Tests of the whole program, run as a process in a scratch directory.
#include "graph_text.h"
#include "test_support.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace funnels {
namespace {

namespace fs = std::filesystem;
using support::dos_lines;
using support::read_file;
using support::write_file;

constexpr const char* input_name = "TRAVIK.BE";
constexpr const char* result_name = "TRAVIK.KI";
constexpr int interrupted = 255;

class ProgramTest : public ::testing::Test {
protected:
  // Every test here runs the program as a process.
  void SetUp() override {
    if (!test::runs_processes)
      GTEST_SKIP() << test::skip_without_processes;
  }

  // Runs the program and expects it to end with status 0, printing nothing.
  static void run_quietly(const test::Launch& launch) {
    const test::Outcome outcome = test::run_program(launch);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.console, "");
  }

  std::optional<std::string> result_of_run() {
    run_quietly({dir_.path()});
    return read_file(result_name);
  }

  support::ScratchDir dir_;
};

struct RunCase {
  const char* name;
  std::optional<std::string> input; // no input file when empty
  std::string result;
};

std::string chain_input(int length) {
  std::string text = dos_lines({std::to_string(length), std::to_string(length - 1)});
  for (int node = 1; node < length; ++node)
    text += dos_lines({std::to_string(node) + " " + std::to_string(node + 1)});
  return text;
}

TEST_F(ProgramTest, WritesTheResultOrAnEmptyFileAfterAFailure) {
  const std::vector<RunCase> cases = {
      {"the example", read_file(FUNNELS_EXAMPLES_DIR "/TRAVIK.BE"), "1 2 3 \r\n"},
      {"no funnel", dos_lines({"2", "2", "1 1", "1 2"}), "0\r\n"},
      {"no nodes", dos_lines({"0", "0"}), "0\r\n"},
      {"an empty input", "", "0\r\n"},
      {"a long chain", chain_input(200), "200 \r\n"},
      {"no input file", std::nullopt, ""},
      {"a malformed number", dos_lines({"3", "1", "1 2x"}), ""},
      {"input beyond the limits", dos_lines({"3", "1", "1 201"}), ""},
      {"fewer pairs than announced", dos_lines({"3", "3", "1 2"}), ""},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(input_name);
    if (c.input)
      write_file(input_name, *c.input);
    write_file(result_name, "an earlier, longer result\r\n");
    EXPECT_EQ(result_of_run(), c.result);
  }
}

TEST_F(ProgramTest, TwoRunsGiveTheSameBytes) {
  write_file(input_name, dos_lines({"4", "4", "1 2", "2 3", "3 4", "4 2"}));
  const auto first = result_of_run();
  EXPECT_EQ(first, "2 3 4 \r\n");
  EXPECT_EQ(result_of_run(), first);
}

TEST_F(ProgramTest, AResultNameThatIsADirectoryIsLeftAlone) {
  write_file(input_name, dos_lines({"1", "0"}));
  fs::create_directory(result_name);
  run_quietly({dir_.path()});
  EXPECT_TRUE(fs::is_directory(result_name));
  EXPECT_TRUE(fs::is_empty(result_name));
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 2);
}

TEST_F(ProgramTest, AFullDeviceEndsTheRunNormally) {
  if (!test::posix_host)
    GTEST_SKIP() << "/dev/full is POSIX's";
  write_file(input_name, dos_lines({"1", "0"}));
  fs::create_symlink("/dev/full", result_name);
  run_quietly({dir_.path()});
}

TEST_F(ProgramTest, AFileSizeLimitLeavesAnEmptyResult) {
  if (!test::posix_host)
    GTEST_SKIP() << "file-size limits (RLIMIT_FSIZE, SIGXFSZ) are POSIX's";
  write_file(input_name, dos_lines({"3", "3", "1 2", "2 3", "3 1"}));
  // At 3 bytes the write falls short; at 0 it fails at once and the host
  // raises SIGXFSZ, which must not end the process.
  for (const long limit : {3L, 0L}) {
    SCOPED_TRACE("limit " + std::to_string(limit));
    test::Launch launch{dir_.path()};
    launch.file_size_limit = limit;
    run_quietly(launch);
    EXPECT_EQ(read_file(result_name), "");
  }
}

TEST_F(ProgramTest, AResultPipeWithoutAReaderEndsTheRunNormally) {
  if (!test::posix_host)
    GTEST_SKIP() << "SIGPIPE is POSIX's";
  // The write to a pipe whose read end is closed raises SIGPIPE, which must
  // come back as a write error.
  write_file(input_name, dos_lines({"1", "0"}));
  const test::PipeWithoutReader pipe;
  fs::create_symlink(pipe.path(), result_name);
  run_quietly({dir_.path()});
}

TEST_F(ProgramTest, ReadsNoFurtherThanTheLastLineItNeeds) {
  if (!test::posix_host)
    GTEST_SKIP() << "FIFOs are POSIX's";
  // The input comes through a FIFO whose writer stays open after the last
  // line, so a read beyond what the reading needs would wait for ever. Each
  // last line is complete without a byte from the next chunk.
  const std::vector<RunCase> cases = {
      {"a usual line", "2\r\n1\r\n1 2\r\n", "2 \r\n"},
      {"a CR alone, then more", "2\r\n1\r\n1 2\rX", "2 \r\n"},
      {"a CR alone, then a pair", "2\r\n1\r\n1 2\r1 2", "2 \r\n"},
      {"a comment", "2\r\n1\r\n1 2 x\r\n", "2 \r\n"},
      {"text after the last line", "2\r\n1\r\n1 2\r\n3", "2 \r\n"},
  };
  test::make_fifo(input_name);
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::Child child({dir_.path()});
    test::FifoWriter writer(input_name);
    ASSERT_TRUE(writer.is_open());
    ASSERT_TRUE(writer.put(*c.input));
    const bool ended = child.ends_within(std::chrono::seconds(20));
    writer.close();
    EXPECT_TRUE(ended) << "the program waited for more input";
    EXPECT_EQ(child.wait(), 0);
    EXPECT_EQ(read_file(result_name), c.result);
  }
}

class InterruptTest : public ProgramTest {
protected:
  void SetUp() override {
    if (!test::runs_processes)
      GTEST_SKIP() << test::skip_without_processes;
    if (!test::posix_host)
      GTEST_SKIP() << "these send SIGINT to a program blocked on a FIFO, both POSIX's";
    test::make_fifo(input_name);
    write_file(result_name, "an earlier result\r\n");
  }
};

TEST_F(InterruptTest, CtrlCWhileWaitingForInputEndsWithStatus255AndKeepsTheResult) {
  test::Child child({dir_.path()});
  test::FifoWriter writer(input_name);
  ASSERT_TRUE(writer.is_open());
  ASSERT_TRUE(writer.put("3\r\n")); // the program is now inside its read
  child.interrupt();
  EXPECT_EQ(child.wait(), interrupted);
  writer.close();
  EXPECT_EQ(child.console(), "");
  EXPECT_EQ(read_file(result_name), "an earlier result\r\n");
}

TEST_F(InterruptTest, AnIgnoredCtrlCStaysIgnored) {
  test::Launch launch{dir_.path()};
  launch.ignore_interrupt = true;
  test::Child child(launch);
  test::FifoWriter writer(input_name);
  ASSERT_TRUE(writer.is_open());
  child.interrupt();
  ASSERT_TRUE(writer.put(dos_lines({"2", "1", "1 2"})));
  writer.close();
  EXPECT_EQ(child.wait(), 0);
  EXPECT_EQ(read_file(result_name), "2 \r\n");
}

} // namespace
} // namespace funnels

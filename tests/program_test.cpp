// Tests of the whole program, run as a process in a scratch directory.
#include "graph_text.h"
#include "test_support.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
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
  write_file(input_name, dos_lines({"1", "0"}));
  fs::create_symlink("/dev/full", result_name);
  run_quietly({dir_.path()});
}

TEST_F(ProgramTest, AFileSizeLimitLeavesAnEmptyResult) {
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
  // The program inherits the write end of a pipe whose read end is closed,
  // and opens it again through its own /proc entry: its write then raises
  // SIGPIPE, which must come back as a write error.
  write_file(input_name, dos_lines({"1", "0"}));
  std::array<int, 2> pipe_ends{};
  ASSERT_EQ(pipe(pipe_ends.data()), 0);
  ::close(pipe_ends[0]);
  fs::create_symlink("/proc/self/fd/" + std::to_string(pipe_ends[1]), result_name);
  run_quietly({dir_.path()});
  ::close(pipe_ends[1]);
}

// Opens the FIFO for writing as soon as the program has opened it for
// reading, which it does only after start-up.
int open_writer_end(const char* fifo) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    const int handle = open(fifo, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle >= 0 || errno != ENXIO)
      return handle;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return -1;
}

// Whether the process has ended within `limit`; it is left to be waited for.
bool ends_within(pid_t pid, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    siginfo_t info{};
    if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
        info.si_pid == pid)
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

TEST_F(ProgramTest, ReadsNoFurtherThanTheLastLineItNeeds) {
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
  ASSERT_EQ(mkfifo(input_name, 0600), 0);
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::Child child({dir_.path()});
    const int writer = open_writer_end(input_name);
    ASSERT_GE(writer, 0);
    const std::string& input = *c.input;
    ASSERT_EQ(write(writer, input.data(), input.size()), static_cast<ssize_t>(input.size()));
    const bool ended = ends_within(child.pid(), std::chrono::seconds(20));
    if (!ended)
      kill(child.pid(), SIGKILL);
    ::close(writer);
    EXPECT_TRUE(ended) << "the program waited for more input";
    EXPECT_EQ(child.wait(), 0);
    EXPECT_EQ(read_file(result_name), c.result);
  }
}

class InterruptTest : public ProgramTest {
protected:
  InterruptTest() {
    EXPECT_EQ(mkfifo(input_name, 0600), 0);
    write_file(result_name, "an earlier result\r\n");
  }
};

TEST_F(InterruptTest, CtrlCWhileWaitingForInputEndsWithStatus255AndKeepsTheResult) {
  test::Child child({dir_.path()});
  const int writer = open_writer_end(input_name);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(write(writer, "3\r\n", 3), 3); // the program is now inside its read
  ASSERT_EQ(kill(child.pid(), SIGINT), 0);
  EXPECT_EQ(child.wait(), interrupted);
  ::close(writer);
  EXPECT_EQ(child.console(), "");
  EXPECT_EQ(read_file(result_name), "an earlier result\r\n");
}

TEST_F(InterruptTest, AnIgnoredCtrlCStaysIgnored) {
  test::Launch launch{dir_.path()};
  launch.ignore_interrupt = true;
  test::Child child(launch);
  const int writer = open_writer_end(input_name);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(kill(child.pid(), SIGINT), 0);
  const std::string input = dos_lines({"2", "1", "1 2"});
  ASSERT_EQ(write(writer, input.data(), input.size()), static_cast<ssize_t>(input.size()));
  ::close(writer);
  EXPECT_EQ(child.wait(), 0);
  EXPECT_EQ(read_file(result_name), "2 \r\n");
}

} // namespace
} // namespace funnels

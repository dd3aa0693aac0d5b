// Helpers shared by the tests: scratch directories, whole-file checks, graph
// fixtures and a runner for the program as a process.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace funnels::test {

// A fresh directory under $TMPDIR that is the current directory for the
// lifetime of this object, and is removed with everything in it afterwards.
class ScratchDir {
public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

void write_file(const std::filesystem::path& path, std::string_view bytes);

// The bytes of a file, or nothing when it cannot be opened.
std::optional<std::string> read_file(const std::filesystem::path& path);

// The text of lines, each ended with CR LF.
std::string dos_lines(std::initializer_list<std::string_view> lines);

// Puts the graph store and the file status back as start-up leaves them.
void reset_program_state();

// A link (a, b): from node a to node b.
using Link = std::pair<int, int>;

// Fills the graph store directly, as the reader would from these links.
void load_graph(int node_count, const std::vector<Link>& links);

// The funnel set of the graph store as a list of node numbers.
std::vector<int> funnel_nodes();

// Each test starts in its own scratch directory with the program state reset.
class ScratchTest : public ::testing::Test {
protected:
  ScratchTest() { reset_program_state(); }
  ScratchDir dir_;
};

// How to start the program as a process.
struct Launch {
  std::filesystem::path directory;
  // A limit on the size of the files the process writes, when set.
  std::optional<long> file_size_limit{};
  // Starts the process with SIGINT ignored, as a background job would.
  bool ignore_interrupt = false;
};

// A running instance of the program, its console output caught in files.
class Child {
public:
  explicit Child(const Launch& launch);
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t pid() const { return pid_; }
  // Waits for the end. The exit status, or 1000 plus the signal that killed it.
  int wait();
  // What the program printed on standard output and on standard error.
  std::string console() const;

private:
  std::filesystem::path output_;
  pid_t pid_ = -1;
};

struct Outcome {
  int status;
  std::string console;
};

// Runs the program to its end.
Outcome run_program(const Launch& launch);

} // namespace funnels::test

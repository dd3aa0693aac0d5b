// Helpers of the GoogleTest tests: a fixture in a scratch directory and a
// runner for the program as a process. The rest of the scaffolding, shared
// with the fuzz target and the benchmark, is in the support library.
#pragma once

#include "program_state.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace funnels::test {

// Each test starts in its own scratch directory with the program state reset.
class ScratchTest : public ::testing::Test {
protected:
  ScratchTest() { support::reset_program_state(); }
  support::ScratchDir dir_;
};

// How to start the program, or another of the project's programs, as a
// process.
struct Launch {
  std::filesystem::path directory;
  // The program and its arguments; the program itself, with none, when empty.
  std::vector<std::string> command{};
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
  std::string standard_output() const;
  std::string standard_error() const;

private:
  std::filesystem::path output_dir_;
  pid_t pid_ = -1;
};

struct Outcome {
  int status;
  std::string console; // standard output, then standard error
  std::string output;
  std::string errors;
};

// Runs the program to its end.
Outcome run_program(const Launch& launch);

} // namespace funnels::test

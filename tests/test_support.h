// Helpers of the GoogleTest tests: a fixture in a scratch directory and a
// runner for the program as a process. The rest of the scaffolding, shared
// with the fuzz target and the benchmark, is in the support library.
#pragma once

#include "program_state.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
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
  // A limit on the process's address space, in bytes, when set: `ulimit -v`.
  std::optional<long> address_space_limit{};
  // Starts the process with SIGINT ignored, as a background job would.
  bool ignore_interrupt = false;
  // A file the process reads as its standard input, when set; otherwise it
  // inherits the test's.
  std::optional<std::filesystem::path> standard_input{};
};

// Whether the tests run on a POSIX host. A test of what only POSIX has
// (FIFOs, /dev/full, rlimits, SIGPIPE, signals) skips elsewhere, saying why;
// the POSIX host's own tests are built only there.
inline constexpr bool posix_host = FUNNELS_TEST_POSIX_HOST;

// Whether the programs are built with the sanitizers, whose shadow memory
// takes far more address space than any limit a test sets.
inline constexpr bool sanitized_build = FUNNELS_TEST_SANITIZED;

// Whether the tests can start processes and send signals. A WebAssembly
// build runs them under node, where neither can be done and where links,
// FIFOs and devices are not the system's: the tests that need them skip
// there, saying so with skip_without_processes.
#ifdef __EMSCRIPTEN__
inline constexpr bool runs_processes = false;
#else
inline constexpr bool runs_processes = true;
#endif
inline constexpr const char* skip_without_processes =
    "starts processes or sends signals, which a WebAssembly build under node cannot";

// A running instance of the program, its console output caught in files.
// test_support_posix.cpp and test_support_windows.cpp hold the host's form.
class Child {
public:
  explicit Child(const Launch& launch);
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // Sends what Ctrl-C sends: SIGINT on a POSIX host.
  void interrupt() const;
  // Whether the process has ended within `limit`; it is left to be waited for.
  bool ends_within(std::chrono::seconds limit) const;
  // Waits for the end. The exit status, or 1000 plus the signal that killed it.
  int wait();
  // What the program printed on standard output and on standard error.
  std::string console() const;
  std::string standard_output() const;
  std::string standard_error() const;

private:
  std::filesystem::path output_dir_;
  // The host's identity of the process while it is to be waited for: a
  // process id, or a handle on Windows.
  std::intptr_t process_ = -1;
};

// Makes a FIFO; POSIX only.
void make_fifo(const char* name);

// The writing end of a FIFO, opened as soon as a process has opened the
// reading end, or not open after a long wait; POSIX only.
class FifoWriter {
public:
  explicit FifoWriter(const char* fifo);
  ~FifoWriter();
  FifoWriter(const FifoWriter&) = delete;
  FifoWriter& operator=(const FifoWriter&) = delete;

  bool is_open() const { return handle_ >= 0; }
  // Writes all of `bytes`; false when it cannot.
  bool put(std::string_view bytes) const;
  void close();

private:
  int handle_ = -1;
};

// A pipe whose reading end is closed; `path` names its writing end, which a
// process inherits, and a write there raises SIGPIPE. POSIX only.
class PipeWithoutReader {
public:
  PipeWithoutReader();
  ~PipeWithoutReader();
  PipeWithoutReader(const PipeWithoutReader&) = delete;
  PipeWithoutReader& operator=(const PipeWithoutReader&) = delete;

  std::string path() const;

private:
  int writer_ = -1;
};

struct Outcome {
  int status;
  std::string console; // standard output, then standard error
  std::string output;
  std::string errors;
};

// Runs the program to its end.
Outcome run_program(const Launch& launch);

// Runs funnels-explain with these arguments in the directory, to its end.
Outcome run_explain(const std::filesystem::path& directory, std::vector<std::string> arguments);

} // namespace funnels::test

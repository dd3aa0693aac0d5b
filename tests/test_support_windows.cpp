// Helpers of the GoogleTest tests: the process runner of a Windows host.
// FIFOs, pipes that raise SIGPIPE and file-size limits are POSIX's; the tests
// that need them skip on Windows before they reach these forms.
#include "test_support.h"

#include <stdexcept>
#include <system_error>
#include <windows.h>

namespace funnels::test {

namespace fs = std::filesystem;

namespace {

HANDLE handle_of(std::intptr_t process) { return reinterpret_cast<HANDLE>(process); }

[[noreturn]] void fail(const char* call) {
  throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), call);
}

[[noreturn]] void posix_only(const char* what) {
  throw std::logic_error(std::string(what) + " is POSIX's; the test should have skipped");
}

// One word of a command line as the C runtime's start-up splits it again:
// in quotes, with each quote and the backslashes before it escaped.
std::string quoted(const std::string& word) {
  std::string text = "\"";
  std::size_t backslashes = 0;
  for (const char ch : word) {
    if (ch == '\\') {
      ++backslashes;
      continue;
    }
    text.append(ch == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    text += ch;
  }
  text.append(2 * backslashes, '\\');
  return text + "\"";
}

// A file the child inherits as its standard output or error, or, opened to
// read, as its standard input.
HANDLE inheritable_file(const fs::path& name, bool read = false) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const HANDLE file =
      CreateFileW(name.c_str(), read ? GENERIC_READ : GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                  read ? OPEN_EXISTING : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    fail("CreateFileW");
  return file;
}

} // namespace

Child::Child(const Launch& launch)
    : output_dir_(support::make_temp_dir(fs::temp_directory_path())) {
  if (launch.file_size_limit)
    posix_only("a file-size limit");
  if (launch.address_space_limit)
    posix_only("an address-space limit");
  std::vector<std::string> command = launch.command;
  if (command.empty())
    command.emplace_back(FUNNELS_PROGRAM);
  std::string line;
  for (const std::string& word : command) {
    if (!line.empty())
      line += ' ';
    line += quoted(word);
  }
  const HANDLE output = inheritable_file(output_dir_ / "out");
  const HANDLE errors = inheritable_file(output_dir_ / "err");
  STARTUPINFOA start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  const HANDLE input = launch.standard_input ? inheritable_file(*launch.standard_input, true)
                                             : GetStdHandle(STD_INPUT_HANDLE);
  start.hStdInput = input;
  start.hStdOutput = output;
  start.hStdError = errors;
  // A new process group starts with Ctrl-C ignored, as a background job
  // would; Ctrl-Break still reaches it.
  const DWORD flags = launch.ignore_interrupt ? CREATE_NEW_PROCESS_GROUP : 0;
  PROCESS_INFORMATION started{};
  const std::string directory = launch.directory.string();
  const BOOL created = CreateProcessA(command[0].c_str(), line.data(), nullptr, nullptr, TRUE,
                                      flags, nullptr, directory.c_str(), &start, &started);
  CloseHandle(output);
  CloseHandle(errors);
  if (launch.standard_input)
    CloseHandle(input);
  if (created == FALSE)
    fail("CreateProcessA");
  CloseHandle(started.hThread);
  process_ = reinterpret_cast<std::intptr_t>(started.hProcess);
}

Child::~Child() {
  // A child still running when a test fails early is not left behind.
  if (process_ != -1) {
    TerminateProcess(handle_of(process_), 1);
    WaitForSingleObject(handle_of(process_), INFINITE);
    CloseHandle(handle_of(process_));
  }
  std::error_code ignored;
  fs::remove_all(output_dir_, ignored);
}

void Child::interrupt() const { posix_only("sending SIGINT"); }

bool Child::ends_within(std::chrono::seconds limit) const {
  const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(limit).count();
  return WaitForSingleObject(handle_of(process_), static_cast<DWORD>(milliseconds)) ==
         WAIT_OBJECT_0;
}

int Child::wait() {
  if (WaitForSingleObject(handle_of(process_), INFINITE) != WAIT_OBJECT_0)
    fail("WaitForSingleObject");
  DWORD status = 0;
  const BOOL got = GetExitCodeProcess(handle_of(process_), &status);
  CloseHandle(handle_of(process_));
  process_ = -1;
  if (got == FALSE)
    fail("GetExitCodeProcess");
  return static_cast<int>(status);
}

void make_fifo(const char* /*name*/) { posix_only("a FIFO"); }

FifoWriter::FifoWriter(const char* /*fifo*/) { posix_only("a FIFO"); }

FifoWriter::~FifoWriter() = default;

bool FifoWriter::put(std::string_view /*bytes*/) const { posix_only("a FIFO"); }

void FifoWriter::close() {}

PipeWithoutReader::PipeWithoutReader() { posix_only("SIGPIPE"); }

PipeWithoutReader::~PipeWithoutReader() = default;

std::string PipeWithoutReader::path() const { posix_only("SIGPIPE"); }

} // namespace funnels::test

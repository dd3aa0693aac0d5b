// Helpers of the GoogleTest tests: the process runner and the FIFOs and
// pipes of a POSIX host.
#include "test_support.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace funnels::test {

namespace fs = std::filesystem;

namespace {

// How long a test waits for a process to do its part before it gives up.
constexpr std::chrono::seconds patience(20);
constexpr std::chrono::milliseconds poll_interval(5);

pid_t pid_of(std::intptr_t process) { return static_cast<pid_t>(process); }

} // namespace

Child::Child(const Launch& launch)
    : output_dir_(support::make_temp_dir(fs::temp_directory_path())) {
  std::vector<std::string> command = launch.command;
  if (command.empty())
    command.emplace_back(FUNNELS_PROGRAM);
  std::vector<char*> arguments(command.size() + 1, nullptr);
  std::transform(command.begin(), command.end(), arguments.begin(),
                 [](std::string& word) { return word.data(); });
  const std::string directory = launch.directory.string();
  const std::string output = (output_dir_ / "out").string();
  const std::string errors = (output_dir_ / "err").string();
  const std::string input = launch.standard_input ? launch.standard_input->string() : "";
  const pid_t pid = fork();
  if (pid < 0)
    throw std::system_error(errno, std::generic_category(), "fork");
  if (pid != 0) {
    process_ = pid;
    return;
  }
  // In the child: only calls that are safe between fork and exec.
  const int output_file = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int error_file = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (output_file < 0 || error_file < 0 || dup2(output_file, STDOUT_FILENO) < 0 ||
      dup2(error_file, STDERR_FILENO) < 0 || chdir(directory.c_str()) != 0)
    _exit(127);
  if (!input.empty()) {
    const int input_file = open(input.c_str(), O_RDONLY);
    if (input_file < 0 || dup2(input_file, STDIN_FILENO) < 0)
      _exit(127);
  }
  if (launch.file_size_limit) {
    const auto limit = static_cast<rlim_t>(*launch.file_size_limit);
    const rlimit size{limit, limit};
    if (setrlimit(RLIMIT_FSIZE, &size) != 0)
      _exit(127);
  }
  if (launch.address_space_limit) {
    const auto limit = static_cast<rlim_t>(*launch.address_space_limit);
    const rlimit space{limit, limit};
    if (setrlimit(RLIMIT_AS, &space) != 0)
      _exit(127);
  }
  // A test runner may itself run with SIGINT ignored; a user's terminal
  // does not, so the child starts with the disposition the test asks for.
  signal(SIGINT, launch.ignore_interrupt ? SIG_IGN : SIG_DFL);
  execv(arguments[0], arguments.data());
  _exit(127);
}

Child::~Child() {
  // A child still running when a test fails early is not left behind.
  if (process_ > 0) {
    kill(pid_of(process_), SIGKILL);
    int status = 0;
    while (waitpid(pid_of(process_), &status, 0) < 0 && errno == EINTR) {
    }
  }
  std::error_code ignored;
  fs::remove_all(output_dir_, ignored);
}

void Child::interrupt() const {
  if (kill(pid_of(process_), SIGINT) != 0)
    throw std::system_error(errno, std::generic_category(), "kill");
}

bool Child::ends_within(std::chrono::seconds limit) const {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    siginfo_t info{};
    if (waitid(P_PID, static_cast<id_t>(process_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
        info.si_pid == pid_of(process_))
      return true;
    std::this_thread::sleep_for(poll_interval);
  }
  return false;
}

int Child::wait() {
  int status = 0;
  while (waitpid(pid_of(process_), &status, 0) < 0) {
    if (errno != EINTR)
      throw std::system_error(errno, std::generic_category(), "waitpid");
  }
  process_ = -1;
  if (WIFSIGNALED(status))
    return 1000 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

void make_fifo(const char* name) {
  if (mkfifo(name, 0600) != 0)
    throw std::system_error(errno, std::generic_category(), "mkfifo");
}

// A non-blocking open of the writing end fails with ENXIO until a reader has
// the FIFO open, which the program does only after start-up.
FifoWriter::FifoWriter(const char* fifo) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (std::chrono::steady_clock::now() < deadline) {
    handle_ = open(fifo, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle_ >= 0 || errno != ENXIO)
      return;
    std::this_thread::sleep_for(poll_interval);
  }
}

FifoWriter::~FifoWriter() { close(); }

bool FifoWriter::put(std::string_view bytes) const {
  return write(handle_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

void FifoWriter::close() {
  if (handle_ >= 0)
    ::close(handle_);
  handle_ = -1;
}

PipeWithoutReader::PipeWithoutReader() {
  std::array<int, 2> ends{};
  if (pipe(ends.data()) != 0)
    throw std::system_error(errno, std::generic_category(), "pipe");
  ::close(ends[0]);
  writer_ = ends[1];
}

PipeWithoutReader::~PipeWithoutReader() { ::close(writer_); }

// The child inherits the writing end and opens it again through its own
// /proc entry.
std::string PipeWithoutReader::path() const { return "/proc/self/fd/" + std::to_string(writer_); }

} // namespace funnels::test

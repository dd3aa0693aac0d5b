// Helpers of the GoogleTest tests.
#include "test_support.h"

#include "graph_text.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

namespace funnels::test {

namespace fs = std::filesystem;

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
  pid_ = fork();
  if (pid_ < 0)
    throw std::system_error(errno, std::generic_category(), "fork");
  if (pid_ != 0)
    return;
  // In the child: only calls that are safe between fork and exec.
  const int output_file = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int error_file = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (output_file < 0 || error_file < 0 || dup2(output_file, STDOUT_FILENO) < 0 ||
      dup2(error_file, STDERR_FILENO) < 0 || chdir(directory.c_str()) != 0)
    _exit(127);
  if (launch.file_size_limit) {
    const auto limit = static_cast<rlim_t>(*launch.file_size_limit);
    const rlimit size{limit, limit};
    if (setrlimit(RLIMIT_FSIZE, &size) != 0)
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
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  std::error_code ignored;
  fs::remove_all(output_dir_, ignored);
}

int Child::wait() {
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0) {
    if (errno != EINTR)
      throw std::system_error(errno, std::generic_category(), "waitpid");
  }
  pid_ = -1;
  if (WIFSIGNALED(status))
    return 1000 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

std::string Child::standard_output() const {
  return support::read_file(output_dir_ / "out").value_or("<no output file>");
}

std::string Child::standard_error() const {
  return support::read_file(output_dir_ / "err").value_or("<no error file>");
}

std::string Child::console() const { return standard_output() + standard_error(); }

Outcome run_program(const Launch& launch) {
  Child child(launch);
  const int status = child.wait();
  return {status, child.console(), child.standard_output(), child.standard_error()};
}

} // namespace funnels::test

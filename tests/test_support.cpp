// Helpers of the GoogleTest tests.
#include "test_support.h"

#include "graph_text.h"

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
    : output_(support::make_temp_dir(fs::temp_directory_path()) / "console") {
  const std::string program = FUNNELS_PROGRAM;
  const std::string directory = launch.directory.string();
  const std::string output = output_.string();
  pid_ = fork();
  if (pid_ < 0)
    throw std::system_error(errno, std::generic_category(), "fork");
  if (pid_ != 0)
    return;
  // In the child: only calls that are safe between fork and exec.
  const int console_file = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (console_file < 0 || dup2(console_file, STDOUT_FILENO) < 0 ||
      dup2(console_file, STDERR_FILENO) < 0 || chdir(directory.c_str()) != 0)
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
  execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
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
  fs::remove_all(output_.parent_path(), ignored);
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

std::string Child::console() const {
  return support::read_file(output_).value_or("<no console file>");
}

Outcome run_program(const Launch& launch) {
  Child child(launch);
  const int status = child.wait();
  return {status, child.console()};
}

} // namespace funnels::test

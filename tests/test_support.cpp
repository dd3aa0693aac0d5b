// Helpers shared by the tests.
#include "test_support.h"

#include "driver/graph_store.h"
#include "files/text_file.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

namespace funnels::test {

namespace fs = std::filesystem;

namespace {

fs::path make_temp_dir() {
  std::string pattern = (fs::temp_directory_path() / "funnels-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr)
    throw std::system_error(errno, std::generic_category(), "mkdtemp");
  return pattern;
}

} // namespace

ScratchDir::ScratchDir() : previous_(fs::current_path()), path_(make_temp_dir()) {
  fs::current_path(path_);
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  fs::current_path(previous_, ignored);
  fs::remove_all(path_, ignored);
}

void write_file(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out)
    throw std::runtime_error("cannot write " + path.string());
}

std::optional<std::string> read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string dos_lines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (const std::string_view line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

void reset_program_state() {
  clear_graph_store();
  io_status = status::ok;
}

void load_graph(int node_count, const std::vector<Link>& links) {
  clear_graph_store();
  graph_store.node_count = static_cast<std::uint16_t>(node_count);
  for (const auto& [from, to] : links) {
    const std::size_t row = slot(static_cast<std::uint16_t>(to));
    std::uint8_t& count = graph_store.incoming_count[row];
    ASSERT_LT(count, max_incoming) << "fixture overfills the row of node " << to;
    graph_store.incoming[row][count] = static_cast<std::uint8_t>(from);
    ++count;
  }
}

std::vector<int> funnel_nodes() {
  std::vector<int> nodes;
  for (int node = 1; node <= max_nodes; ++node) {
    if (graph_store.funnel_set.test(slot(static_cast<std::uint16_t>(node))))
      nodes.push_back(node);
  }
  return nodes;
}

Child::Child(const Launch& launch) : output_(make_temp_dir() / "console") {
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

std::string Child::console() const { return read_file(output_).value_or("<no console file>"); }

Outcome run_program(const Launch& launch) {
  Child child(launch);
  const int status = child.wait();
  return {status, child.console()};
}

} // namespace funnels::test

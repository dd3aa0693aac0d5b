// A scratch directory that is the current directory while it lives.
#include "scratch_dir.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <unistd.h>

namespace funnels::support {

namespace fs = std::filesystem;

namespace {

// Where scratch files go: tmpfs when asked for and writable, since a tool
// that writes two small files per run pays a quarter there of what it pays
// on disk; $TMPDIR otherwise.
fs::path scratch_base(bool prefer_memory) {
  if (prefer_memory && access("/dev/shm", W_OK) == 0)
    return "/dev/shm";
  return fs::temp_directory_path();
}

} // namespace

fs::path make_temp_dir(const fs::path& base) {
  std::string pattern = (base / "funnels-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr)
    throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
  return pattern;
}

ScratchDir::ScratchDir(bool prefer_memory)
    : previous_(fs::current_path()), path_(make_temp_dir(scratch_base(prefer_memory))) {
  fs::current_path(path_);
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  fs::current_path(previous_, ignored);
  fs::remove_all(path_, ignored);
}

} // namespace funnels::support

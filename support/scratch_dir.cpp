// A scratch directory that is the current directory while it lives.
#include "scratch_dir.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <random>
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

// create_directory makes the directory or finds it there, in one step, as
// mkdtemp does; a random name that is taken is tried again with another.
fs::path make_temp_dir(const fs::path& base) {
  constexpr int tries = 100;
  static std::mt19937_64 names{std::random_device{}()};
  for (int attempt = 0; attempt < tries; ++attempt) {
    std::array<char, 32> name{};
    std::snprintf(name.data(), name.size(), "funnels-%016llx",
                  static_cast<unsigned long long>(names()));
    fs::path path = base / name.data();
    if (fs::create_directory(path))
      return path;
  }
  throw std::system_error(EEXIST, std::generic_category(), "no free name in " + base.string());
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

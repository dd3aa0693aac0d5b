// A scratch directory that is the current directory while it lives.
#pragma once

#include <filesystem>

namespace funnels::support {

// A fresh directory under $TMPDIR (on tmpfs when `prefer_memory` and
// /dev/shm is writable) that is the current directory for the lifetime of
// this object, and is removed with everything in it afterwards. Throws
// std::system_error when the directory cannot be made or entered.
class ScratchDir {
public:
  explicit ScratchDir(bool prefer_memory = false);
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

// A fresh directory under $TMPDIR, left for the caller to remove.
std::filesystem::path make_temp_dir(const std::filesystem::path& base);

} // namespace funnels::support

// Thin wrappers over the POSIX file calls.
#include "files/host_file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace funnels::host {

namespace {

// New files get the usual permissions, narrowed by the user's umask.
constexpr mode_t new_file_mode = 0666;

Result failure() { return {0, errno}; }

Result from_descriptor(int handle) {
  if (handle < 0)
    return failure();
  return {static_cast<std::size_t>(handle), 0};
}

Result from_count(ssize_t count) {
  if (count < 0)
    return failure();
  return {static_cast<std::size_t>(count), 0};
}

// A call cut short by a signal that did not end the process is made again:
// the interruption is not a failure of the file.
template <typename Call> auto retry_interrupted(Call call) {
  for (;;) {
    const auto outcome = call();
    if (outcome >= 0 || errno != EINTR)
      return outcome;
  }
}

} // namespace

Result open_for_reading(const char* name) {
  return from_descriptor(
      retry_interrupted([name] { return ::open(name, O_RDONLY | O_CLOEXEC | O_NOCTTY); }));
}

Result open_for_writing(const char* name) {
  return from_descriptor(retry_interrupted([name] {
    return ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, new_file_mode);
  }));
}

Result read(int handle, std::uint8_t* data, std::size_t size) {
  return from_count(retry_interrupted([=] { return ::read(handle, data, size); }));
}

Result write(int handle, const std::uint8_t* data, std::size_t size) {
  return from_count(retry_interrupted([=] { return ::write(handle, data, size); }));
}

Result truncate_to_empty(int handle) {
  return from_count(retry_interrupted([=] { return ::ftruncate(handle, 0); }));
}

Result close(int handle) {
  // The descriptor is gone even when close reports EINTR; calling it again
  // could close a descriptor opened meanwhile, so that case counts as done.
  if (::close(handle) == 0 || errno == EINTR)
    return {0, 0};
  return failure();
}

} // namespace funnels::host

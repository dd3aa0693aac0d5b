// The host's calls on a POSIX system.
#include "files/host.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace funnels::system_host {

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

// The status that on_interrupt ends the process with; set before the
// handler is.
volatile std::sig_atomic_t exit_on_interrupt = 0;

// Ends the run at once. Nothing is flushed or closed, so an interrupt before
// the result is written leaves an earlier result file untouched.
void on_interrupt(int /*signal*/) { _exit(exit_on_interrupt); }

void set_handler(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

bool is_ignored(int signal) {
  struct sigaction current {};
  return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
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

Result read_bytes(int handle, std::uint8_t* data, std::size_t size) {
  return from_count(retry_interrupted([=] { return ::read(handle, data, size); }));
}

Result write_bytes(int handle, const std::uint8_t* data, std::size_t size) {
  return from_count(retry_interrupted([=] { return ::write(handle, data, size); }));
}

Result truncate_to_empty(int handle) {
  return from_count(retry_interrupted([=] { return ::ftruncate(handle, 0); }));
}

Result release(int handle) {
  // The descriptor is gone even when close reports EINTR; calling it again
  // could close a descriptor opened meanwhile, so that case counts as done.
  if (::close(handle) == 0 || errno == EINTR)
    return {0, 0};
  return failure();
}

bool is_device_failure(int error) {
  switch (error) {
  case EIO:
  case ENXIO:
  case ENODEV:
  case EROFS:
  case ENOMEDIUM:
  case EMEDIUMTYPE:
    return true;
  default:
    return false;
  }
}

void take_over_signals(int interrupted_status) {
  exit_on_interrupt = interrupted_status;
  // A background job started with SIGINT ignored keeps it ignored.
  if (!is_ignored(SIGINT))
    set_handler(SIGINT, on_interrupt);
  // A file-size limit or a closed pipe must come back as a write error, which
  // the file layer handles, rather than kill the process.
  set_handler(SIGXFSZ, SIG_IGN);
  set_handler(SIGPIPE, SIG_IGN);
}

// POSIX streams have no text mode.
void keep_console_bytes() {}

void report_broken_pipes() { set_handler(SIGPIPE, SIG_IGN); }

bool may_write(const char* name) { return ::access(name, W_OK) == 0; }

} // namespace funnels::system_host

// The host's calls on Windows, through the C runtime's descriptors.
#include "files/host.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace funnels::system_host {

namespace {

// Files are opened in binary, since the C runtime's text mode would turn CR
// LF into LF and stop at a Ctrl-Z, and not inherited by child processes.
constexpr int common_flags = _O_BINARY | _O_NOINHERIT;

// _read and _write take an unsigned count and return an int, so one call
// moves at most INT_MAX bytes; a longer request falls short, as a POSIX read
// or write may.
constexpr std::size_t max_transfer = INT_MAX;

Result failure() { return {0, errno}; }

Result from_count(int count) {
  if (count < 0)
    return failure();
  return {static_cast<std::size_t>(count), 0};
}

unsigned int transfer_size(std::size_t size) {
  return static_cast<unsigned int>(std::min(size, max_transfer));
}

// Windows refuses to open a directory as a file with EACCES, where a POSIX
// host says EISDIR, at the open for writing or at the first read. The same
// code on both hosts keeps what the file layer latches, and what the explain
// tool says about it, the same and true.
bool is_directory(const char* name) {
  struct _stat64 info {};
  return _stat64(name, &info) == 0 && (info.st_mode & _S_IFMT) == _S_IFDIR;
}

Result from_descriptor(int handle, const char* name) {
  if (handle >= 0)
    return {static_cast<std::size_t>(handle), 0};
  if (errno == EACCES && is_directory(name))
    return {0, EISDIR};
  return failure();
}

// _access's mode for "may be written" (W_OK elsewhere).
constexpr int write_access = 2;

// The status that on_console_event ends the process with.
volatile UINT exit_on_interrupt = 0;

// Runs on a thread of its own that the console starts for the event, so it
// ends the whole process at once, as the POSIX host's _exit does: nothing is
// flushed or closed, and no further write is made. Ctrl-C reaches no handler
// of a process started with it ignored; Ctrl-Break always does.
BOOL WINAPI on_console_event(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
    return FALSE;
  TerminateProcess(GetCurrentProcess(), exit_on_interrupt);
  return TRUE;
}

} // namespace

Result open_for_reading(const char* name) {
  return from_descriptor(_open(name, _O_RDONLY | common_flags), name);
}

Result open_for_writing(const char* name) {
  return from_descriptor(
      _open(name, _O_WRONLY | _O_CREAT | _O_TRUNC | common_flags, _S_IREAD | _S_IWRITE), name);
}

Result read_bytes(int handle, std::uint8_t* data, std::size_t size) {
  return from_count(_read(handle, data, transfer_size(size)));
}

Result write_bytes(int handle, const std::uint8_t* data, std::size_t size) {
  return from_count(_write(handle, data, transfer_size(size)));
}

Result truncate_to_empty(int handle) { return {0, _chsize_s(handle, 0)}; }

Result release(int handle) { return _close(handle) == 0 ? Result{0, 0} : failure(); }

// The C runtime has no codes for a missing medium; a read-only device comes
// as EACCES, the same as a read-only file, and so is not told apart.
bool is_device_failure(int error) {
  switch (error) {
  case EIO:
  case ENXIO:
  case ENODEV:
  case EROFS:
    return true;
  default:
    return false;
  }
}

// Windows has no SIGPIPE and no SIGXFSZ: a write to a closed pipe or beyond
// a quota fails with an error code and ends nothing, so only the console's
// interrupts need a handler.
void take_over_signals(int interrupted_status) {
  exit_on_interrupt = static_cast<UINT>(interrupted_status);
  SetConsoleCtrlHandler(on_console_event, TRUE);
}

void keep_console_bytes() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

// Windows has no SIGPIPE: a write to a closed pipe fails already.
void report_broken_pipes() {}

bool may_write(const char* name) {
  // _access on a directory tells only that it exists; whether a file can be
  // created there shows when funnels creates it.
  return _access(name, write_access) == 0;
}

} // namespace funnels::system_host

// The host's calls that the programs make, each carrying errno with its result.
//
// One source file per host implements them (host_posix.cpp, host_windows.cpp);
// the build picks the one of the host it builds for.
#pragma once

#include <cstddef>
#include <cstdint>

namespace funnels::host {

// The outcome of one call: `value` is a descriptor, a byte count, or 0, and
// `error` is the errno of a failed call or 0 on success.
struct Result {
  std::size_t value;
  int error;
};

// Opens an existing file for reading only, in binary, not inherited by child
// processes.
Result open_for_reading(const char* name);

// Creates a file for writing, or truncates an existing one to length 0; in
// binary, not inherited by child processes.
Result open_for_writing(const char* name);

// Reads up to `size` bytes; a value of 0 means the end of the file.
Result read_bytes(int handle, std::uint8_t* data, std::size_t size);

// Writes up to `size` bytes with one call; the value may fall short.
Result write_bytes(int handle, const std::uint8_t* data, std::size_t size);

// Cuts the file to length 0.
Result truncate_to_empty(int handle);

// Releases the descriptor.
Result release(int handle);

// Whether the error number comes from the device rather than from the
// request: no medium, an I/O error, a read-only device.
bool is_device_failure(int error);

// Makes Ctrl-C (and on Windows Ctrl-Break) end the process at once with
// `interrupted_status`, with no further write, unless the process started
// with Ctrl-C ignored; a failed write comes back as a write error rather
// than ending the process.
void take_over_signals(int interrupted_status);

// Puts standard output and standard error in binary mode, so that a program
// writes the same bytes there on every host; on Windows the C runtime would
// otherwise write each LF as CR LF.
void keep_console_bytes();

// Makes a write to a pipe whose reader has gone fail with an error, rather
// than end the process, so that the program can tell that it could not
// write; a host without that signal needs nothing.
void report_broken_pipes();

// Whether this process may write the file `name`, or create files in the
// directory `name`.
bool may_write(const char* name);

} // namespace funnels::host

// The host's calls that the programs make, each carrying errno with its result.
//
// One source file per host implements them (host_posix.cpp, host_windows.cpp);
// the build picks the one of the host it builds for. The programs call them
// as host::, which is the system's host; only the copy of the program's file
// layer that the explain tool runs on bytes it holds calls, as host::, the
// host that serves those bytes (files/served_host.h).
#pragma once

#include <cstddef>
#include <cstdint>

namespace funnels::system_host {

// The outcome of one call: `value` is a descriptor, a byte count, or 0, and
// `error` is the errno of a failed call or 0 on success.
struct Result {
  std::size_t value;
  int error;
};

// The calls of the file layer, which the served host makes too.
#include "files/file_calls.inc"

// Makes Ctrl-C (and on Windows Ctrl-Break) end the process at once with
// `interrupted_status`, with no further write, unless the process started
// with Ctrl-C ignored; a failed write comes back as a write error rather
// than ending the process.
void take_over_signals(int interrupted_status);

// Puts the standard streams in binary mode, so that a program reads and
// writes the same bytes there on every host; on Windows the C runtime would
// otherwise write each LF as CR LF, and drop the CR of a CR LF it reads.
void keep_console_bytes();

// Makes a write to a pipe whose reader has gone fail with an error, rather
// than end the process, so that the program can tell that it could not
// write; a host without that signal needs nothing.
void report_broken_pipes();

// Whether this process may write the file `name`, or create files in the
// directory `name`.
bool may_write(const char* name);

} // namespace funnels::system_host

#if FUNNELS_SERVED
#include "files/served_host.h"
namespace funnels {
namespace served_host {} // namespace served_host
namespace host = served_host;
} // namespace funnels
#else
namespace funnels {
namespace host = system_host;
} // namespace funnels
#endif

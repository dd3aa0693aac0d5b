// DOS text files over host descriptors, sharing one latched status.
//
// Lines end with CR LF and a Ctrl-Z byte ends the text. No operation reports
// a failure to its caller: the first failure turns io_status nonzero, and from
// then on every read yields 0 and every write does nothing.
#pragma once

#include "driver/limits.h"
#include "files/in_place.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace funnels {

// Bytes moved between the host and a file's buffer at a time: input is read
// in chunks of up to this many bytes, output is passed on when this many have
// gathered and at close.
inline constexpr std::size_t text_buffer_size = 128;

// The values io_status takes besides a host error number. Only zero versus
// nonzero changes what the program does; the codes tell a reader of a test or
// a debugger what went wrong.
namespace status {
inline constexpr std::uint16_t ok = 0;
// A host failure that came with no usable error number.
inline constexpr std::uint16_t unknown_host_failure = 100;
inline constexpr std::uint16_t short_write = 101;
inline constexpr std::uint16_t not_open = 103;
inline constexpr std::uint16_t not_open_for_reading = 104;
inline constexpr std::uint16_t not_open_for_writing = 105;
inline constexpr std::uint16_t malformed_number = 106;
// A number of the input lies outside what the graph store can hold. The
// input reader sets it; it stops the reading like any file failure, so the
// result file is left empty.
inline constexpr std::uint16_t beyond_limits = 107;
// A device-level failure (no medium, an I/O error, a read-only device) is
// reported as this base plus the host's error number.
inline constexpr std::uint16_t device_failure_base = 150;
} // namespace status

// The status shared by every file. Zero until the first failure; nothing in
// the program clears it during a run.
extern std::uint16_t io_status;

// No place in a file: the failure did not happen at a byte of it.
inline constexpr std::uint64_t no_offset = UINT64_MAX;

// The first failure of the run. io_status keeps the code of the last one,
// which is all the program needs; a report of why a run failed needs the
// first, so the file layer notes it here when it happens.
struct FirstFailure {
  std::uint16_t code;   // what io_status took first; 0 while there is none
  int host_error;       // the host's error number for a host failure, or 0
  std::uint64_t offset; // the byte of the file where it happened, or no_offset
};
extern FirstFailure first_failure;

// Puts io_status and the first failure back to "no failure", as at start-up.
void clear_status();

// Records a failure. Callers outside the file layer use it for failures of
// their own that must stop all further file traffic.
void latch_failure(std::uint16_t code, std::uint64_t offset = no_offset);

enum class FileMode : std::uint8_t { closed, reading, writing };

// The state of one file. It is the file layer's own: the rest of the
// program goes through the verbs below, and the reading of pair lines
// through files/text_file_internal.h.
struct TextFile {
  std::array<char, max_file_name + 1> name{};
  FileMode mode = FileMode::closed;
  int handle = -1;
  // Set once bytes of this file have been handed to the host, so that close
  // knows whether there is anything to take back after a failure.
  bool host_written = false;
  // Reading: the bytes from position to end are still unread.
  // Writing: the first `position` bytes wait to be passed to the host.
  in_place::MarkedBuffer<text_buffer_size> buffer{};
  std::size_t position = 0;
  std::size_t end = 0;
  // Reading: the offset in the file of the first byte of the buffer.
  std::uint64_t origin = 0;
};

// The offset in the file of the next byte a read takes.
inline std::uint64_t read_offset(const TextFile& file) { return file.origin + file.position; }

// How many bytes the host has handed over so far: the offset in the file of
// the end of the buffered bytes.
inline std::uint64_t received_bytes(const TextFile& file) { return file.origin + file.end; }

// Binds the name (cut to max_file_name characters); the file is closed.
void assign(TextFile& file, std::string_view name);

// Opens the existing file for reading.
void open_read(TextFile& file);

// Creates the file for writing, or truncates an existing one to length 0.
void open_write(TextFile& file);

// The next number token: an optional sign, then decimal digits or "$" and
// hexadecimal digits. Yields 0 at the end of the text and on any failure.
std::int32_t read_integer(TextFile& file);

// Consumes bytes up to and including the next CR, and a LF right after it.
void skip_line(TextFile& file);

// The decimal digits of value, right-aligned in `width` characters.
void write_integer(TextFile& file, std::int32_t value, std::int16_t width);

// One byte, right-aligned in `width` characters.
void write_char(TextFile& file, char ch, std::int16_t width);

// CR LF.
void write_line_end(TextFile& file);

// Passes the rest of the output to the host and closes the file. A file that
// was being written when the status turned nonzero is first cut back to
// length 0, so that a result file is either complete or empty.
void close(TextFile& file);

} // namespace funnels

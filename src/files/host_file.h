// Thin wrappers over the POSIX file calls, each carrying errno with its result.
#pragma once

#include <cstddef>
#include <cstdint>

namespace funnels::host {

// The outcome of one call: `value` is a descriptor or a byte count, and
// `error` is the errno of a failed call or 0 on success.
struct Result {
  std::size_t value;
  int error;
};

// Opens an existing file for reading only.
Result open_for_reading(const char* name);

// Creates a file for writing, or truncates an existing one to length 0.
Result open_for_writing(const char* name);

// Reads up to `size` bytes; a value of 0 means the end of the file.
Result read(int handle, std::uint8_t* data, std::size_t size);

// Writes up to `size` bytes with one call; the value may fall short.
Result write(int handle, const std::uint8_t* data, std::size_t size);

// Cuts the file to length 0.
Result truncate_to_empty(int handle);

// Releases the descriptor.
Result close(int handle);

} // namespace funnels::host

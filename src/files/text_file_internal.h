// What the reading of pair lines needs of a file beyond the verbs of the
// text layer: its buffered bytes as a cursor, the chunk read that carries
// the start of a cut line, and the skip of a line across chunks.
#pragma once

#include "files/in_place.h"
#include "files/text_file.h"

#include <cassert>
#include <cstddef>
#include <cstdint>

namespace funnels {

// The unread bytes of a file open for reading, which keep the contract of
// the word scans (files/in_place.h).
inline in_place::Cursor buffered(const TextFile& file) {
  const std::uint8_t* const buffer = file.buffer.data();
  return {buffer + file.position, buffer + file.end};
}

// Makes `at`, a place among the buffered bytes, the read position.
inline void settle(TextFile& file, const std::uint8_t* at) {
  assert(at >= file.buffer.data() && at <= file.buffer.data() + file.end &&
         "a read position lies among the buffered bytes");
  file.position = static_cast<std::size_t>(at - file.buffer.data());
}

// The offset in the file of `at`, a place among the buffered bytes.
inline std::uint64_t offset_of(const TextFile& file, const std::uint8_t* at) {
  return file.origin + static_cast<std::size_t>(at - file.buffer.data());
}

// Reads the next chunk from the host behind the unread bytes, at most
// in_place::carry_room of them, which move to the front of the buffer first.
// False, with a failure latched or at the end of the file, when no bytes
// came. The host read is the one the general path would make next, at the
// same point of the text and with the same size, whether bytes are carried
// or not.
bool read_chunk(TextFile& file);

// skip_line for a line whose CR, or the byte after it, lies beyond the
// buffered bytes: refills the buffer as it goes.
void skip_line_across_chunks(TextFile& file);

} // namespace funnels

// What the reading of pair lines needs of a file beyond the verbs of the
// text layer: its buffered bytes as the in-place scans take them, the chunk read
// that carries the start of a cut line, and the skip of a line across
// chunks. Defined with the layer; the optimization across files of the
// Release build takes them into the reading loop.
#pragma once

#include "files/in_place.h"
#include "files/text_file.h"

#include <cstdint>

namespace funnels {

// True when the file is open for reading and no failure has stopped the
// reading: its buffered bytes then keep the contract of the in-place scans.
bool can_scan(const TextFile& file);

// The unread bytes of a file open for reading (files/in_place.h).
in_place::Cursor buffered(const TextFile& file);

// Makes `at`, a place among the buffered bytes, the read position.
void settle(TextFile& file, const std::uint8_t* at);

// The offset in the file of `at`, a place among the buffered bytes.
std::uint64_t offset_of(const TextFile& file, const std::uint8_t* at);

// Reads the next chunk from the host behind the unread bytes, at most
// in_place::carry_room of them, which move to the front of the buffer first:
// the start of a usual pair line that the chunk edge cuts. False, with a
// failure latched (and nothing left buffered) or at the end of the file,
// when no bytes came. The host read is the one the verbs would make next,
// at the same point of the text and with the same size.
bool read_chunk(TextFile& file);

// skip_line from `at`, a place among the buffered bytes, for a line whose
// CR, or the byte after it, lies beyond them: refills the buffer as it goes,
// and yields the buffered bytes from the next line on.
in_place::Cursor skip_line_across_chunks(TextFile& file, const std::uint8_t* at);

} // namespace funnels

// Pair lines: two numbers and the rest of their line, read in place while
// the buffered bytes hold them and by the verbs of the text layer where they
// do not.
#pragma once

#include "files/in_place.h"
#include "files/text_file.h"
#include "files/text_file_internal.h"
#include "graph_io/usual_pair_line.h"

#include <cstdint>

namespace funnels {

namespace pair_lines {

// Hands one pair to take(first, second, offset, failed). True while the
// reading may go on: take accepted the pair and no failure was latched while
// its line was read.
template <typename Take>
bool hand(Take& take, std::int32_t first, std::int32_t second, std::uint64_t offset) {
  const bool failed = io_status != status::ok;
  return take(first, second, offset, failed) && !failed;
}

// One pair line read by the verbs, read_integer, read_integer and
// skip_line, from the read position on, whatever its bytes and wherever the
// chunk edges fall.
template <typename Take> bool pair_line_by_verbs(TextFile& file, Take& take) {
  const std::uint64_t offset = read_offset(file);
  const std::int32_t first = read_integer(file);
  const std::int32_t second = read_integer(file);
  skip_line(file);
  return hand(take, first, second, offset);
}

// Any pair line but a whole usual one, from the cursor: its numbers in
// place when the buffered bytes hold them as the word scan takes them, and
// the rest of the line skipped across chunks if need be; otherwise the whole
// line by the verbs. Leaves the cursor on the next line.
template <typename Take>
[[gnu::always_inline]] inline bool other_pair_line(TextFile& file, in_place::Cursor& bytes,
                                                   Take& take) {
  const std::uint8_t* const line = bytes.at;
  std::int32_t first = 0;
  std::int32_t second = 0;
  if (!in_place::number(bytes, first) || !in_place::number(bytes, second)) {
    settle(file, line);
    const bool go_on = pair_line_by_verbs(file, take);
    bytes = buffered(file);
    return go_on;
  }
  const std::uint64_t offset = offset_of(file, line);
  if (!in_place::skip_buffered_line(bytes)) {
    settle(file, bytes.at);
    skip_line_across_chunks(file);
    bytes = buffered(file);
  }
  return hand(take, first, second, offset);
}

// A usual line that the chunk edge cuts, from the cursor: carries its start
// to the front of the buffer, reads the next chunk behind it, and reads the
// line there whole, with `line` its new place. False when the cursor does
// not hold the start of one, when no bytes came (the end of the file, or a
// failed read, which leaves nothing buffered), or when what came makes it
// another kind of line; the cursor is then at the line's start.
[[gnu::always_inline]] inline bool carried_usual_pair_line(TextFile& file, in_place::Cursor& bytes,
                                                           const std::uint8_t*& line,
                                                           std::int32_t& first,
                                                           std::int32_t& second) {
  if (!starts_usual_pair_line(bytes))
    return false;
  settle(file, bytes.at);
  const bool more = read_chunk(file);
  bytes = buffered(file);
  line = bytes.at;
  return more && usual_pair_line(bytes, first, second);
}

// The next pair line from the cursor, of whichever kind: a whole usual
// line, read from one word; a usual line cut by the chunk edge, carried into
// the next chunk and read there whole; any other line, by the general step.
// Nothing comes from the host for a usual line but the chunk read of a
// carry, which succeeded, so no failure either. Each kind works out its
// line's offset itself; one offset ahead of them cost the usual line four
// instructions more when measured.
template <typename Take>
[[gnu::always_inline]] inline bool next_pair_line(TextFile& file, in_place::Cursor& bytes,
                                                  Take& take) {
  const std::uint8_t* line = bytes.at;
  std::int32_t first = 0;
  std::int32_t second = 0;
  if (usual_pair_line(bytes, first, second) ||
      carried_usual_pair_line(file, bytes, line, first, second))
    return take(first, second, offset_of(file, line), false);
  return other_pair_line(file, bytes, take);
}

} // namespace pair_lines

// Reads `left` pair lines, each as read_integer, read_integer and skip_line
// would, and hands each pair to take(first, second, offset, failed), with the
// offset in the file where its line began and whether a failure was latched
// while it was read. The reading stops when take returns false or a failure
// is latched, and after the last line.
//
// Whatever the kind of each line, the bytes read from the host are those the
// verbs would read next. The cursor stays in a local: take stores bytes,
// which could alias the file as far as the compiler knows.
template <typename Take> void read_pair_lines(TextFile& file, std::int32_t left, Take take) {
  if (left <= 0)
    return;
  // A file that may not be read has no buffered bytes to scan: the verbs
  // hand its one failed pair.
  if (io_status != status::ok || file.mode != FileMode::reading) {
    pair_lines::pair_line_by_verbs(file, take);
    return;
  }
  in_place::Cursor bytes = buffered(file);
  while (left > 0 && pair_lines::next_pair_line(file, bytes, take))
    --left;
  settle(file, bytes.at);
}

} // namespace funnels

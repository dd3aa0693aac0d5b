// Pair lines: two numbers and the rest of their line, read in place while
// the buffered bytes hold them and by the general path of the file layer
// where they do not.
#pragma once

#include "files/in_place.h"
#include "files/text_file.h"

#include <cstddef>
#include <cstdint>

namespace funnels {

namespace pair_lines {

// Reads pair lines from the buffered bytes, counting `left` down, and hands
// each to `take`; the first that lies partly outside them, or that in_place
// leaves to the general path, ends the run. A usual line cut by the chunk
// edge has its start carried into the next chunk, and the rest of a line
// after its numbers is skipped across chunks, since either way the bytes
// read from the host are those the general path would read next. False when
// take refused a pair, or a failure stopped the reading.
//
// The read position and the end stay in locals: take stores bytes, which
// could alias the file as far as the compiler knows. Each branch works out
// its line's offset itself; one offset ahead of the branches cost the usual
// line four instructions more when measured.
template <typename Take> bool read_in_place(TextFile& file, std::int32_t& left, Take& take) {
  const std::uint8_t* const buffer = file.buffer.data();
  const std::uint8_t* at = buffer + file.position;
  const std::uint8_t* end = buffer + file.end;
  bool go_on = true;
  for (; left > 0 && go_on; --left) {
    const std::uint8_t* const line = at;
    std::int32_t first = 0;
    std::int32_t second = 0;
    if (in_place::usual_pair_line(at, first, second)) {
      go_on = take(first, second, file.origin + static_cast<std::size_t>(line - buffer), false);
      continue;
    }
    if (in_place::starts_usual_pair_line(line, end)) {
      file.position = static_cast<std::size_t>(line - buffer);
      if (!read_chunk(file))
        return io_status == status::ok;
      at = buffer;
      end = buffer + file.end;
      ++left; // the line is not read yet
      continue;
    }
    if (!in_place::number(at, end, first) || !in_place::number(at, end, second)) {
      at = line;
      break;
    }
    const std::uint64_t offset = file.origin + static_cast<std::size_t>(line - buffer);
    if (!in_place::skip_line(at, end)) {
      file.position = static_cast<std::size_t>(at - buffer);
      skip_line_across_chunks(file);
      at = buffer + file.position;
      end = buffer + file.end;
    }
    const bool failed = io_status != status::ok;
    go_on = take(first, second, offset, failed) && !failed;
  }
  file.position = static_cast<std::size_t>(at - buffer);
  return go_on;
}

} // namespace pair_lines

// Reads `left` pair lines, each as read_integer, read_integer and skip_line
// would, and hands each pair to take(first, second, offset, failed), with the
// offset in the file where its line began and whether a failure was latched
// while it was read. take returns false to stop the reading; the reading
// stops after a failure all the same.
template <typename Take> void read_pair_lines(TextFile& file, std::int32_t left, Take take) {
  while (left > 0) {
    if (io_status == status::ok && file.mode == FileMode::reading) {
      if (!pair_lines::read_in_place(file, left, take) || left == 0)
        return;
    }
    const std::uint64_t offset = read_offset(file);
    const std::int32_t first = read_integer(file);
    const std::int32_t second = read_integer(file);
    skip_line(file);
    --left;
    if (!take(first, second, offset, io_status != status::ok))
      return;
  }
}

} // namespace funnels

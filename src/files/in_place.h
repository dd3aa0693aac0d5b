// The in-place scans of DOS text: bytes, numbers and line ends, read within
// the buffered bytes of a file, sixteen bytes at a time where that pays
// (files/vector_scans.h).
//
// Every scan here works on a Cursor over bytes that keep one contract,
// stated below, and asserts it where it starts. Each scan yields false for
// whatever it leaves to the general path of the file layer, which alone
// refills the buffer and latches failures.
#pragma once

#include "files/vector_scans.h"

#include <array>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace funnels::in_place {

constexpr std::uint8_t line_feed = 10;
constexpr std::uint8_t carriage_return = 13;
constexpr std::uint8_t end_of_text = 26; // Ctrl-Z
constexpr std::uint8_t space = 32;

// Bytes from 0 to 32 separate tokens; Ctrl-Z does not, as it ends the text.
inline bool is_blank(std::uint8_t byte) { return byte <= space && byte != end_of_text; }

// Every byte above 32, including 127 and the bytes from 128 up.
inline bool is_token_byte(std::uint8_t byte) { return byte > space; }

// The contract of the buffered bytes of a file: the unread bytes end with a
// Ctrl-Z mark, which the file layer sets behind every chunk it reads, and
// read_slack bytes from the mark on may be loaded. The mark stops every scan
// here without a bounds test at each byte, since no scan reads past a
// Ctrl-Z, which ends DOS text anyway; the slack lets a vector, or a block of
// four, be loaded from any unread byte, the mark included, without a test
// either. A block's mask may then hold bytes past the mark, which the scan
// that loads it must leave out.
//
// A cursor holds the unread bytes, from `at` up to the mark at `end`.
struct Cursor {
  const std::uint8_t* at;
  const std::uint8_t* end;
};

// The widest load: a block whose first byte is the mark. Each load asserts
// that it fits, by the bytes it may take from the mark on.
constexpr std::size_t read_slack = block_bytes;
constexpr bool within_slack(std::size_t bytes_from_mark) { return bytes_from_mark <= read_slack; }

// Room ahead of a chunk for unread bytes that a refill carries to the front
// of the buffer: one word, as they are moved as one.
constexpr std::size_t carry_room = word_bytes;

// The buffer of a file for chunks of `chunk_size` bytes: room for carried
// bytes, the chunk, then the mark and the slack.
template <std::size_t chunk_size>
using MarkedBuffer = std::array<std::uint8_t, carry_room + chunk_size + read_slack>;

// Where each scan starts: the cursor keeps the contract. An assert, so that
// the Release build pays nothing.
inline void assert_marked(const Cursor& bytes) {
  assert(bytes.at <= bytes.end && *bytes.end == end_of_text &&
         "a scan starts within bytes that end with the Ctrl-Z mark");
  static_cast<void>(bytes);
}

// Numbers.

// Any run of this many decimal digits is a valid 32-bit value, with a sign.
constexpr std::size_t max_plain_digits = 9;
static_assert(999'999'999 <= INT32_MAX, "nine digits must fit a 32-bit value");

// Reads a number from the cursor: blanks, an optional sign, then one to nine
// decimal digits (leading zeros among them), then a byte that ends the token,
// all before `end`. Leaves to the general path hexadecimal, more digits,
// anything malformed, the end of the text, and a token that reaches `end` and
// may go on in the next chunk. Reads byte by byte, so the mark stops it.
inline bool number(Cursor& bytes, std::int32_t& value) {
  assert_marked(bytes);
  const std::uint8_t* p = bytes.at;
  std::uint32_t byte = *p;
  while (is_blank(static_cast<std::uint8_t>(byte)))
    byte = *++p;
  const bool negative = byte == '-';
  if (byte == '+' || byte == '-')
    byte = *++p;
  const std::uint8_t* const digits = p;
  std::uint32_t magnitude = 0;
  for (std::uint32_t digit = 0; (digit = byte - '0') <= 9; byte = *++p)
    magnitude = magnitude * 10 + digit;
  // One test for "no digit" and "more than nine": the count wraps below 1.
  const auto count = static_cast<std::size_t>(p - digits);
  if (count - 1 >= max_plain_digits || is_token_byte(static_cast<std::uint8_t>(byte)) ||
      p == bytes.end)
    return false;
  value = static_cast<std::int32_t>(negative ? 0U - magnitude : magnitude);
  bytes.at = p;
  return true;
}

// Line ends.

// The first CR or Ctrl-Z from the cursor on, a vector at a time, in the
// form given (the vector form unless a test asks for another). The mark
// stops the scan at the latest, so each vector loaded starts at or before
// it.
template <typename Form = VectorForm> const std::uint8_t* line_stop(const Cursor& bytes) {
  static_assert(within_slack(vector_bytes), "a vector loaded from the mark lies within the slack");
  assert_marked(bytes);
  for (const std::uint8_t* at = bytes.at;; at += vector_bytes) {
    const typename Form::Vector vector = Form::load(at);
    const Mask stops = Form::equal(vector, carriage_return) | Form::equal(vector, end_of_text);
    if (stops != 0)
      return at + std::countr_zero(stops);
  }
}

// Skips the rest of a line from the cursor, up to and including its CR and a
// LF right after it, or up to a Ctrl-Z, when all of it, and the byte after
// the CR, lies before `end`. Otherwise moves the cursor only over the bytes
// before the CR or the end, which are skipped whatever follows, and yields
// false. In the form given, as line_stop.
template <typename Form = VectorForm> bool skip_buffered_line(Cursor& bytes) {
  assert_marked(bytes);
  // Most pair lines end right after their second number.
  const std::uint8_t* stop = *bytes.at == carriage_return ? bytes.at : line_stop<Form>(bytes);
  if (stop == bytes.end || (*stop == carriage_return && stop + 1 == bytes.end)) {
    bytes.at = stop;
    return false;
  }
  if (*stop == carriage_return)
    stop += stop[1] == line_feed ? 2 : 1;
  bytes.at = stop;
  return true;
}

} // namespace funnels::in_place

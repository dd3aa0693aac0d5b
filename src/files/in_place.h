// The reader's in-place scans: the common shapes of the input, read within
// the buffered bytes of a file, eight bytes at a time where that pays.
//
// The buffered bytes always end with a Ctrl-Z mark (set by the file layer),
// which stops every scan here without a bounds test at each byte, and
// read_slack bytes lie behind it, so that a word may be loaded from any
// unread byte. Each scan yields false for whatever it leaves to the general
// path of the file layer, which alone refills the buffer and latches
// failures; only skip_line consumes anything then, the bytes it skips
// whatever follows them.
#pragma once

#include "files/text_file.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace funnels::in_place {

constexpr std::uint8_t line_feed = 10;
constexpr std::uint8_t carriage_return = 13;
constexpr std::uint8_t end_of_text = 26; // Ctrl-Z
constexpr std::uint8_t space = 32;

// Bytes from 0 to 32 separate tokens; Ctrl-Z does not, as it ends the text.
inline bool is_blank(std::uint8_t byte) { return byte <= space && byte != end_of_text; }

// Every byte above 32, including 127 and the bytes from 128 up.
inline bool is_token_byte(std::uint8_t byte) { return byte > space; }

// Words: eight bytes taken at a time, in memory order, the first in the
// lowest byte, on any machine.
inline std::uint64_t load_word(const std::uint8_t* at) {
  std::uint64_t word = 0;
  std::memcpy(&word, at, sizeof word);
  if constexpr (std::endian::native == std::endian::big) {
    std::uint64_t swapped = 0;
    for (unsigned i = 0; i < sizeof word; ++i)
      swapped |= ((word >> (8 * i)) & 0xFF) << (8 * (sizeof word - 1 - i));
    return swapped;
  }
  return word;
}

constexpr unsigned word_bytes = 8;

constexpr std::uint64_t every_byte(std::uint8_t byte) { return 0x0101010101010101ULL * byte; }

// The bytes of a word below `limit` (at most 128) have their top bit set in
// the result, and the lowest set bit marks the first of them exactly; bits
// above it may be set by a borrow. A limit of 1 finds the zero bytes.
constexpr std::uint64_t bytes_below(std::uint64_t word, std::uint8_t limit) {
  return (word - every_byte(limit)) & ~word & every_byte(0x80);
}

// Numbers.

// Any run of this many decimal digits is a valid 32-bit value, with a sign.
constexpr std::size_t max_plain_digits = 9;
static_assert(max_plain_digits + 1 <= max_token, "a plain number is never cut");
static_assert(999'999'999 <= std::numeric_limits<std::int32_t>::max(),
              "nine digits must fit a 32-bit value");

// Reads a number from `at`: blanks, an optional sign, then one to nine
// decimal digits (leading zeros among them), then a byte that ends the token,
// all before `end`. Leaves to the general path hexadecimal, more digits,
// anything malformed, the end of the text, and a token that reaches `end` and
// may go on in the next chunk. Such a token is never longer than max_token.
inline bool number(const std::uint8_t*& at, const std::uint8_t* end, std::int32_t& value) {
  const std::uint8_t* p = at;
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
  if (count - 1 >= max_plain_digits || is_token_byte(static_cast<std::uint8_t>(byte)) || p == end)
    return false;
  value = static_cast<std::int32_t>(negative ? 0U - magnitude : magnitude);
  at = p;
  return true;
}

// Line ends.

// The first CR or Ctrl-Z from `at` on, eight bytes at a time. Text that is
// only skipped is mostly printable, so a word without a control byte is
// passed over by one test, and the first control byte found is mostly the
// CR. The Ctrl-Z that marks the end of the bytes read stops the scan at the
// latest, so each word loaded starts at or before it, within read_slack.
inline const std::uint8_t* line_stop(const std::uint8_t* at) {
  static_assert(carriage_return < space && end_of_text < space,
                "both line stops are control bytes");
  for (;;) {
    const std::uint64_t controls = bytes_below(load_word(at), space);
    if (controls == 0) {
      at += word_bytes;
      continue;
    }
    const std::uint8_t* const control = at + std::countr_zero(controls) / 8;
    if (*control == carriage_return || *control == end_of_text)
      return control;
    at = control + 1;
  }
}

// Skips the rest of a line from `at`, up to and including its CR and a LF
// right after it, or up to a Ctrl-Z, when all of it, and the byte after the
// CR, lies before `end`. Otherwise moves `at` only over the bytes before the
// CR or the end, which are skipped whatever follows, and yields false.
inline bool skip_line(const std::uint8_t*& at, const std::uint8_t* end) {
  // Most pair lines end right after their second number.
  const std::uint8_t* stop = *at == carriage_return ? at : line_stop(at);
  if (stop == end || (*stop == carriage_return && stop + 1 == end)) {
    at = stop;
    return false;
  }
  if (*stop == carriage_return)
    stop += stop[1] == line_feed ? 2 : 1;
  at = stop;
  return true;
}

// Pair lines: the usual one, "a b" CR LF with node numbers of up to three
// digits, is read from one word, by the pattern of its digits. Every other
// line is read by the steps for numbers and line ends.

// The bytes of a word, once XORed with '0' in every byte, which turns
// digits into 0 to 9, that are not digits: bit i for byte i. A byte of 10 or
// more gets its top bit set by the addition or has it already; a carry out
// of such a byte can only disturb the bytes after it. The multiplication
// moves the top bit of byte i to bit 56 + i; every other product of its
// terms lands on a bit of its own below bit 56 or above bit 63, so no sum
// carries into the top byte.
inline unsigned not_digits(std::uint64_t values) {
  const std::uint64_t top_bits = ((values + every_byte(0x76)) | values) & every_byte(0x80);
  return static_cast<unsigned>((top_bits * 0x0002040810204081ULL) >> 56);
}

// The values of two numbers of up to three digits at once, one in each half
// of a word: the digit values d0 d1 d2 in its bytes 0 to 2 and 4 to 6, most
// significant first, zeros standing in for missing digits. In each half the
// first byte of t is then 10 d0 + d1, which stays below 100, and no step
// carries into the next byte.
inline std::uint64_t two_small_values(std::uint64_t digits) {
  constexpr std::uint64_t first_bytes = 0x000000FF000000FFULL;
  const std::uint64_t t = digits * 10 + (digits >> 8);
  return (t & first_bytes) * 10 + ((digits >> 16) & first_bytes);
}
// The usual pair line: one to three digits, a space, one to three digits,
// CR LF; nine bytes at most, so that all but the LF of the longest stand in
// one word.
constexpr unsigned usual_line_digits = 3;
static_assert(2 * usual_line_digits + 2 == word_bytes, "the CR of every usual line is in the word");
static_assert(read_slack >= word_bytes + 1, "the word and the byte after it lie within the buffer");
static_assert(max_carried == 2 * usual_line_digits + 2,
              "the start of the longest usual line, to its CR");

// What a usual pair line looks like in its first word, for one pattern of
// non-digits there. One entry fills a cache line, so that it is found by a
// shift of the pattern.
struct alignas(64) PairShape {
  // The bytes of the word that must be the space and the CR, and what they
  // must be, XORed with '0'. No word matches a pattern that no usual pair
  // line has: its mask is 0 and its separators are not.
  std::uint64_t separator_mask = 0;
  std::uint64_t separators = 1;
  // Powers of two that shift each number's digits to end at byte 2 and at
  // byte 6 of a word, and the bytes of the second that are then its digits.
  std::uint64_t first_scale = 0;
  std::uint64_t second_scale = 0;
  std::uint64_t second_mask = 0;
  // Of the whole line, the LF included.
  std::uint8_t length = 0;
};

constexpr std::uint64_t byte_at(unsigned index, unsigned value) {
  return std::uint64_t{value} << (8 * index);
}

constexpr PairShape pair_shape(unsigned pattern) {
  const auto is_digit = [pattern](unsigned index) {
    return index < word_bytes && ((pattern >> index) & 1U) == 0;
  };
  unsigned first = 0;
  while (first <= usual_line_digits && is_digit(first))
    ++first;
  if (first == 0 || first > usual_line_digits)
    return {};
  unsigned second = 0;
  while (second <= usual_line_digits && is_digit(first + 1 + second))
    ++second;
  if (second == 0 || second > usual_line_digits)
    return {};
  // The bytes at return_at and after it are checked to be CR and LF, so
  // their pattern bits need no test here.
  const unsigned return_at = first + 1 + second;
  PairShape shape;
  shape.separator_mask = byte_at(first, 0xFF) | byte_at(return_at, 0xFF);
  shape.separators = byte_at(first, ' ' ^ '0') | byte_at(return_at, carriage_return ^ '0');
  shape.first_scale = std::uint64_t{1} << (8 * (usual_line_digits - first));
  shape.second_scale = std::uint64_t{1} << (8 * (word_bytes - 1 - return_at));
  for (unsigned index = word_bytes - 1 - second; index < word_bytes - 1; ++index)
    shape.second_mask |= byte_at(index, 0xFF);
  shape.length = static_cast<std::uint8_t>(return_at + 2);
  return shape;
}

constexpr std::array<PairShape, 256> all_pair_shapes() {
  std::array<PairShape, 256> shapes{};
  for (unsigned pattern = 0; pattern < shapes.size(); ++pattern)
    shapes[pattern] = pair_shape(pattern);
  return shapes;
}

// Indexed by the pattern of non-digits in the first word of a line.
inline constexpr std::array<PairShape, 256> pair_shapes = all_pair_shapes();

// Reads a usual pair line from `at`. All of the line lies before `end`,
// since the Ctrl-Z at `end` matches none of its bytes; so does the LF of the
// longest, the ninth byte, once its CR has matched. Any other line is left
// to number and skip_line.
inline bool usual_pair_line(const std::uint8_t*& at, std::int32_t& first, std::int32_t& second) {
  const std::uint64_t values = load_word(at) ^ every_byte('0');
  const PairShape& shape = pair_shapes[not_digits(values)];
  if ((values & shape.separator_mask) != shape.separators || at[shape.length - 1] != line_feed)
    return false;
  constexpr std::uint64_t three_bytes = 0xFFFFFF;
  const std::uint64_t digits = ((values * shape.first_scale) & three_bytes) |
                               ((values * shape.second_scale) & shape.second_mask);
  const std::uint64_t both = two_small_values(digits);
  first = static_cast<std::int32_t>(both & 0xFFFFFFFF);
  second = static_cast<std::int32_t>(both >> 32);
  at += shape.length;
  return true;
}

// True when the bytes from `at` to `end` could begin a usual pair line and
// leave it unfinished: some digits, a space, some digits, a CR. Reading such
// a line goes on into the next chunk whatever that holds, since a token or
// the line end stands at the edge. Found from the word at `at`, whose bits
// of not_digits are exact up to the first byte that is neither a digit nor
// the space: those two never carry.
inline bool starts_usual_pair_line(const std::uint8_t* at, const std::uint8_t* end) {
  const auto length = static_cast<unsigned>(end - at);
  if (length > max_carried)
    return false;
  // The Ctrl-Z at `end` stops the digits too.
  const unsigned stops = not_digits(load_word(at) ^ every_byte('0')) | (1U << length);
  const auto space_at = static_cast<unsigned>(std::countr_zero(stops));
  if (space_at == length)
    return length <= usual_line_digits;
  if (space_at == 0 || space_at > usual_line_digits || at[space_at] != ' ')
    return false;
  const auto return_at = static_cast<unsigned>(std::countr_zero(stops & (stops - 1)));
  const unsigned second = return_at - space_at - 1;
  if (return_at == length)
    return second <= usual_line_digits;
  return second >= 1 && second <= usual_line_digits && at[return_at] == carriage_return &&
         return_at + 1 == length;
}

} // namespace funnels::in_place

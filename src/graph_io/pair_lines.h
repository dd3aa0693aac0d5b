// Pair lines: two numbers and the rest of their line, read in place while
// the buffered bytes hold them and by the verbs of the text layer where they
// do not. The usual pair line of the input, "a b" CR LF with node numbers of
// up to three digits, is read from one word by the pattern of its digits,
// and usual lines in a row a block of bytes at a time; every other line by
// the text layer's scans for numbers and line ends.
#pragma once

#include "files/in_place.h"
#include "files/text_file.h"
#include "files/text_file_internal.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace funnels {

namespace pair_lines {

// The usual pair line.

using in_place::Cursor;
using in_place::every_byte;
using in_place::Word;
using in_place::word_bytes;

// The bytes of a word, once XORed with '0' in every byte, which turns
// digits into 0 to 9, that are not digits: bit i for byte i. Adding 0x80 - 10
// sets the top bit of a byte of 10 or more, or a byte from 128 up has it
// already. A byte of 0x8A or more also carries into the next byte, whose
// bit may then be set though it is a digit: the result is exact up to and
// including the first such byte, and every non-digit has its bit.
inline unsigned not_digits(Word values) {
  return in_place::top_bits_mask(((values + every_byte(0x80 - 10)) | values) & every_byte(0x80));
}

// A number of up to three digits, gathered from the word that holds its
// digit values (0 to 9, zeros elsewhere) by one multiplication into a key
// of three nibbles, most significant first, which a table turns into its
// value.
//
// For a number of k digits at bytes s to s + k - 1, digit j (j = 0 the most
// significant) is meant for nibble k - 1 - j of the key, which stands in the
// top twelve bits of the product, at bit key_shift = 52 and up. The
// multiplier holds one term for each digit, 2^(52 + 4(k - 1 - j) - 8(s + j)),
// which moves digit j from bit 8(s + j) to bit 52 + 4(k - 1 - j). Digit j
// times the term of another digit j' lands at bit 52 + 4(k - 1 - j') +
// 8(j - j'): for j > j', at bit 64 or above, out of the word; for j < j',
// with k at most 3, at bit 48, 44 or 36 (the pairs 0-1, 1-2 and 0-2 of
// three digits), each product a digit below 16, so these four-bit fields
// neither overlap nor carry into bit 52. The top twelve bits are the key,
// exactly. Every term's exponent stays at 4 or above, since no digit of a
// usual line lies beyond byte 6.
constexpr unsigned key_shift = 52;

constexpr Word gather_multiplier(unsigned start, unsigned count) {
  Word multiplier = 0;
  for (unsigned j = 0; j < count; ++j)
    multiplier |= Word{1} << (key_shift + 4 * (count - 1 - j) - 8 * (start + j));
  return multiplier;
}

// The bytes from `start` on, `count` of them.
constexpr Word bytes_from(unsigned start, unsigned count) {
  Word bytes = 0;
  for (unsigned index = start; index < start + count; ++index)
    bytes |= Word{0xFF} << (8 * index);
  return bytes;
}

// The value of each key: its nibbles read as decimal digits. Only keys whose
// nibbles are digits are looked up.
constexpr std::size_t key_count = std::size_t{1} << (64 - key_shift);
constexpr std::array<std::uint16_t, key_count> all_key_values() {
  std::array<std::uint16_t, key_count> values{};
  for (std::size_t key = 0; key < key_count; ++key)
    values[key] = static_cast<std::uint16_t>(100 * (key >> 8) + 10 * (key >> 4 & 15) + (key & 15));
  return values;
}
inline constexpr std::array<std::uint16_t, key_count> key_values = all_key_values();

// The number whose digits are `digits` of `values` (bytes XORed with '0'),
// with `gather` made for them by gather_multiplier.
inline std::int32_t gathered_number(Word values, Word digits, Word gather) {
  return key_values[((values & digits) * gather) >> key_shift];
}

// The usual pair line: one to three digits, a space, one to three digits,
// CR LF; nine bytes at most, so that all but the LF of the longest stand in
// one word.
constexpr unsigned usual_line_digits = 3;
static_assert(2 * usual_line_digits + 2 == word_bytes, "the CR of every usual line is in the word");

// The longest start of a usual line that needs the next chunk to be
// complete: all of the longest but its LF.
constexpr std::size_t longest_cut_start = 2 * usual_line_digits + 2;
static_assert(longest_cut_start <= in_place::carry_room,
              "the start of a cut usual line can be carried into the next chunk");

// What a usual pair line looks like in its first word, for one pattern of
// non-digits there. One entry fills a cache line, so that it is found by a
// shift of the pattern.
struct alignas(64) PairShape {
  // The bytes of the word that must be the space and the CR, and what they
  // must be, XORed with '0'. No word matches a pattern that no usual pair
  // line has: its mask is 0 and its separators are not.
  Word separator_mask = 0;
  Word separators = 1;
  // The bytes of each number's digits, and the multipliers that gather
  // them.
  Word first_digits = 0;
  Word first_gather = 0;
  Word second_digits = 0;
  Word second_gather = 0;
  // Of the whole line, the LF included.
  std::uint8_t length = 0;
};

constexpr Word byte_at(unsigned index, unsigned value) { return Word{value} << (8 * index); }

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
  shape.separators =
      byte_at(first, ' ' ^ '0') | byte_at(return_at, in_place::carriage_return ^ '0');
  shape.first_digits = bytes_from(0, first);
  shape.first_gather = gather_multiplier(0, first);
  shape.second_digits = bytes_from(first + 1, second);
  shape.second_gather = gather_multiplier(first + 1, second);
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

// The values of a line's first word, XORed with '0' in every byte, which
// turns digits into 0 to 9. The word may start at the mark.
inline Word first_values(const Cursor& bytes) {
  static_assert(in_place::within_slack(sizeof(Word)),
                "a word loaded from the mark lies within the slack");
  in_place::assert_marked(bytes);
  return in_place::load_word(bytes.at) ^ every_byte('0');
}

// The shape of the usual pair line whose first word has `values`, when the
// word holds its digits, its space and its CR in that shape; nullptr when no
// usual line begins so.
inline const PairShape* usual_shape(Word values) {
  const PairShape& shape = pair_shapes[not_digits(values)];
  return (values & shape.separator_mask) == shape.separators ? &shape : nullptr;
}

// Both numbers of a usual line of that shape.
inline void read_usual_numbers(Word values, const PairShape& shape, std::int32_t& first,
                               std::int32_t& second) {
  first = gathered_number(values, shape.first_digits, shape.first_gather);
  second = gathered_number(values, shape.second_digits, shape.second_gather);
}

// Reads a usual pair line from the cursor. All of a line that matches lies
// before the mark, since the mark matches none of its bytes, and so does the
// LF of the longest, the ninth byte, once its CR has matched. Any other line
// is left to the scans for numbers and line ends.
inline bool usual_pair_line(Cursor& bytes, std::int32_t& first, std::int32_t& second) {
  const Word values = first_values(bytes);
  const PairShape* const shape = usual_shape(values);
  if (shape == nullptr || bytes.at[shape->length - 1] != in_place::line_feed)
    return false;
  read_usual_numbers(values, *shape, first, second);
  bytes.at += shape->length;
  return true;
}

// The LFs among the cursor's bytes within one block from its start: bit i
// for the byte i places on, and none at or past the mark, whatever the slack
// holds.
template <typename Form = in_place::VectorForm>
in_place::BlockMask line_feeds(const Cursor& bytes) {
  static_assert(in_place::within_slack(in_place::block_bytes),
                "a block loaded from the mark lies within the slack");
  in_place::assert_marked(bytes);
  const auto held = static_cast<std::size_t>(bytes.end - bytes.at);
  const in_place::BlockMask in_bytes = held >= in_place::block_bytes
                                           ? ~in_place::BlockMask{0}
                                           : (in_place::BlockMask{1} << held) - 1;
  return in_place::block_equal<Form>(bytes.at, in_place::line_feed) & in_bytes;
}

// True when the bytes of the cursor could begin a usual pair line and leave
// it unfinished: some digits, a space, some digits, a CR. Reading such a
// line goes on into the next chunk whatever that holds, since a token or the
// line end stands at the edge. Found from the word at the cursor, whose bits
// of not_digits are exact up to the first byte that is neither a digit nor
// the space: neither of those carries.
inline bool starts_usual_pair_line(const Cursor& bytes) {
  const auto length = static_cast<unsigned>(bytes.end - bytes.at);
  if (length > longest_cut_start)
    return false;
  // The mark at `end` stops the digits too.
  const unsigned stops = not_digits(first_values(bytes)) | (1U << length);
  const auto space_at = static_cast<unsigned>(std::countr_zero(stops));
  if (space_at == length)
    return length <= usual_line_digits;
  if (space_at == 0 || space_at > usual_line_digits || bytes.at[space_at] != ' ')
    return false;
  const auto return_at = static_cast<unsigned>(std::countr_zero(stops & (stops - 1)));
  const unsigned second = return_at - space_at - 1;
  if (return_at == length)
    return second <= usual_line_digits;
  return second >= 1 && second <= usual_line_digits &&
         bytes.at[return_at] == in_place::carriage_return && return_at + 1 == length;
}

// The loop.

// Hands one pair to take(first, second, offset, failed). True while the
// reading may go on: take accepted the pair and no failure was latched while
// its line was read.
template <typename Take>
bool hand(Take& take, std::int32_t first, std::int32_t second, std::uint64_t offset) {
  const bool failed = io_status != status::ok;
  return take(first, second, offset, failed) && !failed;
}

// One pair line read by the verbs, read_integer, read_integer and
// skip_line, from the cursor on, whatever its bytes and wherever the chunk
// edges fall. Leaves the cursor on the next line.
template <typename Take>
[[gnu::always_inline]] inline bool pair_line_by_verbs(TextFile& file, in_place::Cursor& bytes,
                                                      Take& take) {
  settle(file, bytes.at);
  const std::uint64_t offset = read_offset(file);
  const std::int32_t first = read_integer(file);
  const std::int32_t second = read_integer(file);
  skip_line(file);
  bytes = buffered(file);
  return hand(take, first, second, offset);
}

// Any pair line but a whole usual one, from the cursor: its numbers in
// place when the buffered bytes hold them as the in-place scan takes them, and
// the rest of the line skipped across chunks if need be; otherwise the whole
// line by the verbs. Leaves the cursor on the next line.
template <typename Take>
[[gnu::always_inline]] inline bool other_pair_line(TextFile& file, in_place::Cursor& bytes,
                                                   Take& take) {
  const std::uint8_t* const line = bytes.at;
  std::int32_t first = 0;
  std::int32_t second = 0;
  if (!in_place::number(bytes, first) || !in_place::number(bytes, second)) {
    bytes.at = line;
    return pair_line_by_verbs(file, bytes, take);
  }
  const std::uint64_t offset = offset_of(file, line);
  if (!in_place::skip_buffered_line(bytes))
    bytes = skip_line_across_chunks(file, bytes.at);
  return hand(take, first, second, offset);
}

// A usual line that the chunk edge cuts, from the cursor: carries its start
// to the front of the buffer, reads the next chunk behind it, and reads the
// line there whole, with `line` its new place. False when the cursor does
// not hold the start of one, or when it is still no whole usual line: no
// bytes came (the end of the file, or a failed read, which leaves nothing
// buffered), or what came makes it another kind of line. The cursor is then
// at the line's start.
[[gnu::always_inline]] inline bool carried_usual_pair_line(TextFile& file, in_place::Cursor& bytes,
                                                           const std::uint8_t*& line,
                                                           std::int32_t& first,
                                                           std::int32_t& second) {
  if (!starts_usual_pair_line(bytes))
    return false;
  // When no bytes came, what is left of the start is no whole line: the
  // general step reads it as far as it goes.
  settle(file, bytes.at);
  static_cast<void>(read_chunk(file));
  bytes = buffered(file);
  line = bytes.at;
  return usual_pair_line(bytes, first, second);
}

// What a step of the reading read last, which tells how to read on: a
// usual line, after which the next is most likely usual too; another line;
// or the last line the reading takes.
enum class Step : std::uint8_t { usual_line, other_line, stop };

// Hands the pair of the line that began at `line` to take, and counts it.
template <typename Take>
[[gnu::always_inline]] inline Step hand_usual(TextFile& file, Take& take, std::int32_t& left,
                                              const std::uint8_t* line, std::int32_t first,
                                              std::int32_t second) {
  if (!take(first, second, offset_of(file, line), false) || --left == 0)
    return Step::stop;
  return Step::usual_line;
}

// The next pair line from the cursor, of whichever kind: a whole usual
// line, read from one word; a usual line cut by the chunk edge, carried into
// the next chunk and read there whole; any other line, by the general step.
// Nothing comes from the host for a usual line but the chunk read of a
// carry, which succeeded, so no failure either. Each kind works out its
// line's offset itself; one offset ahead of them cost the usual line four
// instructions more when measured.
template <typename Take>
[[gnu::always_inline]] inline Step next_pair_line(TextFile& file, in_place::Cursor& bytes,
                                                  std::int32_t& left, Take& take) {
  const std::uint8_t* line = bytes.at;
  std::int32_t first = 0;
  std::int32_t second = 0;
  if (usual_pair_line(bytes, first, second) ||
      carried_usual_pair_line(file, bytes, line, first, second))
    return hand_usual(file, take, left, line, first, second);
  if (!other_pair_line(file, bytes, take) || --left == 0)
    return Step::stop;
  return Step::other_line;
}

// A run of usual lines: those that stand whole in the block of bytes at the
// cursor, one after another. Read one at a time, each line's start waits for
// the line before it to be recognised, since its length is known from its
// shape only; here every start in the block is known at once from the mask
// of its LFs, a few instructions after the one before, and the lines are
// read while later starts are found. The shape of each line must then end
// where the mask says it does. Stops at the first line that is no whole
// usual line in the block, which is then left at the cursor, and yields
// other_line: the next step reads it. Otherwise stops after the last LF of
// the block, and the next run goes on from there; or after the last line
// the reading takes.
template <typename Take>
[[gnu::always_inline]] inline Step usual_run(TextFile& file, in_place::Cursor& bytes,
                                             std::int32_t& left, Take& take) {
  const std::uint8_t* const block = bytes.at;
  std::size_t start = 0; // of the next line, in the block
  for (in_place::BlockMask ends = line_feeds(bytes); ends != 0; ends &= ends - 1) {
    const std::size_t next = static_cast<unsigned>(std::countr_zero(ends)) + 1U;
    const Word values = first_values({block + start, bytes.end});
    const PairShape* const shape = usual_shape(values);
    if (shape == nullptr || start + shape->length != next) {
      bytes.at = block + start;
      return Step::other_line;
    }
    std::int32_t first = 0;
    std::int32_t second = 0;
    read_usual_numbers(values, *shape, first, second);
    const std::uint8_t* const line = block + start;
    start = next;
    if (hand_usual(file, take, left, line, first, second) == Step::stop) {
      bytes.at = block + start;
      return Step::stop;
    }
  }
  bytes.at = block + start;
  return start == 0 ? Step::other_line : Step::usual_line;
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
  in_place::Cursor bytes = buffered(file);
  // A file that may not be read has no buffered bytes to scan: the verbs
  // hand its one failed pair.
  if (!can_scan(file)) {
    pair_lines::pair_line_by_verbs(file, bytes, take);
    return;
  }
  // Usual lines are read in runs, any other line by the next step, which
  // reads the first usual line after it too.
  for (pair_lines::Step step = pair_lines::Step::usual_line; step != pair_lines::Step::stop;)
    step = step == pair_lines::Step::usual_line
               ? pair_lines::usual_run(file, bytes, left, take)
               : pair_lines::next_pair_line(file, bytes, left, take);
  settle(file, bytes.at);
}

} // namespace funnels

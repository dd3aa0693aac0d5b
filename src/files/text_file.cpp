// DOS text files over host descriptors, sharing one latched status.
#include "files/text_file.h"

#include "files/host_file.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>
#include <optional>

namespace funnels {

std::uint16_t io_status = status::ok;
FirstFailure first_failure{status::ok, 0, no_offset};

void clear_status() {
  io_status = status::ok;
  first_failure = {status::ok, 0, no_offset};
}

namespace {

void record_failure(std::uint16_t code, int host_error, std::uint64_t offset) {
  assert(code != status::ok && "a failure needs a nonzero code");
  if (io_status == status::ok)
    first_failure = {code, host_error, offset};
  io_status = code;
}

} // namespace

void latch_failure(std::uint16_t code, std::uint64_t offset) { record_failure(code, 0, offset); }

namespace {

constexpr std::uint8_t line_feed = 10;
constexpr std::uint8_t carriage_return = 13;
constexpr std::uint8_t end_of_text = 26; // Ctrl-Z
constexpr std::uint8_t space = 32;

// What peek yields when no byte can be had: the physical end of the file or a
// failed host read.
constexpr int no_byte = -1;

// Bytes from 0 to 32 separate tokens; Ctrl-Z does not, as it ends the text.
bool is_blank(std::uint8_t byte) { return byte <= space && byte != end_of_text; }

// Every byte above 32, including 127 and the bytes from 128 up.
bool is_token_byte(std::uint8_t byte) { return byte > space; }

// Errors that come from the device rather than from the request.
bool is_device_failure(int error) {
  switch (error) {
  case EIO:
  case ENXIO:
  case ENODEV:
  case EROFS:
  case ENOMEDIUM:
  case EMEDIUMTYPE:
    return true;
  default:
    return false;
  }
}

// Linux error numbers stay below 4096, so both forms fit io_status.
constexpr int max_host_error = 4095;
static_assert(status::device_failure_base + max_host_error <=
                  std::numeric_limits<std::uint16_t>::max(),
              "every host failure code must fit io_status");

void latch_host_failure(int error, std::uint64_t offset = no_offset) {
  if (error <= 0 || error > max_host_error) {
    record_failure(status::unknown_host_failure, error, offset);
    return;
  }
  const int code = is_device_failure(error) ? status::device_failure_base + error : error;
  record_failure(static_cast<std::uint16_t>(code), error, offset);
}

// True when an operation for `mode` may go ahead: no failure so far, and the
// file open in that mode. A file in another mode is a failure of its own.
bool usable(const TextFile& file, FileMode mode, std::uint16_t wrong_mode) {
  if (io_status != status::ok)
    return false;
  if (file.mode != mode) {
    latch_failure(wrong_mode);
    return false;
  }
  return true;
}

// Reading.

bool readable(const TextFile& file) {
  return usable(file, FileMode::reading, status::not_open_for_reading);
}

// Marks the end of the buffered bytes with a Ctrl-Z, which stops every scan
// of the in-place paths below without a bounds test at each byte.
void set_end(TextFile& file, std::size_t end) {
  file.position = 0;
  file.end = end;
  file.buffer[end] = end_of_text;
}

// Called once a chunk, so kept out of the loops that call it.
[[gnu::cold]] int refill(TextFile& file) {
  const host::Result got = host::read(file.handle, file.buffer.data(), text_buffer_size);
  assert(got.value <= text_buffer_size && "the host read more than it was asked for");
  file.origin += file.end;
  set_end(file, got.error != 0 ? 0 : got.value);
  if (got.error != 0) {
    latch_host_failure(got.error, file.origin);
    return no_byte;
  }
  if (got.value == 0)
    return no_byte;
  return file.buffer[0];
}

// The next unread byte, left unread; refills the buffer when it is used up.
inline int peek(TextFile& file) {
  if (file.position < file.end)
    return file.buffer[file.position];
  return refill(file);
}

// Consumes bytes while `take` accepts them, refilling the buffer as needed,
// and yields the first byte it refused, left unread, or no_byte at the end of
// the text. The position lives in a local while a chunk is scanned: `take`
// may store bytes through a char pointer, which could alias the file, and
// would otherwise force a reload and a store of the position at every byte.
template <typename Take> int scan(TextFile& file, Take take) {
  for (;;) {
    std::size_t position = file.position;
    const std::size_t end = file.end;
    for (; position < end; ++position) {
      const std::uint8_t byte = file.buffer[position];
      if (!take(byte)) {
        file.position = position;
        return byte;
      }
    }
    file.position = position;
    if (refill(file) == no_byte)
      return no_byte;
  }
}

// Skips the blanks before a token and yields the byte that stopped the skip.
int skip_blanks(TextFile& file) { return scan(file, is_blank); }

// The in-place paths read the common shapes within the buffered bytes, which
// end with the Ctrl-Z that set_end puts behind them, so that their scans need
// no bounds test at each byte. Each stands next to the general path that
// takes whatever it leaves, with nothing consumed: the general path alone
// refills the buffer (but for a carried pair line) and latches failures.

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

constexpr std::uint64_t every_byte(std::uint8_t byte) { return 0x0101010101010101ULL * byte; }

// The bytes of a word that are zero have their top bit set in the result,
// and the lowest set bit marks the first of them exactly; bits above it may
// be set by a borrow.
constexpr std::uint64_t zero_bytes(std::uint64_t word) {
  return (word - every_byte(1)) & ~word & every_byte(0x80);
}

// Numbers.

// The general path: any token, across as many refills as it takes.

// A whole token as a number, or nothing when it is malformed.
std::optional<std::int32_t> parse_number(std::string_view token) {
  bool negative = false;
  if (!token.empty() && (token.front() == '+' || token.front() == '-')) {
    negative = token.front() == '-';
    token.remove_prefix(1);
  }
  int base = 10;
  if (!token.empty() && token.front() == '$') {
    base = 16;
    token.remove_prefix(1);
  }
  // from_chars takes no sign for an unsigned type, and fails on an empty
  // range, so a doubled sign or a lone sign or "$" is rejected here.
  std::uint32_t magnitude = 0;
  const char* const last = token.data() + token.size();
  const auto [stop, error] = std::from_chars(token.data(), last, magnitude, base);
  if (error != std::errc{} || stop != last)
    return std::nullopt;
  // Hexadecimal may use all 32 bits and a "-" negates it modulo 2^32; a
  // decimal value must fit the signed range once its sign is applied.
  if (base == 10) {
    const std::uint32_t limit = negative ? 0x80000000U : 0x7FFFFFFFU;
    if (magnitude > limit)
      return std::nullopt;
  }
  const std::uint32_t bits = negative ? 0U - magnitude : magnitude;
  return static_cast<std::int32_t>(bits);
}

// The value of a token, or 0 with the status set when it is malformed. An
// empty token is the end of the text, which is no failure.
std::int32_t token_value(std::string_view token, std::uint64_t offset) {
  if (token.empty())
    return 0;
  const std::optional<std::int32_t> value = parse_number(token);
  if (!value) {
    latch_failure(status::malformed_number, offset);
    return 0;
  }
  return *value;
}

// Reads any token from the read position on, the blanks before it included,
// across as many refills as it takes. Bytes read before a failed refill still
// form the token. Kept out of line, so that read_integer's fast path stays a
// leaf function.
[[gnu::cold, gnu::noinline]] std::int32_t read_token(TextFile& file) {
  if (skip_blanks(file) == no_byte)
    return 0;
  const std::uint64_t start = read_offset(file);
  std::array<char, max_token> text{};
  std::size_t length = 0;
  scan(file, [&text, &length](std::uint8_t byte) {
    if (!is_token_byte(byte) || length == max_token)
      return false;
    text[length] = static_cast<char>(byte);
    ++length;
    return true;
  });
  return token_value({text.data(), length}, start);
}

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
inline bool number_in_place(const std::uint8_t*& at, const std::uint8_t* end, std::int32_t& value) {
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

// The bytes of a word below `limit` (at most 128) have their top bit set in
// the result, and the lowest set bit marks the first of them exactly; bits
// above it may be set by a borrow.
constexpr std::uint64_t bytes_below(std::uint64_t word, std::uint8_t limit) {
  return (word - every_byte(limit)) & ~word & every_byte(0x80);
}

// The first CR or Ctrl-Z from `at` on, eight bytes at a time. Text that is
// only skipped is mostly printable, so a word without a control byte is
// passed over by one test. The Ctrl-Z that marks the end of the bytes read
// stops the scan at the latest, so each word loaded starts at or before it,
// within read_slack.
const std::uint8_t* line_stop(const std::uint8_t* at) {
  static_assert(carriage_return < space && end_of_text < space,
                "both line stops are control bytes");
  for (;; at += 8) {
    const std::uint64_t word = load_word(at);
    if (bytes_below(word, space) == 0)
      continue;
    const std::uint64_t hits =
        zero_bytes(word ^ every_byte(carriage_return)) | zero_bytes(word ^ every_byte(end_of_text));
    if (hits != 0)
      return at + std::countr_zero(hits) / 8;
  }
}

// Skips the rest of a line from `at`, up to and including its CR and a LF
// right after it, or up to a Ctrl-Z, when all of it, and the byte after the
// CR, lies before `end`.
inline bool skip_line_in_place(const std::uint8_t*& at, const std::uint8_t* end) {
  // Most pair lines end right after their second number.
  const std::uint8_t* stop = *at == carriage_return ? at : line_stop(at);
  if (stop == end)
    return false;
  if (*stop == carriage_return) {
    if (stop + 1 == end)
      return false;
    stop += stop[1] == line_feed ? 2 : 1;
  }
  at = stop;
  return true;
}

// The general form of skip_line, refilling the buffer as it goes.
[[gnu::cold, gnu::noinline]] void skip_line_across_chunks(TextFile& file) {
  for (;;) {
    const std::uint8_t* const buffer = file.buffer.data();
    const std::uint8_t* const stop = line_stop(buffer + file.position);
    file.position = static_cast<std::size_t>(stop - buffer);
    if (stop != buffer + file.end) {
      if (*stop == end_of_text)
        return;
      ++file.position;
      if (peek(file) == line_feed)
        ++file.position;
      return;
    }
    if (refill(file) == no_byte)
      return;
  }
}

// Pair lines: the usual one, "a b" CR LF with node numbers of up to three
// digits, is read from one word, by the pattern of its digits. Every other
// line is read by the steps for numbers and line ends above.

// The bytes of a word, once XORed with '0' in every byte, which turns
// digits into 0 to 9, that are not digits: bit i for byte i. A byte of 10 or
// more gets its top bit set by the addition or has it already; a carry out
// of such a byte can only disturb the bytes after it. The multiplication
// gathers the eight top bits into the top byte, without carries.
inline unsigned not_digits(std::uint64_t values) {
  const std::uint64_t top_bits = ((values + every_byte(0x76)) | values) & every_byte(0x80);
  return static_cast<unsigned>(((top_bits >> 7) * 0x0102040810204080ULL) >> 56);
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
constexpr unsigned word_bytes = 8;
static_assert(2 * usual_line_digits + 2 == word_bytes, "the CR of every usual line is in the word");
static_assert(read_slack >= word_bytes + 1, "the word and the byte after it lie within the buffer");

// What a usual pair line looks like in its first word, for one pattern of
// non-digits there.
struct PairShape {
  std::uint8_t length = 0;           // of the whole line; 0: no usual pair line has this pattern
  bool line_feed_after_word = false; // the LF is the ninth byte
  // Shifts that put each number's digits in the first three bytes of a
  // word, behind zeros: the first number moves up, the second down to the
  // start and then up.
  std::uint8_t first_up = 0;
  std::uint8_t second_down = 0;
  std::uint8_t second_up = 0;
  // The bytes of the word that must be the space, the CR and the LF, and
  // what they must be, XORed with '0'.
  std::uint64_t separator_mask = 0;
  std::uint64_t separators = 0;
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
  // The bytes at return_at and feed_at are checked to be CR and LF, so
  // their pattern bits need no test here.
  const unsigned return_at = first + 1 + second;
  const unsigned feed_at = return_at + 1;
  PairShape shape;
  shape.length = static_cast<std::uint8_t>(feed_at + 1);
  shape.line_feed_after_word = feed_at == word_bytes;
  shape.first_up = static_cast<std::uint8_t>(8 * (usual_line_digits - first));
  shape.second_down = static_cast<std::uint8_t>(8 * (first + 1));
  shape.second_up = static_cast<std::uint8_t>(8 * (usual_line_digits - second));
  shape.separator_mask = byte_at(first, 0xFF) | byte_at(return_at, 0xFF);
  shape.separators = byte_at(first, ' ' ^ '0') | byte_at(return_at, carriage_return ^ '0');
  if (feed_at < word_bytes) {
    shape.separator_mask |= byte_at(feed_at, 0xFF);
    shape.separators |= byte_at(feed_at, line_feed ^ '0');
  }
  return shape;
}

constexpr std::array<PairShape, 256> all_pair_shapes() {
  std::array<PairShape, 256> shapes{};
  for (unsigned pattern = 0; pattern < shapes.size(); ++pattern)
    shapes[pattern] = pair_shape(pattern);
  return shapes;
}

// Indexed by the pattern of non-digits in the first word of a line.
constexpr std::array<PairShape, 256> pair_shapes = all_pair_shapes();

// Reads a usual pair line from `at`. All of the line lies before `end`,
// since the Ctrl-Z at `end` matches none of its bytes. Any other line is left
// to number_in_place and skip_line_in_place.
inline bool usual_pair_line(const std::uint8_t*& at, std::int32_t& first, std::int32_t& second) {
  const std::uint64_t values = load_word(at) ^ every_byte('0');
  const PairShape& shape = pair_shapes[not_digits(values)];
  if (shape.length == 0 || (values & shape.separator_mask) != shape.separators ||
      (shape.line_feed_after_word && at[word_bytes] != line_feed))
    return false;
  constexpr std::uint64_t three_bytes = 0xFFFFFF;
  const std::uint64_t digits = ((values << shape.first_up) & three_bytes) |
                               (((values >> shape.second_down) << shape.second_up) & three_bytes)
                                   << 32;
  const std::uint64_t both = two_small_values(digits);
  first = static_cast<std::int32_t>(both & 0xFFFFFFFF);
  second = static_cast<std::int32_t>(both >> 32);
  at += shape.length;
  return true;
}

// True when the bytes from `at` to `end` could begin a usual pair line and
// leave it unfinished: some digits, a space, some digits, a CR. Reading such
// a line goes on into the next chunk whatever that holds, since a token or
// the line end stands at the edge.
bool starts_usual_pair_line(const std::uint8_t* at, const std::uint8_t* end) {
  std::size_t digits = 0;
  unsigned numbers = 0;
  for (; at != end; ++at) {
    const std::uint8_t byte = *at;
    if (byte >= '0' && byte <= '9' && digits < usual_line_digits) {
      ++digits;
      continue;
    }
    if (digits == 0)
      return false;
    ++numbers;
    digits = 0;
    if (numbers == 1 && byte == ' ')
      continue;
    return numbers == 2 && byte == carriage_return && at + 1 == end;
  }
  return true;
}

// Moves the unread bytes to the front of the buffer and reads the next chunk
// behind them, so that a pair line cut by a chunk edge is read in place all
// the same. The host read is the one the general path would make next, at
// the same point of the text, with the same size. False, with the file as it
// was but for a failure latched, when nothing more could be read.
[[gnu::cold]] bool carry_and_refill(TextFile& file) {
  const std::size_t carried = file.end - file.position;
  assert(carried <= max_carried && "only the start of a pair line is carried");
  std::memmove(file.buffer.data(), file.buffer.data() + file.position, carried);
  const host::Result got = host::read(file.handle, file.buffer.data() + carried, text_buffer_size);
  file.origin += file.position;
  set_end(file, carried + (got.error != 0 ? 0 : got.value));
  if (got.error != 0)
    latch_host_failure(got.error, file.origin + carried);
  return got.error == 0 && got.value != 0;
}

// Writing.

bool writable(const TextFile& file) {
  return usable(file, FileMode::writing, status::not_open_for_writing);
}

void flush(TextFile& file) {
  const std::size_t count = file.position;
  file.position = 0;
  if (count == 0 || io_status != status::ok)
    return;
  file.host_written = true;
  const host::Result put = host::write(file.handle, file.buffer.data(), count);
  if (put.error != 0) {
    latch_host_failure(put.error);
    return;
  }
  if (put.value < count)
    latch_failure(status::short_write);
}

void put_byte(TextFile& file, std::uint8_t byte) {
  // A failed flush ends the output, even within one write_ call.
  if (io_status != status::ok)
    return;
  file.buffer[file.position] = byte;
  ++file.position;
  if (file.position == text_buffer_size)
    flush(file);
}

void put_spaces(TextFile& file, int count) {
  for (int i = 0; i < count; ++i)
    put_byte(file, space);
}

// After a failure the file holds at most part of what was meant for it.
void take_back_output(const TextFile& file) {
  if (io_status == status::ok || !file.host_written)
    return;
  const host::Result cut = host::truncate_to_empty(file.handle);
  if (cut.error != 0)
    latch_host_failure(cut.error);
}

void open_with(TextFile& file, FileMode mode, host::Result (*open_call)(const char*)) {
  const host::Result opened = open_call(file.name.data());
  if (opened.error != 0) {
    latch_host_failure(opened.error);
    return;
  }
  file.handle = static_cast<int>(opened.value);
  file.mode = mode;
  file.host_written = false;
  file.origin = 0;
  set_end(file, 0);
}

// Reads a usual pair line in place, a word at a time, carrying its start
// over a chunk edge. False, with nothing consumed but a carry, for any other
// line.
bool usual_pair_line_in_place(TextFile& file, std::int32_t& first, std::int32_t& second) {
  const std::uint8_t* const buffer = file.buffer.data();
  const std::uint8_t* at = buffer + file.position;
  if (!usual_pair_line(at, first, second)) {
    if (!starts_usual_pair_line(at, buffer + file.end) || !carry_and_refill(file))
      return false;
    at = buffer;
    if (!usual_pair_line(at, first, second))
      return false;
  }
  file.position = static_cast<std::size_t>(at - buffer);
  return true;
}

} // namespace

void assign(TextFile& file, std::string_view name) {
  assert(file.mode == FileMode::closed && "assign to a file that is still open");
  const std::size_t length = std::min({name.size(), max_file_name, name.find('\0')});
  std::copy_n(name.begin(), length, file.name.begin());
  file.name[length] = '\0';
  file.mode = FileMode::closed;
  file.handle = -1;
}

void open_read(TextFile& file) { open_with(file, FileMode::reading, host::open_for_reading); }

void open_write(TextFile& file) { open_with(file, FileMode::writing, host::open_for_writing); }

std::int32_t read_integer(TextFile& file) {
  if (!readable(file))
    return 0;
  const std::uint8_t* const buffer = file.buffer.data();
  const std::uint8_t* at = buffer + file.position;
  std::int32_t value = 0;
  if (!number_in_place(at, buffer + file.end, value))
    return read_token(file);
  file.position = static_cast<std::size_t>(at - buffer);
  return value;
}

void skip_line(TextFile& file) {
  if (!readable(file))
    return;
  const std::uint8_t* const buffer = file.buffer.data();
  const std::uint8_t* at = buffer + file.position;
  if (!skip_line_in_place(at, buffer + file.end)) {
    skip_line_across_chunks(file);
    return;
  }
  file.position = static_cast<std::size_t>(at - buffer);
}

void read_pair_line(TextFile& file, std::int32_t& first, std::int32_t& second) {
  if (io_status == status::ok && file.mode == FileMode::reading &&
      usual_pair_line_in_place(file, first, second))
    return;
  first = read_integer(file);
  second = read_integer(file);
  skip_line(file);
}

void write_integer(TextFile& file, std::int32_t value, std::int16_t width) {
  if (!writable(file))
    return;
  // Ten digits and a sign cover every 32-bit value.
  std::array<char, 11> digits{};
  const auto [stop, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  assert(error == std::errc{} && "the digit buffer holds every 32-bit value");
  const auto length = static_cast<int>(stop - digits.data());
  put_spaces(file, width - length);
  for (const char* digit = digits.data(); digit != stop; ++digit)
    put_byte(file, static_cast<std::uint8_t>(*digit));
}

void write_char(TextFile& file, char ch, std::int16_t width) {
  if (!writable(file))
    return;
  put_spaces(file, width - 1);
  put_byte(file, static_cast<std::uint8_t>(ch));
}

void write_line_end(TextFile& file) {
  if (!writable(file))
    return;
  put_byte(file, carriage_return);
  put_byte(file, line_feed);
}

void close(TextFile& file) {
  if (file.mode == FileMode::closed) {
    latch_failure(status::not_open);
    return;
  }
  if (file.mode == FileMode::writing) {
    flush(file);
    take_back_output(file);
  }
  const host::Result closed = host::close(file.handle);
  if (closed.error != 0)
    latch_host_failure(closed.error);
  file.mode = FileMode::closed;
  file.handle = -1;
}

} // namespace funnels

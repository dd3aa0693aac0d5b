// DOS text files over host descriptors, sharing one latched status.
#include "files/text_file.h"

#include "files/host.h"
#include "files/in_place.h"
#include "files/text_file_internal.h"

#include <algorithm>
#include <cassert>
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

using in_place::carriage_return;
using in_place::end_of_text;
using in_place::is_blank;
using in_place::is_token_byte;
using in_place::line_feed;
using in_place::space;

// What peek yields when no byte can be had: the physical end of the file or a
// failed host read.
constexpr int no_byte = -1;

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
  const int code = host::is_device_failure(error) ? status::device_failure_base + error : error;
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

// Sets the end of the buffered bytes and its mark, which the in-place scans
// rely on (files/in_place.h).
void set_end(TextFile& file, std::size_t end) {
  file.position = 0;
  file.end = end;
  file.buffer[end] = end_of_text;
}

} // namespace

bool can_scan(const TextFile& file) {
  return io_status == status::ok && file.mode == FileMode::reading;
}

in_place::Cursor buffered(const TextFile& file) {
  const std::uint8_t* const buffer = file.buffer.data();
  return {buffer + file.position, buffer + file.end};
}

void settle(TextFile& file, const std::uint8_t* at) {
  assert(at >= file.buffer.data() && at <= file.buffer.data() + file.end &&
         "a read position lies among the buffered bytes");
  file.position = static_cast<std::size_t>(at - file.buffer.data());
}

std::uint64_t offset_of(const TextFile& file, const std::uint8_t* at) {
  return file.origin + static_cast<std::size_t>(at - file.buffer.data());
}

// One host read of a chunk, for a refill and for a carry alike, so that
// both read the same bytes at the same points of the text.
bool read_chunk(TextFile& file) {
  const std::size_t carried = file.end - file.position;
  assert(carried <= in_place::carry_room && "only the start of a pair line is carried");
  // The carried bytes move as one word, loaded whole before it is stored,
  // since the two places may overlap. The word starts at or before the mark.
  static_assert(in_place::within_slack(sizeof(in_place::Word)),
                "a word loaded from the mark lies within the slack");
  if (carried != 0) {
    in_place::Word word = 0;
    std::memcpy(&word, file.buffer.data() + file.position, sizeof word);
    std::memcpy(file.buffer.data(), &word, sizeof word);
  }
  const host::Result got =
      host::read_bytes(file.handle, file.buffer.data() + carried, text_buffer_size);
  assert(got.value <= text_buffer_size && "the host read more than it was asked for");
  file.origin += file.position;
  if (got.error != 0) {
    // Nothing is read after a failure, so the carried bytes go too: a line
    // cut at the edge then reads as the verbs read it after a failure.
    set_end(file, 0);
    latch_host_failure(got.error, file.origin + carried);
    return false;
  }
  set_end(file, carried + got.value);
  return got.value != 0;
}

namespace {

// Refills the used-up buffer and yields its first byte, or no_byte. Called
// once a chunk, so kept out of the loops that call it.
[[gnu::cold]] int refill(TextFile& file) {
  assert(file.position == file.end && "a refill follows the last buffered byte");
  return read_chunk(file) ? file.buffer[0] : no_byte;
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

// Numbers: the general path, for any token that in_place::number leaves,
// across as many refills as it takes.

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

static_assert(in_place::max_plain_digits + 1 <= max_token,
              "a number the in-place scan takes, with its sign, is never cut");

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
  const host::Result put = host::write_bytes(file.handle, file.buffer.data(), count);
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

} // namespace

// The general form of skip_line, for whatever in_place::skip_buffered_line
// leaves: skips to the next line end from `at`, refilling the buffer as it
// goes. Kept out of line: it runs once a chunk.
[[gnu::noinline]] in_place::Cursor skip_line_across_chunks(TextFile& file, const std::uint8_t* at) {
  assert(can_scan(file) && "a line is skipped only in a file that may still be read");
  settle(file, at);
  for (;;) {
    const in_place::Cursor bytes = buffered(file);
    const std::uint8_t* const stop = in_place::line_stop(bytes);
    settle(file, stop);
    if (stop != bytes.end) {
      if (*stop != end_of_text) {
        ++file.position;
        if (peek(file) == line_feed)
          ++file.position;
      }
      return buffered(file);
    }
    if (refill(file) == no_byte)
      return buffered(file);
  }
}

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
  in_place::Cursor bytes = buffered(file);
  std::int32_t value = 0;
  if (!in_place::number(bytes, value))
    return read_token(file);
  settle(file, bytes.at);
  return value;
}

void skip_line(TextFile& file) {
  if (!readable(file))
    return;
  in_place::Cursor bytes = buffered(file);
  if (in_place::skip_buffered_line(bytes))
    settle(file, bytes.at);
  else
    skip_line_across_chunks(file, bytes.at);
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
  const host::Result closed = host::release(file.handle);
  if (closed.error != 0)
    latch_host_failure(closed.error);
  file.mode = FileMode::closed;
  file.handle = -1;
}

} // namespace funnels

// DOS text files over host descriptors, sharing one latched status.
#include "files/text_file.h"

#include "files/host_file.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <charconv>
#include <limits>
#include <optional>

namespace funnels {

std::uint16_t io_status = status::ok;

void latch_failure(std::uint16_t code) {
  assert(code != status::ok && "a failure needs a nonzero code");
  io_status = code;
}

namespace {

constexpr std::uint8_t line_feed = 10;
constexpr std::uint8_t carriage_return = 13;
constexpr std::uint8_t end_of_text = 26; // Ctrl-Z
constexpr std::uint8_t space = 32;

// What peek yields when no byte can be had: the physical end of the file or a
// failed host read.
constexpr int no_byte = -1;

// Bytes from 0 to 32 separate tokens; Ctrl-Z does not, as it ends the text.
bool is_blank(int byte) { return byte >= 0 && byte <= space && byte != end_of_text; }

// Every byte above 32, including 127 and the bytes from 128 up.
bool is_token_byte(int byte) { return byte > space; }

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

void latch_host_failure(int error) {
  if (error <= 0 || error > max_host_error) {
    latch_failure(status::unknown_host_failure);
    return;
  }
  const int code = is_device_failure(error) ? status::device_failure_base + error : error;
  latch_failure(static_cast<std::uint16_t>(code));
}

// Reading.

bool readable(const TextFile& file) {
  if (io_status != status::ok)
    return false;
  if (file.mode != FileMode::reading) {
    latch_failure(status::not_open_for_reading);
    return false;
  }
  return true;
}

int refill(TextFile& file) {
  const host::Result got = host::read(file.handle, file.buffer.data(), file.buffer.size());
  file.position = 0;
  file.end = 0;
  if (got.error != 0) {
    latch_host_failure(got.error);
    return no_byte;
  }
  if (got.value == 0)
    return no_byte;
  file.end = got.value;
  return file.buffer[0];
}

// The next unread byte, left unread; refills the buffer when it is used up.
inline int peek(TextFile& file) {
  if (file.position < file.end)
    return file.buffer[file.position];
  return refill(file);
}

// Skips the blanks before a token and yields the byte that stopped the skip.
int skip_blanks(TextFile& file) {
  int byte = peek(file);
  while (is_blank(byte)) {
    ++file.position;
    byte = peek(file);
  }
  return byte;
}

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

// Writing.

bool writable(const TextFile& file) {
  if (io_status != status::ok)
    return false;
  if (file.mode != FileMode::writing) {
    latch_failure(status::not_open_for_writing);
    return false;
  }
  return true;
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
  if (file.position == file.buffer.size())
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
  file.position = 0;
  file.end = 0;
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
  std::array<char, max_token> token{};
  std::size_t length = 0;
  for (int byte = skip_blanks(file); is_token_byte(byte); byte = peek(file)) {
    token[length] = static_cast<char>(byte);
    ++length;
    ++file.position;
    if (length == max_token)
      break;
  }
  if (length == 0)
    return 0;
  const std::optional<std::int32_t> value = parse_number({token.data(), length});
  if (!value) {
    latch_failure(status::malformed_number);
    return 0;
  }
  return *value;
}

void skip_line(TextFile& file) {
  if (!readable(file))
    return;
  for (int byte = peek(file); byte != no_byte && byte != end_of_text; byte = peek(file)) {
    ++file.position;
    if (byte == carriage_return) {
      if (peek(file) == line_feed)
        ++file.position;
      return;
    }
  }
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

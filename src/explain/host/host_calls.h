// What the explain tool asks of the host, all in one place: the input's
// bytes, read once, and the state of the result file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace funnels::explain {

// A file's bytes as one pass from its start gives them. `error` is the
// host's error number when opening (`opened` false) or a read failed, and 0
// when the pass reached the end.
struct FileBytes {
  std::string bytes;
  bool opened = false;
  int error = 0;
  // Whether the bytes stopped at endless_input_bound without the reading
  // having all it takes: the input may never end.
  bool endless = false;
};

// The bytes of an input that is not a regular file read at most, when the
// program's reader still takes more: it keeps an endless input (a device
// of zeros, a writer that never stops) within bounded memory, and is far
// beyond any input that ends, which funnels reads in a few milliseconds.
inline constexpr std::size_t endless_input_bound = std::size_t{64} << 20;

// Whether the bytes read so far hold all that the program's reading takes.
using HaveEnough = std::function<bool(std::string_view bytes)>;

// Opens the file as the program does and gives its bytes to `take` a chunk
// at a time, until the end, a failed read, or `take` says it has enough;
// bounded memory, whatever the file holds. The host's error in `error`,
// and false when the file cannot be opened.
using TakeBytes = std::function<bool(std::string_view bytes)>;
bool read_chunks(const std::string& path, const TakeBytes& take, int& error);

// Opens the file as the program does and reads it once, so that a pipe or a
// FIFO gives its bytes once. A regular file is read to its end. Anything
// else may never end (a device, a writer that does not stop), so each time
// what was read has doubled, `have_enough` is asked, and the reading stops
// when it says yes, or at endless_input_bound.
FileBytes read_once(const std::string& path, const HaveEnough& have_enough);

// A result file as the program would meet it.
struct ResultFileState {
  bool exists = false;
  bool directory = false;
  bool regular = false;
  // A FIFO, whose open waits for a reader; a device, which takes the line
  // or refuses it.
  bool fifo = false;
  bool device = false;
  // Whether the program's create-or-truncate would succeed.
  bool writable = false;
  // The host's error that the program's open or write meets, where it is
  // known without trying: a symbolic link that leads nowhere or round in a
  // loop, a device that refuses every write.
  int open_error = 0;
  int write_error = 0;
  // Of a symbolic link: where it leads.
  std::optional<std::string> link_target;
  // Of a regular file: its size, and its bytes when it has at most
  // `longest` of them and they can be read; otherwise the host's error
  // when they cannot.
  std::uint64_t size = 0;
  std::optional<std::string> bytes;
  int read_error = 0;
};

ResultFileState look_at_result_file(const std::string& path, std::uint64_t longest);

// What stands where an input that does not exist was looked for: where a
// symbolic link of that name leads, and the names beside it that differ
// from it only as a user may miss (the case of its letters, blanks after
// it, an extension after it that Windows hides), each as a path beside it.
struct MissingInput {
  std::optional<std::string> link_target;
  std::vector<std::string> similar;
};

MissingInput look_for_missing_input(const std::string& path);

// The host's words for an error number.
std::string host_message(int error);

} // namespace funnels::explain

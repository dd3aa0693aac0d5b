// What the explain tool asks of the host.
#include "explain/host/host_calls.h"

#include "files/host.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace funnels::explain {

namespace fs = std::filesystem;

namespace {

// Bytes asked of the host at a time when the input is read once: a page,
// which keeps the calls few without holding much more than the file.
constexpr std::size_t read_once_chunk = 4096;

} // namespace

bool read_chunks(const std::string& path, const TakeBytes& take, int& error) {
  error = 0;
  const host::Result opened = host::open_for_reading(path.c_str());
  if (opened.error != 0) {
    error = opened.error;
    return false;
  }
  const auto handle = static_cast<int>(opened.value);
  std::array<std::uint8_t, read_once_chunk> chunk{};
  for (;;) {
    const host::Result got = host::read_bytes(handle, chunk.data(), chunk.size());
    error = got.error;
    if (got.error != 0 || got.value == 0 ||
        !take({reinterpret_cast<const char*>(chunk.data()), got.value}))
      break;
  }
  host::release(handle);
  return true;
}

FileBytes read_once(const std::string& path, const HaveEnough& have_enough) {
  FileBytes file;
  std::error_code ignored;
  const bool finite = fs::is_regular_file(path, ignored);
  // Asking again each time the bytes have doubled keeps the reader's runs
  // on them within twice the work of one run on all of them.
  std::size_t next_ask = read_once_chunk;
  file.opened = read_chunks(
      path,
      [&](std::string_view bytes) {
        file.bytes.append(bytes);
        if (finite || file.bytes.size() < next_ask)
          return true;
        if (have_enough(file.bytes))
          return false;
        if (file.bytes.size() >= endless_input_bound) {
          file.endless = true;
          return false;
        }
        next_ask = std::min(2 * file.bytes.size(), endless_input_bound);
        return true;
      },
      file.error);
  return file;
}

namespace {

// The whole file through the host's calls, read once as the input is, or
// the host's error; none also when it no longer holds `size` bytes.
std::optional<std::string> read_whole(const std::string& path, std::uint64_t size, int& error) {
  FileBytes file = read_once(path, [](std::string_view) { return false; });
  error = file.error;
  if (error != 0 || file.bytes.size() != size)
    return std::nullopt;
  return std::move(file.bytes);
}

// The device that refuses every write, as a full disk would, by the name
// its links lead to: the library compares no devices by their numbers.
bool is_full_device(const std::string& path) {
  std::error_code ignored;
  return fs::canonical(path, ignored) == "/dev/full";
}

} // namespace

ResultFileState look_at_result_file(const std::string& path, std::uint64_t longest) {
  ResultFileState state;
  std::error_code error;
  const fs::file_status link = fs::symlink_status(path, error);
  const bool symlink = fs::is_symlink(link);
  if (symlink)
    state.link_target = fs::read_symlink(path, error).string();
  const fs::file_status status = fs::status(path, error);
  if (symlink && error.value() == ELOOP) {
    state.exists = true;
    state.open_error = ELOOP;
    return state;
  }
  state.exists = fs::exists(status);
  state.directory = fs::is_directory(status);
  state.regular = fs::is_regular_file(status);
  state.fifo = fs::is_fifo(status);
  state.device = fs::is_character_file(status) || fs::is_block_file(status);
  if (!state.exists) {
    // Created anew, through the link if there is one: the directory must
    // exist and take a new entry.
    fs::path created(path);
    if (symlink) {
      const fs::path target(*state.link_target);
      created = target.is_absolute() ? target : fs::path(path).parent_path() / target;
    }
    const fs::path parent = created.parent_path();
    const std::string directory = parent.empty() ? std::string(".") : parent.string();
    if (!fs::is_directory(directory, error)) {
      state.open_error = ENOENT;
      return state;
    }
    state.writable = host::may_write(directory.c_str());
    return state;
  }
  state.writable = !state.directory && host::may_write(path.c_str());
  if (state.device && is_full_device(path))
    state.write_error = ENOSPC;
  if (!state.regular)
    return state;
  state.size = fs::file_size(path, error);
  if (error || state.size > longest)
    return state;
  // An empty file needs no read to be known.
  state.bytes = state.size == 0 ? std::string() : read_whole(path, state.size, state.read_error);
  return state;
}

namespace {

std::string lower_case(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](char ch) {
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
  });
  return text;
}

// Whether `name` is `wanted` but for the case of its letters, blanks after
// it, or one extension of letters and digits after it.
bool similar_name(const std::string& name, const std::string& wanted) {
  const std::string lower = lower_case(name);
  const std::string target = lower_case(wanted);
  if (name == wanted || !lower.starts_with(target))
    return false;
  const std::string_view rest = std::string_view(lower).substr(target.size());
  if (rest.empty())
    return true;
  if (std::all_of(rest.begin(), rest.end(), [](char ch) { return ch == ' ' || ch == '\t'; }))
    return true;
  return rest.size() > 1 && rest.front() == '.' &&
         std::all_of(rest.begin() + 1, rest.end(),
                     [](char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9'); });
}

} // namespace

MissingInput look_for_missing_input(const std::string& path) {
  MissingInput found;
  std::error_code ignored;
  const fs::path input(path);
  if (fs::is_symlink(input, ignored))
    found.link_target = fs::read_symlink(input, ignored).string();
  const fs::path directory = input.has_parent_path() ? input.parent_path() : fs::path(".");
  const std::string wanted = input.filename().string();
  for (fs::directory_iterator entry(directory, ignored), end; !ignored && entry != end;
       entry.increment(ignored)) {
    const std::string name = entry->path().filename().string();
    if (similar_name(name, wanted) && entry->is_regular_file(ignored))
      found.similar.push_back(
          (input.has_parent_path() ? (directory / name) : fs::path(name)).string());
  }
  std::sort(found.similar.begin(), found.similar.end());
  return found;
}

std::string host_message(int error) {
  if (error == 0)
    return "the host reported a failure without a reason";
  return std::strerror(error);
}

} // namespace funnels::explain

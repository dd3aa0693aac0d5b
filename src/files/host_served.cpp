// The host that serves the explain tool's copy of the file layer: one input
// from memory, one output into memory, every other name the system's.
#include "files/served_host.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace funnels::served_host {

namespace {

// The handles of served files: far above every descriptor the system gives,
// so that the two never meet.
constexpr int input_handle = 1 << 28;
constexpr int output_handle = input_handle + 1;

} // namespace

struct Serving::Files {
  std::string input;
  std::string_view bytes;
  std::size_t read = 0;
  std::string output;
  bool output_opened = false;
  std::string written;
};

namespace {

// The files of the serving that lives, if one does.
Serving::Files* served = nullptr;

bool is_served(int handle) { return handle == input_handle || handle == output_handle; }

} // namespace

Serving::Serving(std::string_view input, std::string_view bytes, std::string_view output)
    : files_(std::make_unique<Files>(
          Files{std::string(input), bytes, 0, std::string(output), false, {}})) {
  assert(served == nullptr && "one serving at a time");
  served = files_.get();
}

Serving::~Serving() { served = nullptr; }

std::optional<std::string> Serving::written() const {
  if (!files_->output_opened)
    return std::nullopt;
  return files_->written;
}

Result open_for_reading(const char* name) {
  if (served == nullptr || served->input != name)
    return system_host::open_for_reading(name);
  served->read = 0;
  return {static_cast<std::size_t>(input_handle), 0};
}

Result open_for_writing(const char* name) {
  if (served == nullptr || served->output != name)
    return system_host::open_for_writing(name);
  served->output_opened = true;
  served->written.clear();
  return {static_cast<std::size_t>(output_handle), 0};
}

Result read_bytes(int handle, std::uint8_t* data, std::size_t size) {
  if (handle != input_handle)
    return system_host::read_bytes(handle, data, size);
  assert(served != nullptr && "a served file is read only while it is served");
  const std::size_t count = std::min(size, served->bytes.size() - served->read);
  std::memcpy(data, served->bytes.data() + served->read, count);
  served->read += count;
  return {count, 0};
}

Result write_bytes(int handle, const std::uint8_t* data, std::size_t size) {
  if (handle != output_handle)
    return system_host::write_bytes(handle, data, size);
  assert(served != nullptr && "a caught file is written only while it is caught");
  served->written.append(reinterpret_cast<const char*>(data), size);
  return {size, 0};
}

Result truncate_to_empty(int handle) {
  if (handle != output_handle)
    return system_host::truncate_to_empty(handle);
  assert(served != nullptr && "a caught file is cut only while it is caught");
  served->written.clear();
  return {0, 0};
}

Result release(int handle) {
  if (!is_served(handle))
    return system_host::release(handle);
  return {0, 0};
}

bool is_device_failure(int error) { return system_host::is_device_failure(error); }

} // namespace funnels::served_host

// Bytes laid out as the file layer buffers them, for the tests of the word
// scans: the text, the Ctrl-Z mark behind it, then the slack.
#pragma once

#include "files/in_place.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace funnels::test {

class MarkedBytes {
public:
  // The slack is filled with `behind`, so that a scan that reads past the
  // mark meets bytes that would change its result.
  explicit MarkedBytes(std::string_view text, std::uint8_t behind = '1') {
    length_ = std::min(text.size(), bytes_.size() - in_place::read_slack);
    if (length_ != text.size())
      throw std::invalid_argument("text too long for the test buffer");
    bytes_.fill(behind);
    std::copy_n(text.begin(), length_, bytes_.begin());
    bytes_[length_] = in_place::end_of_text;
  }

  in_place::Cursor cursor() const { return {bytes_.data(), bytes_.data() + length_}; }
  const std::uint8_t* begin() const { return bytes_.data(); }

  // Where `at`, a place of the cursor, stands in the text.
  std::size_t index(const std::uint8_t* at) const {
    return static_cast<std::size_t>(at - bytes_.data());
  }

private:
  std::array<std::uint8_t, 64> bytes_{};
  std::size_t length_ = 0;
};

} // namespace funnels::test

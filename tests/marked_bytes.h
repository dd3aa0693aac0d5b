// Bytes laid out as the file layer buffers them, for the tests of the
// in-place scans: the text, the Ctrl-Z mark behind it, then the slack; and
// the forms of the vector scans that a build can test.
#pragma once

#include "files/in_place.h"
#include "files/vector_scans.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace funnels::test {

// Calls check(form) for every form of the vector scans that this build
// has, the word form always and the SSE2 form where the compiler targets it,
// each under a trace that names it.
template <typename Check> void for_each_vector_form(Check check) {
  {
    SCOPED_TRACE("the word form");
    check(in_place::WordForm{});
  }
#if defined(__SSE2__)
  {
    SCOPED_TRACE("the SSE2 form");
    check(in_place::Sse2Form{});
  }
#endif
}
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
  // A text of up to a block, then the slack, which begins with the mark.
  std::array<std::uint8_t, in_place::block_bytes + in_place::read_slack> bytes_{};
  std::size_t length_ = 0;
};

} // namespace funnels::test

// Tests of the loads and byte masks: words in memory order, the bytes of a
// word below a limit, and the masks of equal bytes of each form of a vector
// against a byte-by-byte model, for every byte at every place, and of a
// block.
#include "files/vector_scans.h"

#include "marked_bytes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace funnels {
namespace {

using in_place::Mask;
using in_place::vector_bytes;

TEST(Words, LoadEightBytesInMemoryOrder) {
  const std::array<std::uint8_t, 8> bytes = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(in_place::load_word(bytes.data()), 0x0807060504030201U);
  EXPECT_EQ(in_place::every_byte(0x80 - 10), 0x7676767676767676U);
}

TEST(Words, BytesBelowALimitAreMarkedExactly) {
  // Every byte at every place, among fillers on both sides of the limit, so
  // that a borrow from one byte into the next would show.
  for (const unsigned limit : {1U, 10U, 32U, 33U, 128U}) {
    for (const std::uint8_t filler :
         {std::uint8_t{0x00}, std::uint8_t{0x7F}, std::uint8_t{0x80}, std::uint8_t{0xFF},
          static_cast<std::uint8_t>(limit - 1), static_cast<std::uint8_t>(limit)}) {
      for (unsigned place = 0; place < 8; ++place) {
        for (unsigned byte = 0; byte < 256; ++byte) {
          std::array<std::uint8_t, 8> word_bytes{};
          word_bytes.fill(filler);
          word_bytes[place] = static_cast<std::uint8_t>(byte);
          in_place::Word expected = 0;
          for (unsigned i = 0; i < 8; ++i) {
            if (word_bytes[i] < limit)
              expected |= in_place::Word{0x80} << (8 * i);
          }
          ASSERT_EQ(in_place::bytes_below(in_place::load_word(word_bytes.data()),
                                          static_cast<std::uint8_t>(limit)),
                    expected)
              << "limit " << limit << ", filler " << int{filler} << ", byte " << byte << " at "
              << place;
        }
      }
    }
  }
}

TEST(Words, TopBitsGatherIntoOneBitAByte) {
  for (unsigned pattern = 0; pattern < 256; ++pattern) {
    in_place::Word top_bits = 0;
    for (unsigned i = 0; i < 8; ++i) {
      if ((pattern >> i & 1U) != 0)
        top_bits |= in_place::Word{0x80} << (8 * i);
    }
    ASSERT_EQ(in_place::top_bits_mask(top_bits), pattern);
  }
}

// The masks of a vector, byte by byte.
struct ModelMasks {
  static Mask of(const std::array<std::uint8_t, vector_bytes>& bytes, auto holds) {
    Mask mask = 0;
    for (unsigned i = 0; i < vector_bytes; ++i) {
      if (holds(bytes[i]))
        mask |= Mask{1} << i;
    }
    return mask;
  }
};

TEST(VectorMasks, EqualBytesMatchTheModelForEveryByteAtEveryPlace) {
  test::for_each_vector_form([](auto form) {
    using Form = decltype(form);
    const std::vector<std::uint8_t> fillers = {'a',  '0',  '9',  ' ',  '\r',
                                               0x00, 0x1A, 0x7F, 0x80, 0xFF};
    const std::vector<std::uint8_t> equals = {'\r', 0x1A, ' ', '0', 0x00, 0x01, 0x80, 0xFF};
    for (const std::uint8_t filler : fillers) {
      for (unsigned place = 0; place < vector_bytes; ++place) {
        for (unsigned byte = 0; byte < 256; ++byte) {
          // A second byte a few places on, so that two marked bytes meet too.
          std::array<std::uint8_t, vector_bytes + 1> bytes{};
          bytes.fill(filler);
          bytes[place] = static_cast<std::uint8_t>(byte);
          bytes[(place + 5) % vector_bytes] = static_cast<std::uint8_t>(255 - byte);
          bytes[vector_bytes] = static_cast<std::uint8_t>(byte); // past the vector: never counts
          std::array<std::uint8_t, vector_bytes> in_vector{};
          std::copy_n(bytes.begin(), vector_bytes, in_vector.begin());
          const typename Form::Vector vector = Form::load(bytes.data());
          SCOPED_TRACE("filler " + std::to_string(filler) + ", byte " + std::to_string(byte) +
                       " at " + std::to_string(place));
          for (const std::uint8_t equal : equals) {
            ASSERT_EQ(Form::equal(vector, equal),
                      ModelMasks::of(in_vector, [equal](std::uint8_t b) { return b == equal; }))
                << "equal to " << int{equal};
          }
        }
      }
    }
  });
}

TEST(BlockMasks, EachVectorOfABlockGivesItsSixteenBits) {
  // An LF at every place of a block, among other bytes and a second LF, so
  // that a vector's mask in the wrong bits or a byte past the block would
  // show.
  test::for_each_vector_form([](auto form) {
    using Form = decltype(form);
    for (std::size_t place = 0; place < in_place::block_bytes; ++place) {
      std::array<std::uint8_t, in_place::block_bytes + 1> bytes{};
      bytes.fill('1');
      bytes[place] = '\n';
      bytes[(place * 7 + 3) % in_place::block_bytes] = '\n';
      bytes[in_place::block_bytes] = '\n';
      in_place::BlockMask expected = 0;
      for (std::size_t i = 0; i < in_place::block_bytes; ++i) {
        if (bytes[i] == '\n')
          expected |= in_place::BlockMask{1} << i;
      }
      ASSERT_EQ(in_place::block_equal<Form>(bytes.data(), '\n'), expected) << "place " << place;
    }
  });
}

} // namespace
} // namespace funnels

// The loads and byte masks that the scans of DOS text are built on: words of
// eight bytes, and vectors of sixteen, as SSE2 holds them on every x86-64
// processor and as two words hold them on any other machine.
//
// A mask of a vector has bit i set for byte i. Both forms of a vector are
// built on every machine that has SSE2 and give the same masks for the same
// bytes; the scans take the SSE2 form where the compiler targets it, with no
// test at run time, and the word form elsewhere. This is the one file that
// uses the processor's vector instructions.
#pragma once

#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace funnels::in_place {

// Words: eight bytes taken at once, in memory order, the first in the
// lowest byte, on any machine.
using Word = std::uint64_t;
constexpr std::size_t word_bytes = sizeof(Word);

inline Word load_word(const std::uint8_t* at) {
  Word word = 0;
  std::memcpy(&word, at, sizeof word);
  if constexpr (std::endian::native == std::endian::big) {
    Word swapped = 0;
    for (unsigned i = 0; i < word_bytes; ++i)
      swapped |= ((word >> (8 * i)) & 0xFF) << (8 * (word_bytes - 1 - i));
    return swapped;
  }
  return word;
}

// `byte` in each byte of a word: 0x0101010101010101 holds a 1 in every byte.
constexpr Word every_byte(std::uint8_t byte) { return (~Word{0} / 0xFF) * byte; }

// The bytes of a word below `limit` (1 to 128) have their top bit set in the
// result, and no other byte has. With its top bit set first, every byte is
// at least 128, so subtracting a limit of at most 128 borrows from no byte
// into the next, and leaves the top bit of a byte clear exactly when its low
// seven bits lie below the limit; ~word then keeps the bytes below 128.
constexpr Word bytes_below(Word word, std::uint8_t limit) {
  constexpr Word top_bits = every_byte(0x80);
  return ~((word | top_bits) - every_byte(limit)) & ~word & top_bits;
}

// The gather multiplier of top_bits_mask: term j is 2^(7j), which moves bit
// 8i + 7, the top bit of byte i, to bit 8i + 7 + 7j, that is to 56 + i for
// j = 7 - i. No two products of a term and a top bit share a bit, since
// 8i + 7j = 8i' + 7j' asks 7 to divide i - i' and 8 to divide j - j', which
// for i and j from 0 to 7 only i = i', j = j' do: no sum carries, and the
// products for i + j < 7 lie below bit 56, those for i + j > 7 above bit 63.
constexpr Word gather_top_bits() {
  Word multiplier = 0;
  for (unsigned j = 0; j < word_bytes; ++j)
    multiplier |= Word{1} << (7 * j);
  return multiplier;
}

// Bit i for byte i of a word that has only top bits set.
constexpr unsigned top_bits_mask(Word top_bits) {
  return static_cast<unsigned>((top_bits * gather_top_bits()) >> 56);
}

// Vectors: sixteen bytes taken at once, in memory order.
using Mask = std::uint32_t;
constexpr std::size_t vector_bytes = 16;

// The word form: a vector as two words, for any machine.
struct WordForm {
  struct Vector {
    Word low;
    Word high;
  };

  static Vector load(const std::uint8_t* at) { return {load_word(at), load_word(at + word_bytes)}; }

  // The bytes equal to `byte`: those that XOR with it to zero, the bytes
  // below 1.
  static Mask equal(const Vector& bytes, std::uint8_t byte) {
    return top_bits_mask(bytes_below(bytes.low ^ every_byte(byte), 1)) |
           top_bits_mask(bytes_below(bytes.high ^ every_byte(byte), 1)) << word_bytes;
  }
};

#if defined(__SSE2__)
// The SSE2 form, for every x86-64 processor.
struct Sse2Form {
  struct Vector {
    __m128i bytes;
  };

  static Vector load(const std::uint8_t* at) {
    // An unaligned load, which SSE2 takes from any address.
    return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(at))};
  }

  static Mask mask_of(__m128i bytes) { return static_cast<Mask>(_mm_movemask_epi8(bytes)); }

  static Mask equal(const Vector& bytes, std::uint8_t byte) {
    return mask_of(_mm_cmpeq_epi8(bytes.bytes, _mm_set1_epi8(static_cast<char>(byte))));
  }
};

// The form the scans take.
using VectorForm = Sse2Form;
#else
using VectorForm = WordForm;
#endif

// Blocks: four vectors, whose masks hold a bit for each of their 64 bytes,
// bit i for byte i.
using BlockMask = std::uint64_t;
constexpr std::size_t vectors_a_block = 4;
constexpr std::size_t block_bytes = vectors_a_block * vector_bytes;
static_assert(block_bytes == 8 * sizeof(BlockMask), "a block mask has a bit for every byte");

// The bytes of the block at `at` equal to `byte`, in the form given.
template <typename Form = VectorForm>
BlockMask block_equal(const std::uint8_t* at, std::uint8_t byte) {
  BlockMask mask = 0;
  for (std::size_t v = 0; v < vectors_a_block; ++v)
    mask |= BlockMask{Form::equal(Form::load(at + v * vector_bytes), byte)} << (v * vector_bytes);
  return mask;
}

} // namespace funnels::in_place

// Tests of the pair lines: the word parse of a usual line and its table, the
// test for a cut one, and the loop that reads pair lines wherever the chunk
// edges fall, against the verbs of the text layer.
#include "graph_io/pair_lines.h"

#include "files/text_file.h"

#include "graph_text.h"
#include "marked_bytes.h"
#include "test_support.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace funnels {
namespace {

using pair_lines::not_digits;
using pair_lines::pair_shapes;
using pair_lines::starts_usual_pair_line;
using pair_lines::usual_pair_line;
using test::MarkedBytes;

// The word of eight bytes as not_digits takes it.
unsigned not_digits_of(const std::array<std::uint8_t, 8>& bytes) {
  return not_digits(in_place::load_word(bytes.data()) ^ in_place::every_byte('0'));
}

TEST(NotDigits, MarksExactlyTheNonDigitsOfEveryPattern) {
  // Non-digits whose value, XORed with '0', stays below 0x8A: the bytes next
  // to the digits, the separators, the mark, and others.
  const std::vector<std::uint8_t> fillers = {'/',  ':', ' ', '\r', '\n', 0x1A, 0x00,
                                             0x7F, 'a', '+', '-',  '$',  0xB0, 0xB9};
  for (const std::uint8_t filler : fillers) {
    for (unsigned pattern = 0; pattern < 256; ++pattern) {
      std::array<std::uint8_t, 8> bytes{};
      for (unsigned i = 0; i < 8; ++i)
        bytes[i] = (pattern >> i & 1U) != 0
                       ? filler
                       : static_cast<std::uint8_t>('0' + (i * 7 + pattern) % 10);
      ASSERT_EQ(not_digits_of(bytes), pattern) << "filler " << int{filler};
    }
  }
}

TEST(NotDigits, MayMarkOnlyADigitRightAfterAByteThatCarries) {
  // A byte whose value, XORed with '0', is 0x8A or more carries into the
  // next byte when 0x80 - 10 is added.
  const std::vector<std::uint8_t> fillers = {0xBA, 0xC3, 0xE0, 0xFF, 0x8A ^ '0'};
  for (const std::uint8_t filler : fillers) {
    for (unsigned pattern = 0; pattern < 256; ++pattern) {
      std::array<std::uint8_t, 8> bytes{};
      for (unsigned i = 0; i < 8; ++i)
        bytes[i] =
            (pattern >> i & 1U) != 0 ? filler : static_cast<std::uint8_t>('0' + (i + pattern) % 10);
      const unsigned marked = not_digits_of(bytes);
      const unsigned after_carry = (pattern << 1) & 0xFFU;
      SCOPED_TRACE("filler " + std::to_string(filler) + ", pattern " + std::to_string(pattern));
      ASSERT_EQ(marked & pattern, pattern);
      ASSERT_EQ(marked & ~pattern & ~after_carry, 0U);
    }
  }
}

// Every form a number of a usual line takes: one to three digits, leading
// zeros among them.
std::vector<std::string> small_numbers() {
  std::vector<std::string> numbers;
  for (int digits = 1; digits <= 3; ++digits) {
    const int count = digits == 1 ? 10 : digits == 2 ? 100 : 1000;
    for (int value = 0; value < count; ++value) {
      std::string text = std::to_string(value);
      numbers.push_back(std::string(static_cast<std::size_t>(digits) - text.size(), '0') + text);
    }
  }
  return numbers;
}

TEST(UsualPairLine, ReadsEveryUsualLine) {
  const std::vector<std::string> numbers = small_numbers();
  std::size_t wrong = 0;
  std::string first_wrong;
  for (const std::string& a : numbers) {
    for (const std::string& b : numbers) {
      std::string line = a;
      line += ' ';
      line += b;
      line += "\r\n";
      const MarkedBytes bytes(line + "9 9\r\n");
      in_place::Cursor cursor = bytes.cursor();
      std::int32_t first = -1;
      std::int32_t second = -1;
      const bool read = usual_pair_line(cursor, first, second);
      if (!read || first != std::stoi(a) || second != std::stoi(b) ||
          bytes.index(cursor.at) != line.size()) {
        if (wrong++ == 0)
          first_wrong = line;
      }
    }
  }
  EXPECT_EQ(wrong, 0U) << "the first is \"" << first_wrong << "\"";
}

TEST(UsualPairLine, GathersANumberFromWhereverItsDigitsStand) {
  // Every count of digits at every place a usual line has them, every value,
  // with digit values 9 in all the other bytes, which the gather must leave.
  for (unsigned count = 1; count <= 3; ++count) {
    for (unsigned start = 0; start + count <= 7; ++start) {
      const unsigned limit = count == 1 ? 10 : count == 2 ? 100 : 1000;
      for (unsigned value = 0; value < limit; ++value) {
        in_place::Word values = in_place::every_byte(9);
        for (unsigned j = 0, rest = value; j < count; ++j, rest /= 10) {
          const unsigned at = start + count - 1 - j;
          values &= ~pair_lines::byte_at(at, 0xFF);
          values |= pair_lines::byte_at(at, rest % 10);
        }
        ASSERT_EQ(pair_lines::gathered_number(values, pair_lines::bytes_from(start, count),
                                              pair_lines::gather_multiplier(start, count)),
                  static_cast<std::int32_t>(value))
            << count << " digits from byte " << start;
      }
    }
  }
}

TEST(UsualPairLine, LeavesEveryOtherLineUntouched) {
  const std::vector<std::string> lines = {
      "1234 5\r\n",   "1 2345\r\n", "1  2\r\n",    " 1 2\r\n",    "1 2 \r\n", "1 2\r\r\n",
      "1 2\n",        "1 2\r",      "1 2\rx",      "1\t2\r\n",    "+1 2\r\n", "1 -2\r\n",
      "$1 2\r\n",     "1 2x\r\n",   "1\x80 2\r\n", "1 2\x80\r\n",
      "\2001 2\r\n", // a byte from 128 up before the digits
      "1 \r\n",       "1\r\n",      " 2\r\n",      "1 2",         "",
      "\0321 2\r\n", // Ctrl-Z first
      "1 \0322\r\n", // Ctrl-Z before the second number
      "123 4567\r\n", "1/ 2\r\n",   "1 2:\r\n",
  };
  for (const std::string& line : lines) {
    SCOPED_TRACE("line \"" + line + "\"");
    // An LF behind the mark would complete a line cut after its CR.
    const MarkedBytes bytes(line, '\n');
    in_place::Cursor cursor = bytes.cursor();
    std::int32_t first = -1;
    std::int32_t second = -1;
    EXPECT_FALSE(usual_pair_line(cursor, first, second));
    EXPECT_EQ(cursor.at, bytes.begin());
  }
}

TEST(UsualPairLine, TheShapeTableHoldsAShapeExactlyForEachUsualPattern) {
  // A usual pattern: `first` digits, a non-digit (the space), `second`
  // digits, a non-digit (the CR); the bits behind it are free.
  for (unsigned pattern = 0; pattern < 256; ++pattern) {
    std::optional<std::pair<unsigned, unsigned>> usual;
    for (unsigned first = 1; first <= 3; ++first) {
      for (unsigned second = 1; second <= 3; ++second) {
        const unsigned return_at = first + 1 + second;
        const unsigned known = (2U << return_at) - 1;
        if ((pattern & known) == (1U << first | 1U << return_at))
          usual = {first, second};
      }
    }
    SCOPED_TRACE("pattern " + std::to_string(pattern));
    const pair_lines::PairShape& shape = pair_shapes[pattern];
    if (!usual) {
      EXPECT_EQ(shape.separator_mask, 0U);
      EXPECT_NE(shape.separators, 0U);
      continue;
    }
    const auto [first, second] = *usual;
    const unsigned return_at = first + 1 + second;
    EXPECT_EQ(shape.length, return_at + 2);
    EXPECT_EQ(shape.separator_mask,
              pair_lines::byte_at(first, 0xFF) | pair_lines::byte_at(return_at, 0xFF));
    EXPECT_EQ(shape.separators,
              pair_lines::byte_at(first, ' ' ^ '0') | pair_lines::byte_at(return_at, '\r' ^ '0'));
  }
}

// The usual lines of every length, each number of one to three digits.
std::vector<std::string> usual_lines() {
  return {"7 9\r\n",    "7 13\r\n",  "7 199\r\n",  "42 9\r\n",   "42 13\r\n",
          "42 199\r\n", "200 9\r\n", "200 13\r\n", "200 199\r\n"};
}

TEST(StartsUsualPairLine, HoldsForEveryCutOfAUsualLine) {
  for (const std::string& line : usual_lines()) {
    for (std::size_t length = 0; length < line.size(); ++length) {
      const std::string start = line.substr(0, length);
      SCOPED_TRACE("start \"" + start + "\"");
      // What stands behind the mark must not count.
      for (const std::uint8_t behind : {std::uint8_t{'1'}, std::uint8_t{' '}, std::uint8_t{'\r'}})
        EXPECT_TRUE(starts_usual_pair_line(MarkedBytes(start, behind).cursor()));
    }
  }
}

TEST(StartsUsualPairLine, FailsForAnythingElse) {
  const std::vector<std::string> starts = {
      "1234",    "1 2345",    "1  ", " 1",   "1 2 ",     "1 2\r\r",     "1 2\n",   "1 2\rx",
      "x",       "+1",        "-",   "$1",   "1\x80",    "1 \x80",      "1 2\x80", "\x80",
      "1 2\r\n", "12 34\r\n", "1\r", "1 \r", "123 4567", "123 456\r\n", "1 2\x1A", "\r",
  };
  for (const std::string& start : starts) {
    SCOPED_TRACE("start \"" + start + "\"");
    EXPECT_FALSE(starts_usual_pair_line(MarkedBytes(start).cursor()));
  }
}

TEST(LineFeeds, MarksTheLfsOfTheBufferedBytesWithinABlock) {
  // LFs behind the mark, in the slack, must not count, wherever the mark
  // stands; nor LFs beyond the block.
  test::for_each_vector_form([](auto form) {
    using Form = decltype(form);
    for (std::size_t length = 0; length <= in_place::block_bytes; ++length) {
      std::string text;
      in_place::BlockMask expected = 0;
      for (std::size_t i = 0; i < length; ++i) {
        const bool line_end = i % 5 == 4;
        text += line_end ? '\n' : '7';
        if (line_end)
          expected |= in_place::BlockMask{1} << i;
      }
      const MarkedBytes bytes(text, '\n');
      ASSERT_EQ(pair_lines::line_feeds<Form>(bytes.cursor()), expected) << length << " bytes";
    }
  });
}

using Pairs = std::vector<std::pair<std::int32_t, std::int32_t>>;

// What a reading of pair lines leaves behind it.
struct PairsRead {
  Pairs pairs;
  std::vector<std::uint64_t> offsets;
  std::uint16_t status = status::ok;
  std::uint64_t stop = 0; // where the next read would start

  bool operator==(const PairsRead&) const = default;
};

class PairLinesTest : public test::ScratchTest {
protected:
  // Reads `count` pair lines of the file holding `text`, after skipping its
  // first line, either with read_pair_lines or with the verbs alone, line by
  // line, which is what read_pair_lines must match.
  static PairsRead read_lines(const std::string& text, std::int32_t count, bool by_verbs) {
    support::reset_program_state();
    support::write_file("IN", text);
    TextFile file;
    assign(file, "IN");
    open_read(file);
    skip_line(file);
    PairsRead reading;
    const auto take = [&reading](std::int32_t first, std::int32_t second, std::uint64_t offset,
                                 bool failed) {
      reading.pairs.emplace_back(first, second);
      reading.offsets.push_back(offset);
      EXPECT_EQ(failed, io_status != status::ok);
      return true;
    };
    if (by_verbs) {
      for (std::int32_t left = count; left > 0 && io_status == status::ok; --left) {
        const std::uint64_t offset = read_offset(file);
        const std::int32_t first = read_integer(file);
        const std::int32_t second = read_integer(file);
        skip_line(file);
        take(first, second, offset, io_status != status::ok);
      }
    } else {
      read_pair_lines(file, count, take);
    }
    reading.status = io_status;
    reading.stop = read_offset(file);
    close(file);
    return reading;
  }

  // The text after a first line of `shift` bytes, so that its chunk edges
  // fall `shift` bytes earlier into it.
  static std::string shifted(std::size_t shift, const std::string& text) {
    return std::string(shift, 'x') + "\r\n" + text;
  }
};

struct PairLinesCase {
  const char* name;
  std::string text;
  Pairs pairs; // read_pair_lines, one after another
  std::uint16_t status;
};

TEST_F(PairLinesTest, ReadsPairLinesAsTheVerbsDoWhereverAChunkEdgeFalls) {
  constexpr auto bad = status::malformed_number;
  const std::string comment = " a comment of some length, on to the line end";
  std::string every_length;
  Pairs every_length_pairs;
  for (const std::string& line : usual_lines()) {
    every_length += line;
    every_length_pairs.emplace_back(std::stoi(line), std::stoi(line.substr(line.find(' '))));
  }
  const std::vector<PairLinesCase> cases = {
      {"usual lines",
       "1 2\r\n12 34\r\n123 200\r\n200 1\r\n0 0\r\n999 999\r\n7 8\r\n",
       {{1, 2}, {12, 34}, {123, 200}, {200, 1}, {0, 0}, {999, 999}, {7, 8}},
       0},
      {"usual lines of every length", every_length, every_length_pairs, 0},
      {"numbers of four or more digits",
       "1234 5\r\n1 2345\r\n123456789 1\r\n7 8\r\n",
       {{1234, 5}, {1, 2345}, {123456789, 1}, {7, 8}},
       0},
      {"other blanks and line ends",
       "1  2\r\n 1 2\r\n1\t2\r\n1 2 \r\n1 2\r\r\n1 2\r3 4\n5 6\r\n1 2\r34 5\r\n7 8\r\n",
       {{1, 2}, {1, 2}, {1, 2}, {1, 2}, {1, 2}, {1, 2}, {3, 4}, {1, 2}, {34, 5}, {7, 8}},
       0},
      {"line ends of other kinds among usual lines",
       "7 8\r\n1 2\r3 4\n5 6\r\n7 8\r\n1 2\r\r\n7 8\r\n1 2\r34 5\r\n7 8\r\n1 2\n3 4\r\n7 8\r\n",
       {{7, 8}, {1, 2}, {3, 4}, {7, 8}, {1, 2}, {7, 8}, {1, 2}, {34, 5}, {7, 8}, {1, 2}, {7, 8}},
       0},
      {"signs, zeros and comments",
       "+1 -2" + comment + "\r\n001 +002" + comment + "\r\n$1F 1\r\n7 8\r\n",
       {{1, -2}, {1, 2}, {31, 1}, {7, 8}},
       0},
      {"a pair across two lines", "1\r\n2\r\n7 8\r\n", {{1, 2}, {7, 8}}, 0},
      {"one number and a blank", "1 \r\n2 3\r\n7 8\r\n", {{1, 2}, {7, 8}}, 0},
      {"LF LF after a pair", "1 2\n\n3 4\r\n7 8\r\n", {{1, 2}, {7, 8}}, 0},
      {"a comment of bytes from 128 up", "1 2 \x80\xFF\r\n7 8\r\n", {{1, 2}, {7, 8}}, 0},
      {"Ctrl-Z in a pair line", "1 2\x1A 3\r\n7 8\r\n", {{1, 2}, {0, 0}}, 0},
      {"Ctrl-Z in a comment", "1 2" + comment + "\x1A\r\n7 8\r\n", {{1, 2}, {0, 0}}, 0},
      {"the end of the text", "1 2\r\n3", {{1, 2}, {3, 0}, {0, 0}}, 0},
      {"the end of the text in a usual line", "1 2\r\n3 4\r", {{1, 2}, {3, 4}, {0, 0}}, 0},
      {"ten digits", "1 4294967297\r\n7 8\r\n", {{1, 0}}, bad},
      {"a malformed number", "1 2x\r\n7 8\r\n", {{1, 0}}, bad},
      {"a byte just above the digits", "1 2:\r\n7 8\r\n", {{1, 0}}, bad},
      {"a byte just below the digits", "1/ 2\r\n7 8\r\n", {{0, 0}}, bad},
      {"a sign alone before a blank", "1 2\r\n- 5\r\n7 8\r\n", {{1, 2}, {0, 0}}, bad},
      {"a sign alone as the second number", "1 + 5\r\n7 8\r\n", {{1, 0}}, bad},
      {"a byte from 128 up after a digit", "1\x80 2\r\n7 8\r\n", {{0, 0}}, bad},
      {"a byte from 128 up after the second digit", "1 2\x80\r\n7 8\r\n", {{1, 0}}, bad},
      {"a byte from 128 up before a digit",
       "1 \x80"
       "2\r\n7 8\r\n",
       {{1, 0}},
       bad},
  };
  for (const PairLinesCase& c : cases) {
    SCOPED_TRACE(c.name);
    // One line more than the case holds: a failure must end the reading.
    const auto count = static_cast<std::int32_t>(c.pairs.size()) + (c.status != 0 ? 1 : 0);
    for (std::size_t shift = 0; shift <= text_buffer_size + 16; ++shift) {
      SCOPED_TRACE("after a line of " + std::to_string(shift) + " bytes");
      const std::string text = shifted(shift, c.text);
      const PairsRead reading = read_lines(text, count, false);
      ASSERT_EQ(reading.pairs, c.pairs);
      EXPECT_EQ(reading.status, c.status);
      ASSERT_EQ(reading, read_lines(text, count, true));
    }
  }
}

TEST_F(PairLinesTest, ReadsACarriedLineThenALineAcrossTheNextEdgeThenAnotherCutLine) {
  // A usual line cut by one edge, a long line whose rest is skipped across
  // the next, then usual lines, one of them cut by the edge after that, for
  // every place of the first edge and many of the second and third.
  for (std::size_t long_line = 100; long_line <= 140; ++long_line) {
    std::string text = "12 34\r\n5 6 " + std::string(long_line, 'c') + "\r\n";
    Pairs pairs = {{12, 34}, {5, 6}};
    for (int i = 0; i < 30; ++i) {
      text += std::to_string(100 + i) + " " + std::to_string(i) + "\r\n";
      pairs.emplace_back(100 + i, i);
    }
    SCOPED_TRACE("a long line of " + std::to_string(long_line) + " bytes");
    for (std::size_t shift = 0; shift <= text_buffer_size; ++shift) {
      SCOPED_TRACE("after a line of " + std::to_string(shift) + " bytes");
      const std::string shifted_text = shifted(shift, text);
      const auto count = static_cast<std::int32_t>(pairs.size());
      const PairsRead reading = read_lines(shifted_text, count, false);
      ASSERT_EQ(reading.pairs, pairs);
      ASSERT_EQ(reading, read_lines(shifted_text, count, true));
    }
  }
}

TEST_F(PairLinesTest, HandsEachPairWithTheOffsetOfItsLine) {
  const std::vector<std::string> lines = {
      "1 2", "123 200", "+001  -2 a comment", "7 8", "12345 6", "9 10 and the rest of the line",
  };
  for (std::size_t shift = 0; shift <= text_buffer_size + 16; ++shift) {
    SCOPED_TRACE("after a line of " + std::to_string(shift) + " bytes");
    std::string text = shifted(shift, "");
    std::vector<std::uint64_t> starts;
    for (const std::string& line : lines) {
      starts.push_back(text.size());
      text += line + "\r\n";
    }
    const PairsRead reading = read_lines(text, static_cast<std::int32_t>(lines.size()), false);
    ASSERT_EQ(reading.offsets, starts);
    EXPECT_EQ(reading.status, status::ok);
  }
}

TEST_F(PairLinesTest, StopsRightAfterTheLineWhosePairTakeRefusesOrTheLastLine) {
  // Within a run of usual lines and after another line alike, the file is
  // left at the line after the last one read.
  struct Case {
    const char* name;
    const char* text;
    std::int32_t count;
    std::size_t taken; // pairs take accepts
    Pairs pairs;
    std::int32_t next;
  };
  const std::vector<Case> cases = {
      {"refused after another line",
       "1 2\r\n3 4\r\n5 6 x\r\n7 8\r\n",
       4,
       2,
       {{1, 2}, {3, 4}, {5, 6}},
       7},
      {"refused within usual lines", "1 2\r\n3 4\r\n5 6\r\n7 8\r\n", 4, 1, {{1, 2}, {3, 4}}, 5},
      {"the last line within usual lines",
       "1 2\r\n3 4\r\n5 6\r\n7 8\r\n",
       2,
       4,
       {{1, 2}, {3, 4}},
       5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    support::reset_program_state();
    support::write_file("IN", c.text);
    TextFile file;
    assign(file, "IN");
    open_read(file);
    Pairs pairs;
    read_pair_lines(file, c.count,
                    [&pairs, &c](std::int32_t first, std::int32_t second, std::uint64_t, bool) {
                      pairs.emplace_back(first, second);
                      return pairs.size() <= c.taken;
                    });
    EXPECT_EQ(pairs, c.pairs);
    EXPECT_EQ(read_integer(file), c.next);
    close(file);
  }
}

TEST_F(PairLinesTest, AFileThatMayNotBeReadHandsOneFailedPair) {
  support::write_file("IN", "1 2\r\n3 4\r\n");
  struct Case {
    const char* name;
    void (*prepare)(TextFile&);
    std::uint16_t status;
  };
  const std::vector<Case> cases = {
      {"closed", [](TextFile& /*file*/) {}, status::not_open_for_reading},
      {"open for writing",
       [](TextFile& file) {
         assign(file, "OUT");
         open_write(file);
       },
       status::not_open_for_reading},
      {"after a failure",
       [](TextFile& file) {
         open_read(file);
         latch_failure(status::malformed_number);
       },
       status::malformed_number},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    support::reset_program_state();
    TextFile file;
    assign(file, "IN");
    c.prepare(file);
    Pairs pairs;
    std::vector<bool> failures;
    read_pair_lines(file, 2,
                    [&](std::int32_t first, std::int32_t second, std::uint64_t, bool failed) {
                      pairs.emplace_back(first, second);
                      failures.push_back(failed);
                      return true;
                    });
    EXPECT_EQ(pairs, (Pairs{{0, 0}}));
    EXPECT_EQ(failures, std::vector<bool>{true});
    EXPECT_EQ(io_status, c.status);
    if (file.mode != FileMode::closed)
      close(file);
  }
}

} // namespace
} // namespace funnels

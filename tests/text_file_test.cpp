// Tests of the text file layer: number tokens, line skipping, chunk edges,
// the carry of a chunk read, the latched status and the bytes written.
#include "files/text_file.h"
#include "files/text_file_internal.h"

#include "graph_text.h"
#include "test_support.h"

#include <cerrno>
#include <climits>
#include <string>
#include <vector>

namespace funnels {
namespace {

using support::read_file;
using support::write_file;

// Drives the text file layer through real files, such as IN and OUT in the scratch directory: a
// test either writes raw bytes and reads them through the layer, or writes through the layer and
// compares the raw bytes. The calls run in the order assign, open, use, close. Failures show in
// the shared io_status, which stays set and turns later reads into zeros. The loops over cases
// therefore reset the program state before each turn, or one expected failure would spoil the
// cases after it.
class TextFileTest : public test::ScratchTest {
protected:
  // Opens a file holding `bytes` for reading.
  void open_text(std::string_view bytes) {
    write_file("IN", bytes);
    assign(file_, "IN");
    open_read(file_);
    // A failed ASSERT returns from this helper only; the calling test runs on into its own checks.
    ASSERT_EQ(io_status, status::ok);
  }

  // Writes with `write` into a new file and yields the bytes it holds after close.
  template <typename Write> std::string written_bytes(Write write) {
    assign(file_, "OUT");
    open_write(file_);
    write(file_);
    close(file_);
    // Read only after close, since short output may stand in the buffer until then. The fallback
    // text keeps an absent file distinct from an empty one, which matters where a test expects "".
    return read_file("OUT").value_or("<missing>");
  }

  // The loops assign this one object anew on each turn, so each turn has to close it first.
  TextFile file_;
};

struct TokenCase {
  std::string text;
  std::int32_t value;
  // The io_status expected after the read: 0 for success, and with a malformed token the value is
  // 0 too.
  std::uint16_t status;
};

// Decimal tokens must fit the signed range, while hexadecimal ones may fill all 32 bits: $FFFFFFFF
// reads as -1 and -$FFFFFFFF as 1, but 2147483648 is malformed. Text without a token (empty, blank
// or ended by Ctrl-Z, 0x1A) yields 0 and no failure, whereas a lone sign or $ fails.
TEST_F(TextFileTest, ReadsTokensAsTheirValueOrAsMalformed) {
  constexpr auto bad = status::malformed_number;
  // Literals are split after a hex escape because the escape would otherwise swallow the digits
  // behind it: "\x1A12" is one escape, not Ctrl-Z and 12.
  const std::vector<TokenCase> cases = {
      {"12", 12, 0},
      {" \t\r\n\v12 ", 12, 0},
      {"\x01\x1F"
       "12",
       12, 0},
      {"+7", 7, 0},
      {"-7", -7, 0},
      {"$1A", 26, 0},
      {"$1a", 26, 0},
      {"-$10", -16, 0},
      {"+$ff", 255, 0},
      {"007", 7, 0},
      {"12\x1A", 12, 0},
      {"12\r\n", 12, 0},
      {"2147483647", INT_MAX, 0},
      {"-2147483648", INT_MIN, 0},
      {"$FFFFFFFF", -1, 0},
      {"-$80000000", INT_MIN, 0},
      {"-$FFFFFFFF", 1, 0},
      {"$7fffffff", INT_MAX, 0},
      {"$000000000000000000000000000001", 1, 0},
      {"999999999", 999999999, 0},
      {"1000000000", 1000000000, 0},
      {"0000000012", 12, 0},
      {"", 0, 0},
      {"  \r\n ", 0, 0},
      {"\x1A"
       "12",
       0, 0},
      {"+", 0, bad},
      {"-", 0, bad},
      {"$", 0, bad},
      {"+$", 0, bad},
      {"12x", 0, bad},
      {"x", 0, bad},
      {"++5", 0, bad},
      {"-+5", 0, bad},
      {"$-5", 0, bad},
      {"5-", 0, bad},
      {"0x10", 0, bad},
      {"$G", 0, bad},
      {"1.5", 0, bad},
      {"2147483648", 0, bad},
      {"-2147483649", 0, bad},
      {"4294967296", 0, bad},
      {"$100000000", 0, bad},
      {"\x7F", 0, bad},
      {"1\x80", 0, bad},
      {"\xEF\xBB\xBF"
       "12",
       0, bad},
  };
  for (const TokenCase& c : cases) {
    SCOPED_TRACE("token \"" + c.text + "\"");
    support::reset_program_state();
    open_text(c.text);
    EXPECT_EQ(read_integer(file_), c.value);
    EXPECT_EQ(io_status, c.status);
    close(file_);
  }
}

TEST_F(TextFileTest, ReadsATokenInsideTheBufferAsAtItsStart) {
  // The first read fills the buffer, so the second token stands wholly in the
  // buffered bytes, where the in-place path reads it. Ten digits are beyond
  // that path: 2^32 + 1 would wrap to 1 in 32 bits.
  constexpr auto bad = status::malformed_number;
  const std::vector<TokenCase> cases = {
      {"12 ", 12, 0},          {"999999999\r\n", 999999999, 0},
      {"0000000012 ", 12, 0},  {"-7 ", -7, 0},
      {"$1F ", 31, 0},         {"4294967297\r\n", 0, bad},
      {"9999999999 ", 0, bad}, {"2147483648 ", 0, bad},
      {"12x ", 0, bad},
  };
  for (const TokenCase& c : cases) {
    SCOPED_TRACE("token \"" + c.text + "\"");
    support::reset_program_state();
    // For "12 " the file holds "1 12 5"; the 5 keeps the token and its separator from being the
    // last bytes of the text.
    open_text("1 " + c.text + "5");
    EXPECT_EQ(read_integer(file_), 1);
    EXPECT_EQ(read_integer(file_), c.value);
    EXPECT_EQ(io_status, c.status);
    close(file_);
  }
}

struct CutCase {
  std::string text;
  std::vector<std::int32_t> values; // the reads, one after another
};

// The bytes past the cut are not lost but start the next token, and the cut is no failure. In the
// second case 31 zeros and the 1 give 1, the remaining "23" gives 23, and the end of the text
// gives 0.
TEST_F(TextFileTest, CutsATokenAfterItsThirtySecondByte) {
  const std::vector<CutCase> cases = {
      {std::string(32, '0') + "77 5", {0, 77, 5}},
      // The 32nd byte is the 1, so the cut is seen in the value.
      {std::string(31, '0') + "123", {1, 23, 0}},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    support::reset_program_state();
    open_text(c.text);
    for (const std::int32_t value : c.values)
      EXPECT_EQ(read_integer(file_), value);
    EXPECT_EQ(io_status, status::ok);
    close(file_);
  }
}

TEST_F(TextFileTest, CtrlZEndsTheTextForEveryLaterRead) {
  open_text("1\x1A"
            "5\r\n6\r\n");
  EXPECT_EQ(read_integer(file_), 1);
  EXPECT_EQ(read_integer(file_), 0);
  // Even a line skip stays in front of the Ctrl-Z, so neither the 5 nor the 6 is ever reached.
  skip_line(file_);
  EXPECT_EQ(read_integer(file_), 0);
  EXPECT_EQ(io_status, status::ok);
}

struct SkipCase {
  std::string text;
  std::int32_t next; // the number read after one skip_line
};

// Only a CR ends a line: in "abc\n5\r\n6" the skip runs over the LF and the 5, so the next number
// is 6.
TEST_F(TextFileTest, SkipLineEndsAfterCrAndAnLfRightBehindIt) {
  const std::vector<SkipCase> cases = {
      {"abc\r\n5", 5},
      {"abc\r5", 5},
      {"abc\n5\r\n6", 6}, // a bare LF does not end a line
      {"9 9\r\n7", 7},
      // The bytes next to CR and Ctrl-Z end nothing.
      {"a\x0C\x0E\x19\x1B"
       "bc\r\n5",
       5},
      {"abc\n5", 0}, // without a CR the rest of the text goes
      {"\x1A"
       "5\r\n6",
       0}, // nothing is consumed before Ctrl-Z
      {"", 0},
  };
  for (const SkipCase& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    support::reset_program_state();
    open_text(c.text);
    skip_line(file_);
    EXPECT_EQ(read_integer(file_), c.next);
    EXPECT_EQ(io_status, status::ok);
    close(file_);
  }
}

TEST_F(TextFileTest, ReadsAcrossChunkEdges) {
  // "12345" starts at byte 126, so it straddles the first two chunks.
  open_text(std::string(126, ' ') + "12345 " + std::string(200, '\n') + "-6");
  EXPECT_EQ(read_integer(file_), 12345);
  // The -6 starts at byte 332 (126 + 5 + 1 + 200), so the blanks before it cross the next edge, at
  // 256.
  EXPECT_EQ(read_integer(file_), -6);
  EXPECT_EQ(io_status, status::ok);
}

TEST_F(TextFileTest, ReadsTheSameNumbersWhereverAChunkEdgeFalls) {
  const std::string numbers = "12 999999999 1000000000 -7 $1F 0\r\n5\x1A";
  // The last 0 is the read that Ctrl-Z stops; the one before the 5 is a real token.
  const std::vector<std::int32_t> values = {12, 999999999, 1000000000, -7, 31, 0, 5, 0};
  // With chunks of 128 bytes, the 36 bytes of numbers first lie wholly inside the first chunk,
  // then slide one byte at a time over the edges at 128 and 256.
  for (std::size_t shift = 64; shift <= 2 * text_buffer_size; ++shift) {
    SCOPED_TRACE("after " + std::to_string(shift) + " blanks");
    support::reset_program_state();
    open_text(std::string(shift, ' ') + numbers);
    for (const std::int32_t value : values)
      EXPECT_EQ(read_integer(file_), value);
    EXPECT_EQ(io_status, status::ok);
    close(file_);
  }
}

TEST_F(TextFileTest, SkipsLinesTheSameWhereverAChunkEdgeFalls) {
  for (std::size_t shift = 100; shift <= 140; ++shift) {
    SCOPED_TRACE("after " + std::to_string(shift) + " bytes");
    support::reset_program_state();
    // The 13 bytes after the run of a's pass over the edge at 128, so each of them once starts the
    // second chunk. The third skip passes the LF after the 2 and ends at the CR LF; the fourth
    // stops at Ctrl-Z, so the 4 is never read.
    open_text(std::string(shift, 'a') + "\r\n1\r2\n\r\n3\x1A\r\n4");
    skip_line(file_);
    EXPECT_EQ(read_integer(file_), 1);
    skip_line(file_);
    EXPECT_EQ(read_integer(file_), 2);
    skip_line(file_);
    EXPECT_EQ(read_integer(file_), 3);
    skip_line(file_);
    EXPECT_EQ(read_integer(file_), 0);
    EXPECT_EQ(io_status, status::ok);
    close(file_);
  }
}

TEST_F(TextFileTest, SkipLineTakesTheLfThatStartsTheNextChunk) {
  // The CR is the last byte of the first chunk, its LF the first of the next.
  open_text(std::string(127, 'a') + "\r\n5");
  skip_line(file_);
  ASSERT_LT(file_.position, file_.end);
  // Looks into the buffer because read_integer passes over an LF as a blank: a skip that left the
  // LF behind would still be followed by a 5.
  EXPECT_EQ(file_.buffer[file_.position], '5');
  EXPECT_EQ(read_integer(file_), 5);
}

TEST_F(TextFileTest, ACarryMovesTheUnreadBytesToTheFrontOfTheNextChunk) {
  std::string text;
  // 300 bytes outlast two full chunks, so neither read comes back short, and the running alphabet
  // exposes bytes that are a few places off.
  for (int i = 0; i < 300; ++i)
    text += static_cast<char>('a' + i % 26);
  for (std::size_t carried = 0; carried <= in_place::carry_room; ++carried) {
    SCOPED_TRACE(std::to_string(carried) + " bytes carried");
    support::reset_program_state();
    open_text(text);
    ASSERT_TRUE(read_chunk(file_)); // the first chunk
    ASSERT_EQ(file_.end, text_buffer_size);
    // Marks all but the last carried bytes as read. With 3 carried, the next chunk read must leave
    // bytes 125 to 255 buffered: read offset 125, end offset 256.
    settle(file_, buffered(file_).end - carried);
    ASSERT_TRUE(read_chunk(file_));
    const in_place::Cursor bytes = buffered(file_);
    EXPECT_EQ(std::string(bytes.at, bytes.end),
              text.substr(text_buffer_size - carried, carried + text_buffer_size));
    // The end mark has to follow the last buffered byte wherever the carry moves that end.
    EXPECT_EQ(*bytes.end, in_place::end_of_text);
    EXPECT_EQ(read_offset(file_), text_buffer_size - carried);
    EXPECT_EQ(offset_of(file_, bytes.end), 2 * text_buffer_size);
    close(file_);
  }
}

TEST_F(TextFileTest, AFailedCarryLeavesNothingBuffered) {
  // A directory opens, and its read fails; the bytes stand in for the start
  // of a cut line.
  if (!test::posix_host)
    GTEST_SKIP() << "a directory fails at open on Windows, and no other read after a good open "
                    "can be made to fail there";
  std::filesystem::create_directory("IN");
  assign(file_, "IN");
  open_read(file_);
  ASSERT_EQ(io_status, status::ok);
  const std::string cut = "12 3";
  std::copy(cut.begin(), cut.end(), file_.buffer.begin());
  // Sets up by hand what a chunk read would leave: four unread bytes with the end mark behind
  // them.
  file_.end = cut.size();
  file_.buffer[file_.end] = in_place::end_of_text;
  EXPECT_FALSE(read_chunk(file_));
  EXPECT_EQ(io_status, EISDIR);
  // The failed read would have started after the four bytes already buffered, hence offset 4.
  EXPECT_EQ(first_failure.offset, cut.size());
  const in_place::Cursor bytes = buffered(file_);
  // The carried bytes are dropped too, so that the start of a cut line is not taken for a whole
  // one.
  EXPECT_EQ(bytes.at, bytes.end);
  EXPECT_EQ(*bytes.end, in_place::end_of_text);
  EXPECT_EQ(read_integer(file_), 0);
}

TEST_F(TextFileTest, AfterAFailureReadsYieldZeroAndWritesNothing) {
  open_text("x 5\r\n6\r\n");
  EXPECT_EQ(read_integer(file_), 0);
  EXPECT_EQ(io_status, status::malformed_number);
  // Without the latched failure this skip would lead to the 6; the 0 below shows that the status
  // holds the reads back.
  skip_line(file_);
  EXPECT_EQ(read_integer(file_), 0);
  close(file_);

  // The file is opened with the failure still latched: it must exist, but stay empty.
  const std::string bytes = written_bytes([](TextFile& out) {
    write_integer(out, 42, 0);
    write_char(out, ' ', 0);
    write_line_end(out);
  });
  EXPECT_EQ(bytes, "");
  EXPECT_EQ(io_status, status::malformed_number);
}

TEST_F(TextFileTest, AMissingFileFailsToOpenAndItsCloseFailsToo) {
  assign(file_, "NOT-THERE");
  open_read(file_);
  EXPECT_EQ(io_status, ENOENT);
  EXPECT_EQ(file_.mode, FileMode::closed);
  EXPECT_EQ(read_integer(file_), 0);
  // Closing a file that never opened is a failure of its own, and its status replaces ENOENT.
  close(file_);
  EXPECT_EQ(io_status, status::not_open);
}

TEST_F(TextFileTest, ADirectoryInPlaceOfAFileFailsTheRead) {
  std::filesystem::create_directory("IN");
  assign(file_, "IN");
  // The status is not checked here, since Windows refuses a directory at open and POSIX only at
  // the read; the checks below hold for both.
  open_read(file_);
  EXPECT_EQ(read_integer(file_), 0);
  EXPECT_EQ(io_status, EISDIR);
}

TEST_F(TextFileTest, OperationsOnAFileInTheWrongModeFail) {
  // assign only names the file, so it is still closed for the read and the write that follow.
  assign(file_, "OUT");
  EXPECT_EQ(read_integer(file_), 0);
  EXPECT_EQ(io_status, status::not_open_for_reading);

  support::reset_program_state();
  write_line_end(file_);
  EXPECT_EQ(io_status, status::not_open_for_writing);

  support::reset_program_state();
  open_write(file_);
  skip_line(file_);
  EXPECT_EQ(io_status, status::not_open_for_reading);
  close(file_);

  support::reset_program_state();
  // The file was closed just above; a second close is reported, not ignored.
  close(file_);
  EXPECT_EQ(io_status, status::not_open);
}

struct WriteCase {
  // A plain function pointer is enough as long as the lambdas in the table capture nothing.
  void (*write)(TextFile&);
  std::string bytes;
};

// The width is a minimum, filled with blanks on the left: 200 in width 1 keeps its three digits,
// and the 11 characters of INT_MIN get one blank in width 12. Zero or a negative width adds
// nothing, and a character is still written in width 0.
TEST_F(TextFileTest, WritesNumbersAndCharactersInTheirWidth) {
  const std::vector<WriteCase> cases = {
      {[](TextFile& f) { write_integer(f, 0, 0); }, "0"},
      {[](TextFile& f) { write_integer(f, 200, 1); }, "200"},
      {[](TextFile& f) { write_integer(f, 7, 3); }, "  7"},
      {[](TextFile& f) { write_integer(f, -5, 0); }, "-5"},
      {[](TextFile& f) { write_integer(f, -5, -3); }, "-5"},
      {[](TextFile& f) { write_integer(f, INT_MIN, 12); }, " -2147483648"},
      {[](TextFile& f) { write_char(f, ' ', 0); }, " "},
      {[](TextFile& f) { write_char(f, 'x', 3); }, "  x"},
      {[](TextFile& f) { write_line_end(f); }, "\r\n"},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE("expected \"" + c.bytes + "\"");
    support::reset_program_state();
    EXPECT_EQ(written_bytes(c.write), c.bytes);
    EXPECT_EQ(io_status, status::ok);
  }
}

TEST_F(TextFileTest, PassesOutputOnInChunksWithoutLosingBytes) {
  std::string expected;
  for (int i = 0; i < 300; ++i)
    expected += std::to_string(i) + ",";
  // The output is 1090 bytes, 790 digits and 300 commas, so it goes out in several chunks whose
  // edges may fall inside a number.
  const std::string bytes = written_bytes([](TextFile& out) {
    for (int i = 0; i < 300; ++i) {
      write_integer(out, i, 1);
      write_char(out, ',', 0);
    }
  });
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(io_status, status::ok);
}

TEST_F(TextFileTest, OpenWriteTruncatesAnEarlierFile) {
  // The old content is far longer than the new, so any byte that survived the open would show.
  write_file("OUT", std::string(1000, 'x'));
  EXPECT_EQ(written_bytes([](TextFile& out) { write_char(out, 'y', 0); }), "y");
}

TEST_F(TextFileTest, AFileWrittenWhenTheStatusTurnsNonzeroIsLeftEmpty) {
  const std::string bytes = written_bytes([](TextFile& out) {
    write_char(out, 'x', 300); // more than a chunk already passed to the host
    // Fails after part of the output has reached the file, so dropping the buffer is not enough:
    // the file itself must be empty once it is closed.
    latch_failure(status::malformed_number);
  });
  EXPECT_EQ(bytes, "");
}

TEST_F(TextFileTest, AFailedHostWriteLatchesTheStatus) {
  if (!test::posix_host)
    GTEST_SKIP() << "/dev/full is POSIX's";
  assign(file_, "/dev/full");
  open_write(file_);
  ASSERT_EQ(io_status, status::ok);
  // 200 characters overflow the buffer, so the host write, which /dev/full answers with ENOSPC,
  // happens here and not first at the close.
  write_char(file_, 'x', 200);
  EXPECT_EQ(io_status, ENOSPC);
  close(file_);
  // The failure must not keep the file open.
  EXPECT_EQ(file_.mode, FileMode::closed);
}

TEST_F(TextFileTest, CutsALongNameToItsFirst79Characters) {
  const std::string name(100, 'n');
  assign(file_, name);
  open_write(file_);
  close(file_);
  EXPECT_EQ(io_status, status::ok);
  // Common file systems accept a name of 100 characters, so a file under the shorter name shows
  // that the layer made the cut.
  EXPECT_TRUE(std::filesystem::exists(name.substr(0, max_file_name)));
}

} // namespace
} // namespace funnels

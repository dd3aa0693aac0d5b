// Tests of the Windows host's calls: bytes pass unchanged, a directory fails
// as on a POSIX host, the working directory comes back, and the explain tool
// takes Windows' paths.
#include "files/host.h"

#include "graph_text.h"
#include "scratch_dir.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <string>

namespace funnels {
namespace {

namespace fs = std::filesystem;

// The bytes are written through one handle and read back through another. The explicit length of
// 11 keeps the NUL near the end, where a plain C string would stop, and the literal is split
// because \x1A would otherwise take the 3 as another hex digit.
TEST(WindowsHost, MovesEveryByteUnchanged) {
  const support::ScratchDir dir;
  // CR LF, a lone LF and a Ctrl-Z, which the C runtime's text mode would
  // turn into LF and an end of file.
  const std::string bytes("1\r\n2\n\x1A"
                          "3\r\n\0\xFF",
                          11);
  const host::Result created = host::open_for_writing("BYTES");
  ASSERT_EQ(created.error, 0);
  // The value is used as a handle only once the error is known to be 0.
  const auto out = static_cast<int>(created.value);
  const host::Result put =
      host::write_bytes(out, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  EXPECT_EQ(put.error, 0);
  EXPECT_EQ(put.value, bytes.size());
  EXPECT_EQ(host::release(out).error, 0);
  EXPECT_EQ(support::read_file("BYTES"), bytes);

  const host::Result opened = host::open_for_reading("BYTES");
  ASSERT_EQ(opened.error, 0);
  const auto in = static_cast<int>(opened.value);
  // With room for 64 bytes, a read that added any to the 11 would show in the count.
  std::array<std::uint8_t, 64> data{};
  const host::Result got = host::read_bytes(in, data.data(), data.size());
  EXPECT_EQ(got.error, 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.data()), got.value), bytes);
  EXPECT_EQ(host::release(in).error, 0);
}

TEST(WindowsHost, TruncatesWhatWasWritten) {
  const support::ScratchDir dir;
  const host::Result created = host::open_for_writing("CUT");
  ASSERT_EQ(created.error, 0);
  const auto out = static_cast<int>(created.value);
  const std::uint8_t byte = 'x';
  // The write is checked first, so that the empty file below comes from the truncation.
  EXPECT_EQ(host::write_bytes(out, &byte, 1).value, 1U);
  EXPECT_EQ(host::truncate_to_empty(out).error, 0);
  EXPECT_EQ(host::release(out).error, 0);
  EXPECT_EQ(support::read_file("CUT"), "");
}

TEST(WindowsHost, ADirectoryFailsToOpenWithEisdir) {
  const support::ScratchDir dir;
  fs::create_directory("DIR");
  EXPECT_EQ(host::open_for_reading("DIR").error, EISDIR);
  EXPECT_EQ(host::open_for_writing("DIR").error, EISDIR);
  // A missing name keeps its own error, so EISDIR does not stand for every failed open.
  EXPECT_EQ(host::open_for_reading("MISSING").error, ENOENT);
}

TEST(WindowsHost, TheExplainToolTakesBackslashesAndDriveLetters) {
  const support::ScratchDir dir;
  fs::create_directory("sub");
  support::write_file("sub/TRAVIK.BE", support::dos_lines({"2", "1", "1 2"}));
  // The root name is a drive without a slash, such as "C:", so the second path below becomes
  // "C:sub\TRAVIK.BE", which Windows resolves against that drive's current directory. The third
  // path is absolute.
  const std::string drive = fs::current_path().root_name().string();
  for (const std::string& file : {std::string("sub\\TRAVIK.BE"), drive + "sub\\TRAVIK.BE",
                                  (fs::current_path() / "sub" / "TRAVIK.BE").string()}) {
    SCOPED_TRACE(file);
    // The tool starts in the scratch directory, which the two relative paths depend on.
    test::Launch launch{dir.path()};
    launch.command = {FUNNELS_EXPLAIN, file};
    const test::Outcome outcome = test::run_program(launch);
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_NE(outcome.output.find("N = 2, M = 1: 1 link stored."), std::string::npos)
        << outcome.output;
  }
}

} // namespace
} // namespace funnels

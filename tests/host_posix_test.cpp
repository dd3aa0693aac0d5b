// Tests of the POSIX host's file calls: a call interrupted by a signal is made
// again.
#include "files/host.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace funnels {
namespace {

volatile std::sig_atomic_t alarms = 0;

void count_alarm(int /*signal*/) { alarms = alarms + 1; }

// While alive, SIGALRM arrives every few milliseconds, with a handler set
// without SA_RESTART, so that a blocked call returns EINTR.
class InterruptingTimer {
public:
  InterruptingTimer() {
    alarms = 0;
    struct sigaction action {};
    action.sa_handler = count_alarm;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGALRM, &action, &previous_);
    const itimerval every{{0, 5000}, {0, 5000}};
    setitimer(ITIMER_REAL, &every, nullptr);
  }
  ~InterruptingTimer() {
    const itimerval off{};
    setitimer(ITIMER_REAL, &off, nullptr);
    sigaction(SIGALRM, &previous_, nullptr);
  }
  InterruptingTimer(const InterruptingTimer&) = delete;
  InterruptingTimer& operator=(const InterruptingTimer&) = delete;

private:
  struct sigaction previous_ {};
};

// The time the other end of the pipe waits before it acts: long enough for
// several alarms to interrupt the blocked call.
void wait_a_while() {
  timespec delay{0, 100'000'000};
  while (nanosleep(&delay, &delay) != 0 && errno == EINTR) {
  }
}

// Waits for a child and yields its exit status, or -1 when a signal ended it.
int exit_status_of(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR)
      return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PosixHost, AReadInterruptedBySignalsIsMadeAgainAndLosesNothing) {
  if (!test::runs_processes)
    GTEST_SKIP() << test::skip_without_processes;
  std::array<int, 2> ends{};
  ASSERT_EQ(pipe(ends.data()), 0);
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    wait_a_while();
    _exit(write(ends[1], "abc", 3) == 3 ? 0 : 1);
  }
  std::array<std::uint8_t, 16> data{};
  host::Result got{};
  {
    const InterruptingTimer timer;
    got = host::read_bytes(ends[0], data.data(), data.size());
  }
  EXPECT_GT(alarms, 0);
  EXPECT_EQ(got.error, 0);
  ASSERT_EQ(got.value, 3U);
  EXPECT_EQ(data[0], 'a');
  EXPECT_EQ(data[2], 'c');
  EXPECT_EQ(exit_status_of(writer), 0);
  ::close(ends[0]);
  ::close(ends[1]);
}

// Fills the pipe until a write would block, and yields the bytes it took.
std::size_t fill_pipe(int handle) {
  const int flags = fcntl(handle, F_GETFL);
  fcntl(handle, F_SETFL, flags | O_NONBLOCK);
  const std::array<std::uint8_t, 4096> block{};
  std::size_t total = 0;
  for (ssize_t put = 0; (put = ::write(handle, block.data(), block.size())) > 0;)
    total += static_cast<std::size_t>(put);
  fcntl(handle, F_SETFL, flags);
  return total;
}

TEST(PosixHost, AWriteInterruptedBySignalsIsMadeAgainAndLosesNothing) {
  if (!test::runs_processes)
    GTEST_SKIP() << test::skip_without_processes;
  std::array<int, 2> ends{};
  ASSERT_EQ(pipe(ends.data()), 0);
  const std::size_t filled = fill_pipe(ends[1]);
  const pid_t reader = fork();
  ASSERT_GE(reader, 0);
  if (reader == 0) {
    // Drains the pipe after a while, and checks that every byte came, the
    // one written last at the end.
    ::close(ends[1]);
    wait_a_while();
    std::array<std::uint8_t, 4096> chunk{};
    std::size_t total = 0;
    std::uint8_t last = 0;
    for (ssize_t got = 0; (got = ::read(ends[0], chunk.data(), chunk.size())) > 0;) {
      total += static_cast<std::size_t>(got);
      last = chunk[static_cast<std::size_t>(got) - 1];
    }
    _exit(total == filled + 1 && last == 'z' ? 0 : 1);
  }
  ::close(ends[0]);
  const std::uint8_t byte = 'z';
  host::Result put{};
  {
    const InterruptingTimer timer;
    put = host::write_bytes(ends[1], &byte, 1);
  }
  ::close(ends[1]);
  EXPECT_GT(alarms, 0);
  EXPECT_EQ(put.error, 0);
  EXPECT_EQ(put.value, 1U);
  EXPECT_EQ(exit_status_of(reader), 0);
}

} // namespace
} // namespace funnels

// Times two programs run alternately in the current directory:
//   funnels_bench_timer RUNS PROGRAM FLOOR
// prints the median wall time of each in microseconds, the median of the
// ratios PROGRAM / FLOOR of each pair of runs, and the peak resident memory of
// each in KiB (from wait4, the figure /usr/bin/time -v reports).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Sample {
  double micros;
  long max_rss_kib;
};

Sample run_once(char* program) {
  char* argv[] = {program, nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) {
    std::perror(program);
    std::exit(1);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s did not end with status 0\n", program);
    std::exit(1);
  }
  const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
  return {took.count(), usage.ru_maxrss};
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: funnels_bench_timer RUNS PROGRAM FLOOR\n");
    return 2;
  }
  const int runs = std::max(1, std::atoi(argv[1]));
  std::vector<double> program_times;
  std::vector<double> floor_times;
  std::vector<double> ratios;
  long program_rss = 0;
  long floor_rss = 0;
  for (int i = 0; i < runs; ++i) {
    const Sample program = run_once(argv[2]);
    const Sample floor = run_once(argv[3]);
    program_times.push_back(program.micros);
    floor_times.push_back(floor.micros);
    ratios.push_back(program.micros / floor.micros);
    program_rss = std::max(program_rss, program.max_rss_kib);
    floor_rss = std::max(floor_rss, floor.max_rss_kib);
  }
  std::printf("%.1f %.1f %.3f %ld %ld\n", median(program_times), median(floor_times),
              median(ratios), program_rss, floor_rss);
  return 0;
}

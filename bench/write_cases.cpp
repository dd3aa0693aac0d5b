// Writes each benchmark case as DIR/<name>/TRAVIK.BE.
#include "cases.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: funnels_bench_cases DIR\n");
    return 2;
  }
  for (const funnels::bench::Case& c : funnels::bench::all_cases()) {
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / c.name;
    std::filesystem::create_directories(dir);
    std::ofstream out(dir / "TRAVIK.BE", std::ios::binary | std::ios::trunc);
    out.write(c.input.data(), static_cast<std::streamsize>(c.input.size()));
    out.close();
    if (!out) {
      std::fprintf(stderr, "funnels_bench_cases: cannot write %s\n", dir.c_str());
      return 1;
    }
    std::printf("%s\t%s\t%zu bytes\n", std::string(c.name).c_str(), std::string(c.shape).c_str(),
                c.input.size());
  }
  return 0;
}

// Runs the fuzz target over saved inputs, without libFuzzer: every file named
// on the command line, and every file in a directory named there.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Gathers the full list of files before the target starts, then initializes the target once and
// passes it each file's bytes in one process.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::filesystem::path> inputs_in(const std::filesystem::path& name) {
  if (!std::filesystem::is_directory(name))
    return {name};
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(name)) {
    // Subdirectories are skipped, not searched.
    if (entry.is_regular_file())
      files.push_back(entry.path());
  }
  return files;
}

} // namespace

int main(int argc, char** argv) {
  std::vector<std::filesystem::path> files;
  for (int i = 1; i < argc; ++i) {
    const std::vector<std::filesystem::path> named = inputs_in(argv[i]);
    files.insert(files.end(), named.begin(), named.end());
  }
  if (files.empty()) {
    std::fprintf(stderr, "replay: no inputs\n");
    return 1;
  }
  // The target moves into its scratch directory here and the files are opened only afterwards, so
  // the names given must be absolute.
  LLVMFuzzerInitialize(&argc, &argv);
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // The buffer iterators leave the stream's flags alone, so this catches a failed open; an empty
    // file passes and runs as zero bytes.
    if (!in.good() && !in.eof()) {
      std::fprintf(stderr, "replay: cannot read %s\n", file.string().c_str());
      return 1;
    }
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
  // A failed check aborts the process, so reaching this line means no input failed.
  std::fprintf(stderr, "replay: %zu inputs passed\n", files.size());
  return 0;
}

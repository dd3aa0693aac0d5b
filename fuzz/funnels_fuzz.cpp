// Fuzz target: runs the whole job on each input as the bytes of TRAVIK.BE and
// checks what must hold for every input.
//
// The job runs in a scratch directory of its own, made at start-up, with the
// graph store and the file status reset before every input. Because the
// target changes directory before libFuzzer reads its options, every path
// given to it (corpus, dictionary, artifacts) must be absolute: fuzz/run
// passes them so.
#include "driver/graph_store.h"
#include "files/text_file.h"
#include "graph_io/read_input.h"
#include "graph_io/write_result.h"
#include "search/find_funnels.h"

#include "reference_funnels.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using funnels::graph_store;

void require(bool holds, const char* what) {
  if (holds)
    return;
  std::fprintf(stderr, "funnels_fuzz: %s\n", what);
  std::abort();
}

std::array<char, 64> scratch_dir{};

void remove_scratch_dir() {
  (void)unlink(funnels::input_file_name);
  (void)unlink(funnels::result_file_name);
  if (chdir("/") == 0)
    (void)rmdir(scratch_dir.data());
}

void write_input(const std::uint8_t* data, std::size_t size) {
  const int handle = open(funnels::input_file_name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  require(handle >= 0, "cannot create the input file");
  while (size > 0) {
    const ssize_t put = write(handle, data, size);
    require(put > 0, "cannot write the input file");
    data += put;
    size -= static_cast<std::size_t>(put);
  }
  require(close(handle) == 0, "cannot close the input file");
}

std::string read_result() {
  const int handle = open(funnels::result_file_name, O_RDONLY | O_CLOEXEC);
  require(handle >= 0, "no result file");
  std::string bytes;
  std::array<char, 1024> chunk{};
  for (ssize_t got = 0; (got = read(handle, chunk.data(), chunk.size())) != 0;) {
    require(got > 0, "cannot read the result file");
    bytes.append(chunk.data(), static_cast<std::size_t>(got));
  }
  close(handle);
  return bytes;
}

// Every stored entry, in every row, is a node number from 1 to N.
void check_store() {
  require(graph_store.node_count <= funnels::max_nodes, "node count above the limit");
  for (std::size_t row = 0; row < funnels::max_nodes; ++row) {
    const std::uint8_t count = graph_store.incoming_count[row];
    require(count <= funnels::max_incoming, "row longer than its table");
    for (std::size_t k = 0; k < count; ++k) {
      const std::uint8_t from = graph_store.incoming[row][k];
      require(from >= 1 && from <= graph_store.node_count, "stored entry outside 1..N");
    }
  }
}

std::vector<funnels::test::ReferenceLink> stored_links() {
  std::vector<funnels::test::ReferenceLink> links;
  for (int to = 1; to <= graph_store.node_count; ++to) {
    const std::size_t row = funnels::slot(static_cast<std::uint16_t>(to));
    for (std::size_t k = 0; k < graph_store.incoming_count[row]; ++k)
      links.emplace_back(graph_store.incoming[row][k], to);
  }
  return links;
}

std::string expected_result(const std::vector<int>& funnel_nodes) {
  if (funnel_nodes.empty())
    return "0\r\n";
  std::string line;
  for (const int node : funnel_nodes)
    line += std::to_string(node) + " ";
  return line + "\r\n";
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  const char* base = std::getenv("TMPDIR");
  const int length = std::snprintf(scratch_dir.data(), scratch_dir.size(), "%s/funnels-fuzz-XXXXXX",
                                   base != nullptr && *base != '\0' ? base : "/tmp");
  require(length > 0 && static_cast<std::size_t>(length) < scratch_dir.size(), "TMPDIR too long");
  require(mkdtemp(scratch_dir.data()) != nullptr, "cannot make a scratch directory");
  require(chdir(scratch_dir.data()) == 0, "cannot enter the scratch directory");
  std::atexit(remove_scratch_dir);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  funnels::clear_graph_store();
  funnels::io_status = funnels::status::ok;
  write_input(data, size);

  funnels::read_input();
  check_store();
  const bool read_whole = funnels::io_status == funnels::status::ok;
  const std::vector<int> expected =
      funnels::test::reference_funnels(graph_store.node_count, stored_links());

  funnels::find_funnels();
  for (std::size_t node = graph_store.node_count; node < funnels::max_nodes; ++node)
    require(!graph_store.funnel_set.test(node), "funnel node above N");

  funnels::write_result();
  const std::string result = read_result();
  if (!read_whole) {
    require(result.empty(), "a result after a failed read");
    return 0;
  }
  require(result == expected_result(expected), "result differs from the definition");
  return 0;
}

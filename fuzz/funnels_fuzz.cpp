// Fuzz target: runs the whole job on each input as the bytes of TRAVIK.BE and
// checks what must hold for every input; then explains the same file and
// checks that the explanation agrees with the job, that every certificate
// holds, that its reading accounts for every byte of every token, and that
// every fix it offers mends the file.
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

#include "certificate_check.h"
#include "explain/pictures/dot_report.h"
#include "explain/report/certificate_text.h"
#include "explain/report/json_report.h"
#include "explain/report/text_report.h"
#include "graph_text.h"
#include "program_state.h"
#include "reading_check.h"
#include "reference_funnels.h"
#include "scratch_dir.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using funnels::graph_store;

void require(bool holds, const char* what) {
  if (holds)
    return;
  std::fprintf(stderr, "funnels_fuzz: %s\n", what);
  std::abort();
}

// The scratch directory the job runs in; made at start-up and removed at exit.
std::optional<funnels::support::ScratchDir> scratch;

// Every stored entry, in every row, is a node number from 1 to N, and the
// set of each row holds exactly the row's entries.
void check_store() {
  require(graph_store.node_count <= funnels::max_nodes, "node count above the limit");
  for (std::size_t row = 0; row < funnels::max_nodes; ++row) {
    const std::uint8_t count = graph_store.incoming_count[row];
    require(count <= funnels::max_incoming, "row longer than its table");
    funnels::NodeSet entries;
    for (std::size_t k = 0; k < count; ++k) {
      const std::uint8_t from = graph_store.incoming[row][k];
      require(from >= 1 && from <= graph_store.node_count, "stored entry outside 1..N");
      entries.insert(from);
    }
    require(entries == graph_store.incoming_members[row], "a row's set differs from its entries");
  }
}

// The explanation of the same file says what the job did: the same failure
// or none, the same result bytes, the same funnel nodes, and a verdict for
// every node that agrees with them and whose certificate holds.
funnels::explain::Reading check_explanation(bool read_whole,
                                            const std::vector<funnels::support::Link>& links,
                                            const std::string& result) {
  const funnels::explain::Report report = funnels::explain::explain_file(funnels::input_file_name);
  require(report.reading.failure.has_value() != read_whole, "explain disagrees on the failure");
  // Every form of the report is written for every input, the certificate of
  // the last node in words and drawn, so that the sanitizers see the writers
  // too.
  std::ostringstream forms;
  const int last = report.graph.node_count;
  funnels::explain::write_diagnostics(forms, report);
  funnels::explain::write_text(forms, report);
  funnels::explain::write_json(forms, report);
  funnels::explain::write_dot(forms, report, 0);
  funnels::explain::write_dot(forms, report, 0, /*whole=*/true);
  if (last > 0) {
    funnels::explain::write_dot(forms, report, last);
    funnels::explain::write_certificate(forms, report, last);
  }
  require(!forms.str().empty(), "an empty report");
  if (!read_whole) {
    require(!report.reading.result && report.reading.funnels.empty() && report.verdicts.empty(),
            "explain reports a result after a failure");
    return report.reading;
  }
  require(report.reading.result == result, "explain disagrees on the result bytes");
  const int n = graph_store.node_count;
  require(report.verdicts.size() == static_cast<std::size_t>(n), "not one verdict per node");
  for (const funnels::explain::Verdict& verdict : report.verdicts) {
    const bool funnel = std::binary_search(report.reading.funnels.begin(),
                                           report.reading.funnels.end(), verdict.node);
    require(funnel == (verdict.kind == funnels::explain::VerdictKind::funnel),
            "a verdict disagrees with the funnel set");
    if (const auto fault = funnels::support::certificate_fault(n, links, verdict)) {
      std::fprintf(stderr, "node %d: %s\n", verdict.node, fault->c_str());
      require(false, "a certificate does not hold");
    }
  }
  return report.reading;
}

// The reading accounts for every byte, and each fix offered mends the file;
// the fixes are read last, as reading them changes the program's state.
void check_reading(const funnels::explain::Reading& reading) {
  if (const auto wrong = funnels::support::unaccounted_byte(reading.text, reading.trace)) {
    std::fprintf(stderr, "%s\n", wrong->c_str());
    require(false, "the reading does not account for every byte");
  }
  for (const funnels::explain::Fix& fix : funnels::support::fixes_of(reading)) {
    if (const auto wrong = funnels::support::broken_fix(reading.text, fix)) {
      std::fprintf(stderr, "%s: %s\n", fix.words.c_str(), wrong->c_str());
      require(false, "a fix does not mend the file");
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  scratch.emplace(/*prefer_memory=*/true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  funnels::support::reset_program_state();
  funnels::support::write_file(funnels::input_file_name,
                               {reinterpret_cast<const char*>(data), size});

  funnels::read_input();
  check_store();
  const bool read_whole = funnels::io_status == funnels::status::ok;
  const std::vector<funnels::support::Link> links = funnels::support::stored_links();
  const std::vector<int> expected = funnels::reference::funnel_nodes(graph_store.node_count, links);

  funnels::find_funnels();
  for (std::size_t node = graph_store.node_count; node < funnels::max_nodes; ++node)
    require(!graph_store.funnel_set.test(node), "funnel node above N");

  funnels::write_result();
  const std::optional<std::string> result = funnels::support::read_file(funnels::result_file_name);
  require(result.has_value(), "no result file");
  if (!read_whole)
    require(result->empty(), "a result after a failed read");
  else
    require(*result == funnels::support::result_line(expected),
            "result differs from the definition");
  const funnels::explain::Reading reading = check_explanation(read_whole, links, *result);
  check_reading(reading);
  return 0;
}

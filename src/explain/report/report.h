// The whole explanation of one input file, which each form of the report
// writes: words (text_report.h), JSON (json_report.h), Graphviz DOT
// (dot_report.h).
#pragma once

#include "explain/host/host_calls.h"
#include "explain/reading/reading.h"
#include "explain/verdicts/certificates.h"
#include "explain/wording/wording.h"

#include <optional>
#include <string>
#include <vector>

namespace funnels::explain {

// The result file beside an input named TRAVIK.BE, as the program would
// meet it there.
struct ResultFile {
  std::string name;
  ResultFileState state;
  // Whether it holds the bytes the program writes for this input.
  bool current = false;
};

struct Report {
  Reading reading;
  std::optional<ResultFile> result_file;
  Graph graph;
  // One verdict per node; none after a failed reading.
  std::vector<Verdict> verdicts;
};

// Reads the file, runs the program's search and finds the certificates; for
// an input named TRAVIK.BE, also looks at the result file beside it.
Report explain_file(const std::string& path);

// Whether funnels runs on without end on the input, until it is stopped,
// and so never opens its result file.
bool never_ends(const Reading& reading);

// Of the result file: why the program cannot open or write it; whether its
// run leaves no result there; and what it holds now, as a sentence without
// its full stop.
std::string unwritable_reason(const ResultFile& file);
bool cannot_write(const ResultFile& file);
std::string holding(const ResultFile& file);

} // namespace funnels::explain

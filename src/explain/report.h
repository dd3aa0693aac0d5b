// The whole explanation of one input file, and its three forms: words for
// people, JSON for scripts, Graphviz DOT for pictures.
#pragma once

#include "explain/certificates.h"
#include "explain/host_calls.h"
#include "explain/reading.h"
#include "explain/wording.h"

#include <optional>
#include <ostream>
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
  // The bytes the program computes for its result file; none when it leaves
  // the file empty.
  std::optional<std::string> result;
  std::vector<int> funnels;
  // One verdict per node; none after a failed reading.
  std::vector<Verdict> verdicts;
};

// Reads the file, runs the program's search and finds the certificates; for
// an input named TRAVIK.BE, also looks at the result file beside it.
Report explain_file(const std::string& path);

void write_text(std::ostream& out, const Report& report);
void write_json(std::ostream& out, const Report& report);
// `marked`: a node whose certificate the picture shows, or 0 for the graph;
// `whole`: every node and link even where the graph is too large to read.
void write_dot(std::ostream& out, const Report& report, int marked, bool whole = false);

// The messages in the form compilers use, one a line:
// FILE:LINE:COLUMN: error|warning|note: ..., or FILE: ... without a place.
void write_diagnostics(std::ostream& out, const Report& report);

// A line for a picture's legend: how many failures and warnings there are,
// and the first of them; empty when there is none.
std::string findings_legend(const Reading& reading);

} // namespace funnels::explain

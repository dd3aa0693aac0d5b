// The whole explanation of one input file, and its three forms: words for
// people, JSON for scripts, Graphviz DOT for pictures.
#pragma once

#include "explain/certificates.h"
#include "explain/reading.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace funnels::explain {

struct Report {
  Reading reading;
  Graph graph;
  // The bytes the program writes to its result file; none when it leaves
  // the file empty.
  std::optional<std::string> result;
  std::vector<int> funnels;
  // One verdict per node; none after a failed reading.
  std::vector<Verdict> verdicts;
};

// Reads the file, runs the program's search and finds the certificates.
Report explain_file(const std::string& path);

void write_text(std::ostream& out, const Report& report);
void write_json(std::ostream& out, const Report& report);
// `marked`: a node whose certificate the picture shows, or 0 for the graph;
// `whole`: every node and link even where the graph is too large to read.
void write_dot(std::ostream& out, const Report& report, int marked, bool whole = false);

// The messages about the input in the form compilers use,
// FILE:LINE:COLUMN: error: ..., one a line.
void write_diagnostics(std::ostream& out, const Report& report);

// Node numbers as a short list, runs written as ranges: "1-3, 5".
std::string node_list(const std::vector<int>& nodes);

// A cycle as its nodes with arrows between them: "1 -> 3 -> 1".
std::string cycle_text(const std::vector<int>& cycle);

} // namespace funnels::explain

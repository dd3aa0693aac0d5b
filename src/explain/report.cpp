// The whole explanation of one input file, and the words for people.
#include "explain/report.h"

#include "driver/graph_store.h"
#include "search/find_funnels.h"

#include <map>
#include <stdexcept>

namespace funnels::explain {

namespace {

// The result line as the writer puts it: each funnel node and a space, or
// "0"; then CR LF.
std::string result_bytes(const std::vector<int>& funnels) {
  if (funnels.empty())
    return "0\r\n";
  std::string line;
  for (const int node : funnels)
    line += std::to_string(node) + " ";
  return line + "\r\n";
}

std::vector<int> searched_funnels() {
  std::vector<int> nodes;
  for (int node = 1; node <= graph_store.node_count; ++node) {
    if (graph_store.funnel_set.test(slot(static_cast<std::uint16_t>(node))))
      nodes.push_back(node);
  }
  return nodes;
}

std::string plural(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "line L, column C: " before a message about a byte of the file.
void write_place(std::ostream& out, const std::optional<Place>& place) {
  if (place)
    out << "line " << place->line << ", column " << place->column << ": ";
}

void write_reading(std::ostream& out, const Report& report) {
  const Reading& reading = report.reading;
  if (reading.name == "TRAVIK.BE")
    out << "Reading TRAVIK.BE as funnels does:\n";
  else
    out << "Reading " << reading.name << " as funnels reads TRAVIK.BE:\n";
  if (!reading.failure) {
    out << "  N = " << reading.node_count << ", M = " << reading.pair_count << ": "
        << plural(static_cast<std::size_t>(reading.links_stored), "link", "links") << " stored.\n";
    return;
  }
  const Finding& failure = *reading.failure;
  out << "  ";
  write_place(out, failure.place);
  out << failure.message << ".\n"
      << "  funnels stops reading there and leaves TRAVIK.KI empty.\n";
}

void write_warnings(std::ostream& out, const Report& report) {
  if (report.reading.warnings.empty())
    return;
  out << "Warnings:\n";
  for (const Finding& warning : report.reading.warnings) {
    out << "  ";
    write_place(out, warning.place);
    out << warning.message << ".\n";
  }
}

void write_verdicts(std::ostream& out, const Report& report) {
  if (report.reading.failure) {
    out << "Verdicts: none, since funnels does not search a graph it could not read.\n";
    return;
  }
  if (report.verdicts.empty()) {
    out << "Verdicts: none, since the graph has no nodes.\n";
    return;
  }
  out << "Verdicts:\n";
  std::vector<int> funnels;
  std::map<int, std::vector<int>> unreached;            // by the node without a path
  std::map<std::vector<int>, std::vector<int>> avoided; // by the cycle
  std::vector<std::vector<int>> cycle_order;
  for (const Verdict& verdict : report.verdicts) {
    if (verdict.kind == VerdictKind::funnel) {
      funnels.push_back(verdict.node);
    } else if (verdict.kind == VerdictKind::unreached) {
      unreached[verdict.unreached_from].push_back(verdict.node);
    } else {
      auto& nodes = avoided[verdict.cycle];
      if (nodes.empty())
        cycle_order.push_back(verdict.cycle);
      nodes.push_back(verdict.node);
    }
  }
  if (!funnels.empty())
    out << "  funnel " << (funnels.size() == 1 ? "node " : "nodes ") << node_list(funnels)
        << ": every node reaches " << (funnels.size() == 1 ? "it" : "each of them")
        << ", and without " << (funnels.size() == 1 ? "it" : "any one of them")
        << " the graph has no cycle.\n";
  for (const auto& [from, nodes] : unreached)
    out << "  not " << (nodes.size() == 1 ? "a funnel node: " : "funnel nodes: ")
        << node_list(nodes) << ", since node " << from << " has no path to "
        << (nodes.size() == 1 ? "it" : "them") << ".\n";
  for (const std::vector<int>& cycle : cycle_order) {
    const std::vector<int>& nodes = avoided[cycle];
    out << "  not " << (nodes.size() == 1 ? "a funnel node: " : "funnel nodes: ")
        << node_list(nodes) << ", since the cycle " << cycle_text(cycle) << " avoids "
        << (nodes.size() == 1 ? "it" : "them") << ".\n";
  }
}

} // namespace

std::string cycle_text(const std::vector<int>& cycle) {
  std::string text;
  for (const int node : cycle) {
    if (!text.empty())
      text += " -> ";
    text += std::to_string(node);
  }
  return text;
}

std::string node_list(const std::vector<int>& nodes) {
  std::string text;
  for (std::size_t i = 0; i < nodes.size();) {
    std::size_t last = i;
    while (last + 1 < nodes.size() && nodes[last + 1] == nodes[last] + 1)
      ++last;
    if (!text.empty())
      text += ", ";
    text += std::to_string(nodes[i]);
    if (last > i) {
      text += last == i + 1 ? ", " : "-";
      text += std::to_string(nodes[last]);
    }
    i = last + 1;
  }
  return text;
}

Report explain_file(const std::string& path) {
  Report report;
  report.reading = read_file(path);
  if (report.reading.failure)
    return report;
  find_funnels();
  report.funnels = searched_funnels();
  report.result = result_bytes(report.funnels);
  report.graph = stored_graph();
  report.verdicts = verdicts(report.graph);
  for (const Verdict& verdict : report.verdicts) {
    const bool searched =
        graph_store.funnel_set.test(slot(static_cast<std::uint16_t>(verdict.node)));
    if (searched != (verdict.kind == VerdictKind::funnel))
      throw std::logic_error("the certificate of node " + std::to_string(verdict.node) +
                             " disagrees with the search");
  }
  return report;
}

void write_text(std::ostream& out, const Report& report) {
  write_reading(out, report);
  write_warnings(out, report);
  out << "Result: ";
  if (report.result)
    out << "funnels writes the line \"" << escaped(*report.result) << "\" to TRAVIK.KI.\n";
  else
    out << "TRAVIK.KI left empty.\n";
  write_verdicts(out, report);
}

void write_diagnostics(std::ostream& out, const Report& report) {
  const auto line = [&out, &report](const Finding& finding, const char* severity) {
    out << report.reading.name << ":";
    if (finding.place)
      out << finding.place->line << ":" << finding.place->column << ":";
    out << " " << severity << ": " << finding.message << "\n";
  };
  if (report.reading.failure)
    line(*report.reading.failure, "error");
  for (const Finding& warning : report.reading.warnings)
    line(warning, "warning");
}

} // namespace funnels::explain

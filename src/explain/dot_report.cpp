// The graph as Graphviz DOT, with the funnel nodes filled and, for one node,
// its certificate drawn.
#include "explain/report.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace funnels::explain {

namespace {

constexpr const char* funnel_fill = "#9ecae1";
constexpr const char* grey = "#a0a0a0";
constexpr const char* red = "#d62728";

// A DOT string: in quotes, with quotes and backslashes escaped, so that no
// escape of DOT's own (\n, \l) comes from the text.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (const char ch : text) {
    if (ch == '"' || ch == '\\')
      out += '\\';
    out += ch;
  }
  return out + "\"";
}

std::string certificate_text(const Verdict& verdict) {
  const std::string node = "node " + std::to_string(verdict.node);
  if (verdict.kind == VerdictKind::funnel)
    return node + " is a funnel node";
  if (verdict.kind == VerdictKind::unreached)
    return node + " is not a funnel node: node " + std::to_string(verdict.unreached_from) +
           " has no path to it (grey: the nodes without one)";
  return node + " is not a funnel node: the cycle " + cycle_text(verdict.cycle) +
         " (red) avoids it";
}

std::set<std::pair<int, int>> cycle_links(const Verdict& verdict) {
  std::set<std::pair<int, int>> links;
  for (std::size_t i = 0; i + 1 < verdict.cycle.size(); ++i)
    links.emplace(verdict.cycle[i], verdict.cycle[i + 1]);
  return links;
}

// A node or link statement's attributes, " [a, b]", or nothing; then ";".
void end_statement(std::ostream& out, const std::vector<std::string>& attributes) {
  for (std::size_t i = 0; i < attributes.size(); ++i)
    out << (i == 0 ? " [" : ", ") << attributes[i];
  out << (attributes.empty() ? "" : "]") << ";\n";
}

} // namespace

void write_dot(std::ostream& out, const Report& report, int marked) {
  out << "digraph funnels {\n"
      << "  graph [labelloc=b, fontname=\"Helvetica\", fontsize=12];\n"
      << "  node [shape=circle, fontname=\"Helvetica\"];\n"
      << "  edge [fontname=\"Helvetica\", fontsize=10];\n";
  if (report.reading.failure) {
    out << "  graph [label="
        << quoted("funnels leaves TRAVIK.KI empty: " + report.reading.failure->message)
        << "];\n}\n";
    return;
  }
  const Graph& graph = report.graph;
  const Verdict* certificate = nullptr;
  if (marked >= 1 && marked <= graph.node_count)
    certificate = &report.verdicts[static_cast<std::size_t>(marked) - 1];
  std::vector<bool> reaches;
  if (certificate != nullptr && certificate->kind == VerdictKind::unreached)
    reaches = reaching(graph, marked);
  const std::set<std::pair<int, int>> red_links =
      certificate != nullptr ? cycle_links(*certificate) : std::set<std::pair<int, int>>{};

  std::string legend = report.funnels.empty()
                           ? "no funnel node"
                           : "funnel nodes (filled): " + node_list(report.funnels);
  if (const std::string findings = findings_legend(report.reading); !findings.empty())
    legend += "\n" + findings;
  if (certificate != nullptr)
    legend += "\n" + certificate_text(*certificate);
  // DOT breaks a label's lines at \n, which quoted() would escape.
  std::string label = quoted(legend);
  for (std::size_t at = label.find('\n'); at != std::string::npos; at = label.find('\n', at))
    label.replace(at, 1, "\\n");
  out << "  graph [label=" << label << "];\n";

  for (int node = 1; node <= graph.node_count; ++node) {
    std::vector<std::string> attributes;
    if (std::binary_search(report.funnels.begin(), report.funnels.end(), node))
      attributes.push_back(std::string("style=filled, fillcolor=\"") + funnel_fill + "\"");
    if (!reaches.empty() && !reaches[static_cast<std::size_t>(node)])
      attributes.push_back(std::string("color=\"") + grey + "\", fontcolor=\"" + grey + "\"");
    if (node == marked)
      attributes.emplace_back("penwidth=2.5");
    out << "  " << node;
    end_statement(out, attributes);
  }

  // Each distinct link once, with its count when it repeats.
  std::map<std::pair<int, int>, int> counts;
  for (int from = 1; from <= graph.node_count; ++from) {
    for (const int to : graph.successors[static_cast<std::size_t>(from)])
      ++counts[{from, to}];
  }
  for (const auto& [link, count] : counts) {
    std::vector<std::string> attributes;
    if (count > 1)
      attributes.push_back("label=\"x" + std::to_string(count) + "\"");
    if (red_links.contains(link))
      attributes.push_back(std::string("color=\"") + red + "\", penwidth=2");
    out << "  " << link.first << " -> " << link.second;
    end_statement(out, attributes);
  }
  out << "}\n";
}

} // namespace funnels::explain

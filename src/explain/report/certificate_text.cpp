// One node's certificate in words: every link it rests on, laid out so that
// a person can tick each off against the file.
#include "explain/report/certificate_text.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <vector>

namespace funnels::explain {

namespace {

// The distinct nodes that `from` links to, ascending, leaving out `left_out`
// (0 leaves out none).
std::vector<int> links_out(const Graph& graph, int from, int left_out) {
  // A copy, so that the erase leaves the report's graph alone. The list is neither sorted nor
  // freed of duplicates here: both must already hold in the graph. Nodes start at 1, so a
  // `left_out` of 0 matches nothing.
  std::vector<int> to = graph.successors[static_cast<std::size_t>(from)];
  to.erase(std::remove(to.begin(), to.end(), left_out), to.end());
  return to;
}

void write_funnel(std::ostream& out, const Graph& graph, const Verdict& verdict) {
  const std::string node = std::to_string(verdict.node);
  out << "Node " << node
      << " is a funnel node: every node reaches it, and without it the graph has no cycle.\n\n";
  // A graph of one node has no other node to lead to it.
  if (graph.node_count == 1) {
    out << "Every node reaches " << node << ": it is the graph's only node, and a node reaches"
        << " itself.\n";
  } else {
    out << "Every node reaches " << node
        << ": each line is a link from a node to the next node on its way to " << node
        << ", so following the lines from any node ends at " << node << ".\n";
    // The table is indexed by node number, so entry 0 is passed over. The funnel node's own entry
    // is 0, as its way ends there, and gets no line.
    for (std::size_t from = 1; from < verdict.next_toward.size(); ++from) {
      if (verdict.next_toward[from] != 0)
        out << "  " << from << " -> " << verdict.next_toward[from] << "\n";
    }
  }
  // Happens when the funnel node is the only node; the heading below would then introduce an empty
  // list.
  if (verdict.order_without.empty()) {
    out << "\nWithout " << node << " the graph has no node left, and so no cycle.\n";
    return;
  }
  out << "\nWithout " << node
      << " the graph has no cycle: here are the other nodes in an order in which every link"
         " between two of them leads further down. Each line gives a place, the node there and"
         " the nodes it links to other than "
      << node << ", each with its place, which is always larger.\n";
  // The inverse of the order: for node 2 with the order {3, 1}, place[3] is 1 and place[1] is 2.
  // The table has an entry for each node number and the unused 0; the funnel node keeps 0, as it
  // has no place.
  std::vector<std::size_t> place(verdict.next_toward.size(), 0);
  for (std::size_t i = 0; i < verdict.order_without.size(); ++i)
    place[static_cast<std::size_t>(verdict.order_without[i])] = i + 1;
  for (std::size_t i = 0; i < verdict.order_without.size(); ++i) {
    const int from = verdict.order_without[i];
    out << "  " << i + 1 << ". node " << from;
    const char* separator = " -> ";
    // Links to the funnel node are left out because it is not in the order. In the example above,
    // a link from 3 to 1 prints as "1. node 3 -> 1 (2)".
    for (const int to : links_out(graph, from, verdict.node)) {
      // The current node's place is i + 1, so this also rules out a link from a node to itself.
      // Strictly larger places are the whole proof that no cycle is left.
      assert(place[static_cast<std::size_t>(to)] > i + 1 && "a link that leads back in the order");
      out << separator << to << " (" << place[static_cast<std::size_t>(to)] << ")";
      separator = ", ";
    }
    out << "\n";
  }
}

void write_unreached(std::ostream& out, const Graph& graph, const Verdict& verdict) {
  const std::string node = std::to_string(verdict.node);
  const std::string from = std::to_string(verdict.unreached_from);
  out << "Node " << node << " is not a funnel node: node " << from << " has no path to it.\n\n";
  // A node reaches itself; when that is all, there is no list to speak of.
  if (verdict.reach.size() == 1)
    out << "Node " << from << " reaches no node but itself: it links to no other node, so no path"
        << " from " << from << " leads to node " << node << ".\n";
  else
    out << "Node " << from << " reaches the nodes " << node_list(verdict.reach)
        << " (itself among them) and no others: each line is one of them with every node it links"
           " to, and all of those are among them again, so no path from "
        << from << " leaves them for node " << node << ".\n";
  for (const int member : verdict.reach) {
    // Nothing is left out here, not even a link to the member itself: the proof is that no link
    // leaves the set, so the reader must see every one.
    const std::vector<int> to = links_out(graph, member, 0);
    out << "  " << member;
    if (to.empty())
      out << " (no link out)";
    else
      out << " -> " << node_list(to);
    out << "\n";
  }
}

void write_cycle(std::ostream& out, const Verdict& verdict) {
  out << "Node " << verdict.node << " is not a funnel node: the cycle " << cycle_text(verdict.cycle)
      << " avoids it.\n\n"
      << "Each line is one link of the cycle, a link of the file; node " << verdict.node
      << " is on none of them.\n";
  // Only neighbours in the list are printed, so the list has to end with the node it starts with:
  // {2, 5, 2} gives 2 -> 5 and 5 -> 2. Writing the test as i + 1 keeps an empty list from wrapping
  // the unsigned size below zero.
  for (std::size_t i = 0; i + 1 < verdict.cycle.size(); ++i)
    out << "  " << verdict.cycle[i] << " -> " << verdict.cycle[i + 1] << "\n";
}

} // namespace

void write_certificate(std::ostream& out, const Report& report, int node) {
  // Has to come first: a failed reading leaves no verdicts to index.
  if (report.reading.failure) {
    out << "No verdict on node " << node
        << ", since funnels does not search a graph it could not read.\n";
    return;
  }
  // The caller must keep `node` within 1 to N, as the index below relies on it.
  assert(node >= 1 && node <= report.graph.node_count && "a node outside the graph");
  // The verdicts stand in node order, so node 1 is at index 0.
  const Verdict& verdict = report.verdicts[static_cast<std::size_t>(node) - 1];
  switch (verdict.kind) {
  case VerdictKind::funnel:
    write_funnel(out, report.graph, verdict);
    break;
  case VerdictKind::unreached:
    write_unreached(out, report.graph, verdict);
    break;
  case VerdictKind::cycle:
    write_cycle(out, verdict);
    break;
  }
}

} // namespace funnels::explain

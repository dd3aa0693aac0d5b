// Why each node is or is not a funnel node, with a certificate that a reader
// can check by hand, link by link, in time linear in the graph: for a yes as
// well as for a no.
//
// The certificates are found by searches of their own, not by the walk of
// the funnel search: a breadth-first search against the links for the nodes
// that reach v, which also gives each node its next step toward v; an order
// of the other nodes in which every link goes forward, taken away node by
// node as nothing leads into it any more; a forward search for the nodes that
// a node reaches; and, when that order cannot be completed, breadth-first
// searches for a shortest cycle in the graph without v.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace funnels::explain {

// The graph of the stored links into nodes 1 to N, the one model that the
// certificates and the pictures read. Every table is indexed by node number,
// 1 to N; index 0 is unused. A link that the file gives more than once is
// one successor, with the number of times it is given beside it.
struct Graph {
  int node_count = 0;
  // successors[a]: the distinct nodes that a links to, ascending;
  // times[a][i]: how many times the file gives the link a -> successors[a][i].
  std::vector<std::vector<int>> successors;
  std::vector<std::vector<int>> times;
  // predecessors[b]: the distinct nodes that link to b, ascending.
  std::vector<std::vector<int>> predecessors;
  // The links as the file gives them, repeats counted, and the distinct ones.
  std::size_t links_as_written = 0;
  std::size_t distinct_links = 0;
};

// The graph of the links a -> b, as written, between nodes 1 to `node_count`.
Graph graph_of(int node_count, const std::vector<std::pair<int, int>>& links);

// The graph that the graph store holds: the links a -> b for every entry a
// of the incoming row of each node b from 1 to N.
Graph stored_graph();

enum class VerdictKind { funnel, unreached, cycle };

struct Verdict {
  int node;
  VerdictKind kind;
  // unreached: the smallest node with no path to `node`.
  int unreached_from = 0;
  // cycle: a -> b -> ... -> a, a shortest cycle that avoids `node`, its
  // first node given again at its end.
  std::vector<int> cycle = {};
  // funnel: for each node w from 1 to N, entry w is the next node on a path
  // from w to `node`, over a link out of w; 0 at the entry of `node` itself
  // and at the unused entry 0. Following them from any node ends at `node`.
  std::vector<int> next_toward = {};
  // funnel: the other N - 1 nodes in an order in which every link between
  // two of them leads forward, so that the graph without `node` has no cycle.
  std::vector<int> order_without = {};
  // unreached: the nodes that `unreached_from` reaches, itself among them,
  // ascending; `node` is not among them and no link leads out of them.
  std::vector<int> reach = {};
};

// The nodes that `source` has a path to, itself among them, ascending.
std::vector<int> reached_from(const Graph& graph, int source);

// The verdicts on nodes 1 to N, in order. Of the shortest cycles that avoid
// a node, the one through the smallest node is given, so that many nodes
// share one, and the cycle's length is the same however the nodes are
// numbered.
std::vector<Verdict> verdicts(const Graph& graph);

} // namespace funnels::explain

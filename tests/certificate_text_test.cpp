// Tests of one node's certificate in words: the whole text of each kind, and
// the option that asks for it.
#include "explain/report/certificate_text.h"

#include "graph_text.h"
#include "test_support.h"

#include <sstream>
#include <string>
#include <utility>

namespace funnels {
namespace {

using support::dos_lines;

// Checks the certificate text word for word, both as the library writes it and as the command-line
// option prints it. The fixture writes one small graph to in.be, and a helper reads that file
// afresh on each call and returns the text for one node. A test that needs another graph therefore
// overwrites in.be before it asks for a certificate. The last test runs the program itself and
// compares its output with the helper's, so the full texts are spelled out only in the tests
// before it.
class CertificateTextTest : public test::ScratchTest {
protected:
  // The second line, 7, counts the link lines that follow, and 4 5 is among them twice. The
  // expected texts show that link once, as in "4 -> 3, 5", so a repeat must not reach the
  // certificate.
  CertificateTextTest() {
    // 1 and 2 lead into the cycle 3 -> 4 -> 3, which 5 joins from 4.
    support::write_file("in.be",
                        dos_lines({"5", "7", "1 3", "2 3", "3 4", "4 3", "4 5", "5 3", "4 5"}));
  }

  static std::string certificate(int node) {
    std::ostringstream out;
    explain::write_certificate(out, explain::explain_file("in.be"), node);
    return out.str();
  }
};

TEST_F(CertificateTextTest, GivesEachKindLinkByLink) {
  // No node links to 1, so nodes 2 to 5 all lack a path to it; the text names the smallest, 2.
  EXPECT_EQ(certificate(1),
            "Node 1 is not a funnel node: node 2 has no path to it.\n\n"
            "Node 2 reaches the nodes 2-5 (itself among them) and no others: each line is one of"
            " them with every node it links to, and all of those are among them again, so no path"
            " from 2 leaves them for node 1.\n"
            "  2 -> 3\n"
            "  3 -> 4\n"
            "  4 -> 3, 5\n"
            "  5 -> 3\n");
  // The numbers in parentheses are places, not nodes. Node 5 links to 3 and so must come before
  // it, which gives the order 1, 2, 5, 3 and puts node 3 at place 4. Node 3 links only to 4, so
  // its line has no arrow.
  EXPECT_EQ(certificate(4),
            "Node 4 is a funnel node: every node reaches it, and without it the graph has no"
            " cycle.\n\n"
            "Every node reaches 4: each line is a link from a node to the next node on its way to"
            " 4, so following the lines from any node ends at 4.\n"
            "  1 -> 3\n"
            "  2 -> 3\n"
            "  3 -> 4\n"
            "  5 -> 3\n\n"
            "Without 4 the graph has no cycle: here are the other nodes in an order in which every"
            " link between two of them leads further down. Each line gives a place, the node"
            " there and the nodes it links to other than 4, each with its place, which is always"
            " larger.\n"
            "  1. node 1 -> 3 (4)\n"
            "  2. node 2 -> 3 (4)\n"
            "  3. node 5 -> 3 (4)\n"
            "  4. node 3\n");
  // The cycle 3 -> 4 -> 5 -> 3 passes through 5 and would prove nothing here.
  EXPECT_EQ(certificate(5), "Node 5 is not a funnel node: the cycle 3 -> 4 -> 3 avoids it.\n\n"
                            "Each line is one link of the cycle, a link of the file; node 5 is on"
                            " none of them.\n"
                            "  3 -> 4\n"
                            "  4 -> 3\n");
}

TEST_F(CertificateTextTest, ANodeAloneHasNoOrderToGive) {
  // The self-link is a cycle through node 1 itself, so it goes when the node does and leaves the
  // verdict a funnel.
  support::write_file("in.be", dos_lines({"1", "1", "1 1"}));
  EXPECT_EQ(certificate(1), "Node 1 is a funnel node: every node reaches it, and without it the"
                            " graph has no cycle.\n\n"
                            "Every node reaches 1: it is the graph's only node, and a node"
                            " reaches itself.\n\n"
                            "Without 1 the graph has no node left, and so no cycle.\n");
  // Without a link, the same: no line to follow is promised.
  support::write_file("in.be", dos_lines({"1", "0"}));
  EXPECT_EQ(certificate(1), "Node 1 is a funnel node: every node reaches it, and without it the"
                            " graph has no cycle.\n\n"
                            "Every node reaches 1: it is the graph's only node, and a node"
                            " reaches itself.\n\n"
                            "Without 1 the graph has no node left, and so no cycle.\n");
}

// A node that reaches no other has no list of nodes to give.
TEST_F(CertificateTextTest, ANodeThatReachesOnlyItselfSaysSo) {
  // The self-link of 2 is still listed, though the text says that 2 links to no other node.
  support::write_file("in.be", dos_lines({"2", "2", "1 2", "2 2"}));
  EXPECT_EQ(certificate(1), "Node 1 is not a funnel node: node 2 has no path to it.\n\n"
                            "Node 2 reaches no node but itself: it links to no other node, so no"
                            " path from 2 leads to node 1.\n"
                            "  2 -> 2\n");
}

TEST_F(CertificateTextTest, IsWhatTheOptionPrints) {
  if (!test::runs_processes)
    GTEST_SKIP() << test::skip_without_processes;
  const auto run = [this](std::vector<std::string> arguments) {
    return test::run_explain(dir_.path(), std::move(arguments));
  };
  const test::Outcome words = run({"--node", "5", "in.be"});
  EXPECT_EQ(words.status, 0);
  EXPECT_EQ(words.output, certificate(5));
  // Status 2 answers arguments that cannot be met: --json together with --node, and below it node
  // 6 of a graph with 5 nodes.
  EXPECT_EQ(run({"--json", "--node", "5", "in.be"}).status, 2);
  EXPECT_EQ(run({"--node", "6", "in.be"}).status, 2);

  // Node 2 is within N = 3, so the arguments are fine and the malformed x alone causes the
  // failure, with status 1 rather than 2.
  support::write_file("bad.be", dos_lines({"3", "1", "1 x"}));
  const test::Outcome failed = run({"--node", "2", "bad.be"});
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.output,
            "No verdict on node 2, since funnels does not search a graph it could not read.\n");
}

} // namespace
} // namespace funnels

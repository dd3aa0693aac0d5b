// A picture's arrows read back from its DOT and held against the file's
// links: each arrow's ends, its direction and its count.
#pragma once

#include "link.h"

#include <string>
#include <string_view>
#include <vector>

namespace funnels::support {

// What a picture claims that the links of a graph of `node_count` nodes do
// not bear out, a sentence each; none for a true picture. Every shape stands
// for the nodes its label names (a circle for the node it is named by), and
// every arrow, read in the direction it is drawn, for the distinct links
// from the nodes of its tail to those of its head: at least one, and as
// many as its label says, 1 where it has none. In a picture of every node
// (`whole`), each distinct link is one arrow between circles, and a label
// "xK" says how often the file gives it instead. In any other picture, five
// or more shapes of one node each with the same arrows in and out should
// have been one box. A loop, and only a loop, is drawn without a head.
std::vector<std::string> picture_untruths(std::string_view dot, int node_count,
                                          const std::vector<Link>& links, bool whole);

} // namespace funnels::support

// A link of a test graph, as the support code and the reference share it.
#pragma once

#include <utility>

namespace funnels::support {

// A link (a, b): from node a to node b.
using Link = std::pair<int, int>;

} // namespace funnels::support

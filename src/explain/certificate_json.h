// The certificates' own fields in a node's JSON object.
#pragma once

#include "explain/certificates.h"

#include <nlohmann/json.hpp>

namespace funnels::explain {

// Adds what checks the verdict beyond its kind: "next_toward" and
// "order_without" for a funnel node, "reach" for a node that some node does
// not reach. A cycle carries its whole certificate already.
void add_witness(nlohmann::ordered_json& object, const Verdict& verdict);

} // namespace funnels::explain

// The JSON fields that the report and the check of an answer share: places,
// notes and a node's verdict with its certificate.
#pragma once

#include "explain/reading/reading.h"
#include "explain/verdicts/certificates.h"
#include "explain/wording/places.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace funnels::explain {

// "line", "column" and "offset" of a place, null where there is none.
void add_place(nlohmann::ordered_json& object, const std::optional<Place>& place);

// The notes as a list of objects, each with its place and its message.
nlohmann::ordered_json notes_json(const std::vector<Note>& notes);

// The node's number, whether it is a funnel node, and its certificate.
nlohmann::ordered_json verdict_json(const Verdict& verdict);

} // namespace funnels::explain

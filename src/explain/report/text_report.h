// The report in words for people, and its messages in the form compilers
// use.
#pragma once

#include "explain/report/report.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace funnels::explain {

void write_text(std::ostream& out, const Report& report);

// The messages in the form compilers use, one a line:
// FILE:LINE:COLUMN: error|warning|note: ..., or FILE: ... without a place.
void write_diagnostics(std::ostream& out, const Report& report);

// One message in the form compilers use: FILE:LINE:COLUMN: SEVERITY: ...,
// or FILE: SEVERITY: ... without a place.
void write_diagnostic(std::ostream& out, std::string_view file, const std::optional<Place>& place,
                      const char* severity, const std::string& message);

// A line for a picture's legend: how many failures and warnings there are,
// and the first of them; empty when there is none.
std::string findings_legend(const Reading& reading);

} // namespace funnels::explain

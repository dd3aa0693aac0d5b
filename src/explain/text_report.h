// The report in words for people, and its messages in the form compilers
// use.
#pragma once

#include "explain/report.h"

#include <ostream>
#include <string>

namespace funnels::explain {

void write_text(std::ostream& out, const Report& report);

// The messages in the form compilers use, one a line:
// FILE:LINE:COLUMN: error|warning|note: ..., or FILE: ... without a place.
void write_diagnostics(std::ostream& out, const Report& report);

// A line for a picture's legend: how many failures and warnings there are,
// and the first of them; empty when there is none.
std::string findings_legend(const Reading& reading);

} // namespace funnels::explain

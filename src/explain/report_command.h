// funnels-explain's report command: its options, and the report each asks for.
#pragma once

namespace funnels::explain {

// Parses the options of a report (the checks' own are run_check_command's),
// writes the report they ask for to the standard output and its messages to
// the standard error, and gives the exit status: 0 when funnels reads the
// file without a failure, 1 when it writes no result because of the input,
// 2 on a usage error, 3 when the tool itself fails (it cannot write its
// report to a full disk, say); a reader that stops early changes none.
int run_report_command(int argc, char** argv);

} // namespace funnels::explain

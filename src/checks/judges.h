// The checkers that judging systems call as they call any checker: one per
// convention, each with the verdict of --check told in the form that system
// reads. Each takes the arguments after the program's name.
//
// A judge failure is a fault of the judging set-up rather than of the team:
// the input cannot be read, or ANSWER, the jury's answer, does not hold the
// nodes funnels writes for INPUT. The team's output is right when it holds
// the funnel nodes in ascending order, whatever its blanks and line ends,
// unless `exact` (or --exact) asks for the bytes funnels writes.
#pragma once

#include "checks/check_command.h"

#include <string>
#include <vector>

namespace funnels::explain {

// funnels-check-testlib [--testset S] [--group G] [--exact] INPUT OUTPUT
// ANSWER [REPORT [-appes]]: exit 0 right, 1 wrong, 2 the right nodes
// written otherwise with --exact, or an OUTPUT that cannot be opened (a
// presentation error), 3 a judge failure; the verdict word and the message
// on standard error, or REPORT holding the message alone, or testlib's XML
// result with -appes. Without files: standard input checked as clean test
// data (--strict), exit 0 or 3, as a validator, whatever else it is given.
int testlib_checker(const std::vector<std::string>& arguments, const Console& console);

// funnels-check-cms INPUT ANSWER OUTPUT [batch|outputonly]: the outcome 1.0
// or 0.0 on standard output, the contestant's line and the jury's lines on
// standard error; a judge failure exits 1.
int cms_checker(const std::vector<std::string>& arguments, const Console& console);

// funnels-check-kattis INPUT ANSWER FEEDBACK_DIR [FLAG...] < OUTPUT: exit 42
// right, 43 wrong, the check in words in FEEDBACK_DIR/judgemessage.txt; a
// judge failure exits 1 and says why in judgeerror.txt. Otherwise, with the
// input validator's flags or none: standard input checked as clean test
// data, exit 42 or 43.
int kattis_checker(const std::vector<std::string>& arguments, const Console& console);

} // namespace funnels::explain

// A result file that another program wrote, checked against what funnels
// writes for the same input: whether it lists the funnel nodes, and where
// and why it departs, each listed or left-out node with its certificate.
#pragma once

#include "checks/answer_text.h"
#include "explain/reading/reading.h"
#include "explain/report/report.h"
#include "explain/wording/places.h"

#include <ostream>
#include <string>
#include <vector>

namespace funnels::explain {

// right: the bytes funnels writes. right_otherwise: the same nodes in
// ascending order, with other blanks or line ends. wrong: other nodes, or
// no answer where funnels writes one, or one where it writes none.
enum class AnswerVerdict { right, right_otherwise, wrong };

// One place where the answer departs from the result funnels writes.
struct Departure {
  std::string kind;
  // A departure in blanks or line ends alone, which leaves the nodes right.
  bool layout = false;
  Place place;
  std::string message;
  // Places in the answer that tell the cause: where a repeated node stood
  // first, say.
  std::vector<Note> notes = {};
  // The node whose verdict the departure rests on, and whose certificate
  // goes with it; 0 for none.
  int node = 0;
};

struct AnswerCheck {
  // The answer file as named, and its text as read.
  std::string name;
  AnswerText text;
  // How its layout is read, and whether other blanks or line ends count as
  // wrong.
  LayoutRule rule;
  AnswerVerdict verdict = AnswerVerdict::wrong;
  // In the order of their places in the answer.
  std::vector<Departure> departures;
};

// Checks the answer against the result funnels computes for the report's
// input: none after a failed reading, when only an answer without a token is
// right. The text is read under the same rule.
AnswerCheck check_answer(const Report& report, std::string name, AnswerText text,
                         const LayoutRule& rule);

// Whether every departure is in blanks or line ends alone, which leaves
// the nodes right; so too when there is none.
bool departs_in_layout_alone(const AnswerCheck& check);

// Whether the check counts the answer right: written otherwise, too, unless
// the bytes were asked for.
bool is_right(const AnswerCheck& check);

// The check in words: the verdict, then each departure at its place, with
// the certificate of the node it names as --node gives it; within
// `most_bytes`, the departures that do not fit told by their count.
void write_check_text(std::ostream& out, const Report& report, const AnswerCheck& check,
                      std::size_t most_bytes = std::string::npos);

// The check as one JSON object, every certificate whole.
void write_check_json(std::ostream& out, const Report& report, const AnswerCheck& check);

// The departures in the form compilers use: ANSWER:LINE:COLUMN: error: ...,
// or warning: for a layout departure of an answer counted right.
void write_check_diagnostics(std::ostream& out, const AnswerCheck& check);

// The verdict in words: "right: the bytes funnels writes", "wrong".
std::string verdict_text(const AnswerCheck& check);

// The first departure in one line, for a judging system's short message:
// "OUTPUT:1:3: error: node 5 is listed, ... (and 1 more departure)", "and at
// least" when the reading stopped early; empty when there is none.
std::string check_summary(const AnswerCheck& check);

} // namespace funnels::explain

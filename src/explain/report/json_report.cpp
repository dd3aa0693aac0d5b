// The explanation as one JSON object, for scripts and checks.
#include "explain/report/json_report.h"
#include "explain/report/certificate_json.h"
#include "explain/report/json_fields.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace funnels::explain {

using json = nlohmann::ordered_json;

void add_place(json& object, const std::optional<Place>& place) {
  object["line"] = place ? json(place->line) : json(nullptr);
  object["column"] = place ? json(place->column) : json(nullptr);
  object["offset"] = place ? json(place->offset) : json(nullptr);
}

json notes_json(const std::vector<Note>& notes) {
  json entries = json::array();
  for (const Note& note : notes) {
    json entry;
    add_place(entry, note.place);
    entry["message"] = note.message;
    entries.push_back(std::move(entry));
  }
  return entries;
}

json verdict_json(const Verdict& verdict) {
  json object = {{"node", verdict.node}, {"funnel", verdict.kind == VerdictKind::funnel}};
  add_witness(object, verdict);
  return object;
}

namespace {

template <typename T> json or_null(const std::optional<T>& value) {
  return value ? json(*value) : json(nullptr);
}

json fix_json(const std::optional<Fix>& fix) {
  if (!fix)
    return nullptr;
  json edits = json::array();
  std::transform(
      fix->edits.begin(), fix->edits.end(), std::back_inserter(edits), [](const Edit& edit) {
        return json{
            {"offset", edit.offset}, {"length", edit.length}, {"replacement", edit.replacement}};
      });
  json commands = json::array();
  std::transform(fix->commands.begin(), fix->commands.end(), std::back_inserter(commands),
                 [](const Command& command) {
                   return json{{"shell", command.shell == Shell::posix ? "sh" : "powershell"},
                               {"line", command.line}};
                 });
  return {{"words", fix->words}, {"edits", std::move(edits)}, {"commands", std::move(commands)}};
}

json finding_json(const Finding& finding) {
  json object = {
      {"kind", info(finding.kind).name}, {"file", finding.file}, {"message", finding.message}};
  add_place(object, finding.place);
  object["notes"] = notes_json(finding.notes);
  object["fix"] = fix_json(finding.fix);
  object["decide"] = or_null(finding.decide);
  return object;
}

const char* why_name(Why why) {
  switch (why) {
  case Why::rest_of_line:
    return "rest_of_line";
  case Why::after_ctrl_z:
    return "after_ctrl_z";
  case Why::after_links:
    return "after_links";
  case Why::after_failure:
    return "after_failure";
  }
  return "";
}

// How many warnings of each kind there are, told or not, in the order of
// the first of each kind.
json warning_counts(const Reading& reading) {
  json object = json::object();
  for (const Finding& warning : reading.warnings) {
    const char* name = info(warning.kind).name;
    if (!object.contains(name))
      object[name] = reading.untold[static_cast<std::size_t>(warning.kind)];
    object[name] = object[name].get<std::size_t>() + 1;
  }
  return object;
}

// The report is written as nlohmann's dump(2) writes it, byte for byte, but
// the two lists that grow with the file, every stretch read past and every
// token taken, are written straight to the stream an element at a time:
// built as a tree of objects first, the 80,000 tokens of a dense file cost
// more than half the time of the whole report, in allocations for their
// members and in the tree's destruction.

// The indent of each level, and how much of a list is gathered before it
// is written: writes of a few bytes each would cost a stream call apiece.
constexpr std::size_t indent_step = 2;
constexpr std::size_t gathered_bytes = std::size_t{64} << 10;

std::string indent_of(std::size_t depth) { return std::string(depth * indent_step, ' '); }

// A name that dump() writes as it is: printable ASCII other than the quote
// and the backslash. The keys and the names of the lists written here are
// the program's own.
[[maybe_unused]] bool plain_name(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char ch) {
    const auto byte = static_cast<unsigned char>(ch);
    return byte >= 0x20 && byte < 0x7f && ch != '"' && ch != '\\';
  });
}

void append_name(std::string& out, std::string_view name) {
  assert(plain_name(name) && "a name the JSON writes as it is needs an escape");
  out += '"';
  out += name;
  out += '"';
}

template <typename Integer> void append_number(std::string& out, Integer value) {
  // The digits that digits10 leaves out, and a sign.
  std::array<char, std::numeric_limits<Integer>::digits10 + 2> digits{};
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  assert(error == std::errc{} && "an integer has more digits than its type holds");
  out.append(digits.data(), end);
}

// What dump(2) writes before each member's value of one kind of object at
// `depth`, its members in the order given, and after the last: made once
// for a list of such objects, so that each element of the list costs an
// append for a member's head, not one for every bracket, indent and quote
// (a dense file has 80,000 tokens of seven members each).
class FlatShape {
public:
  FlatShape(std::initializer_list<std::string_view> keys, std::size_t depth) : depth_(depth) {
    const std::string inner = indent_of(depth + 1);
    for (const std::string_view each : keys) {
      std::string made = (heads_.empty() ? "{\n" : ",\n") + inner;
      append_name(made, each);
      made += ": ";
      keys_.push_back(each);
      heads_.push_back(std::move(made));
    }
    end_ = "\n" + indent_of(depth) + "}";
  }
  std::size_t depth() const { return depth_; }
  std::size_t size() const { return keys_.size(); }
  std::string_view key(std::size_t index) const { return keys_[index]; }
  const std::string& head(std::size_t index) const { return heads_[index]; }
  const std::string& end() const { return end_; }

private:
  std::size_t depth_;
  std::vector<std::string_view> keys_;
  std::vector<std::string> heads_;
  std::string end_;
};

// One object of numbers and names of a shape, its members appended one at
// a time, in the shape's order, as dump(2) writes them; a member may be
// left out only after the last one written.
class FlatObject {
public:
  FlatObject(std::string& out, const FlatShape& shape, [[maybe_unused]] std::size_t depth)
      : out_(out), shape_(shape) {
    assert(shape.depth() == depth && "an object written at a depth its shape was not made for");
  }
  template <typename Number> FlatObject& number(std::string_view key, Number value) {
    member(key);
    append_number(out_, value);
    return *this;
  }
  FlatObject& name(std::string_view key, std::string_view value) {
    member(key);
    append_name(out_, value);
    return *this;
  }
  void close() {
    if (written_ == 0)
      out_ += "{}";
    else
      out_ += shape_.end();
  }

private:
  void member([[maybe_unused]] std::string_view key) {
    assert(written_ < shape_.size() && shape_.key(written_) == key &&
           "a member written out of its shape's order");
    out_ += shape_.head(written_++);
  }
  std::string& out_;
  const FlatShape& shape_;
  std::size_t written_ = 0;
};

// A list written as dump(2) writes it at `depth`, each element appended by
// `append(text, element, depth of the element)`; written to `out` a part at
// a time.
template <typename Items, typename Append>
void write_list(std::ostream& out, std::size_t depth, const Items& items, const Append& append) {
  if (items.empty()) {
    out << "[]";
    return;
  }
  const std::string inner = indent_of(depth + 1);
  std::string text = "[\n";
  bool first = true;
  for (const auto& item : items) {
    if (!first)
      text += ",\n";
    first = false;
    text += inner;
    append(text, item, depth + 1);
    if (text.size() >= gathered_bytes) {
      out << text;
      text.clear();
    }
  }
  out << text << "\n" << indent_of(depth) << ']';
}

// A value of the tree written at `depth`: its dump, each line after the
// first indented to the depth. A dump breaks lines only between members and
// elements, since a string's line ends are escaped, so this is the whole
// report's dump of it.
void write_value(std::ostream& out, const json& value, std::size_t depth) {
  const std::string text =
      value.dump(static_cast<int>(indent_step), ' ', false, json::error_handler_t::replace);
  const std::string indent = indent_of(depth);
  const std::string_view rest(text);
  std::size_t from = 0;
  for (std::size_t end = 0; (end = rest.find('\n', from)) != std::string_view::npos; from = end + 1)
    out << rest.substr(from, end + 1 - from) << indent;
  out << rest.substr(from);
}

// Every stretch the reader reads past, with its place.
void write_skipped(std::ostream& out, const Reading& reading, std::size_t depth) {
  const FlatShape shape({"offset", "length", "line", "column", "why", "after"}, depth + 1);
  write_list(out, depth, reading.trace.skipped,
             [&reading, &shape](std::string& text, const Skipped& each, std::size_t at) {
               const Place place = reading.lines.place_of(each.from);
               FlatObject object(text, shape, at);
               object.number("offset", each.from)
                   .number("length", each.to - each.from)
                   .number("line", place.line)
                   .number("column", place.column)
                   .name("why", why_name(each.why));
               if (each.why == Why::rest_of_line)
                 object.name("after", step_name(each.step));
               object.close();
             });
}

const char* member_name(Member member) {
  switch (member) {
  case Member::value:
    return "value";
  case Member::from:
    return "from";
  case Member::to:
    return "to";
  }
  return "";
}

// Every token the reader takes, with its place and what it takes it as.
void write_taken(std::ostream& out, const Reading& reading, std::size_t depth) {
  const FlatShape shape({"offset", "length", "line", "column", "step", "member", "value"},
                        depth + 1);
  write_list(out, depth, reading.trace.taken,
             [&reading, &shape](std::string& text, const Taken& each, std::size_t at) {
               const Place place = reading.lines.place_of(each.token.start);
               FlatObject(text, shape, at)
                   .number("offset", each.token.start)
                   .number("length", each.token.length)
                   .number("line", place.line)
                   .number("column", place.column)
                   .name("step", step_name(each.step))
                   .name("member", member_name(each.member))
                   .number("value", each.value)
                   .close();
             });
}

json result_file_json(const std::optional<ResultFile>& file) {
  if (!file)
    return nullptr;
  return {
      {"name", file->name},
      {"writable", file->state.writable},
      {"holds", or_null(file->state.bytes)},
      {"size", file->state.regular ? json(file->state.size) : json(nullptr)},
      {"current", file->current},
  };
}

} // namespace

void write_json(std::ostream& out, const Report& report) {
  const Reading& reading = report.reading;
  json warnings = json::array();
  std::transform(reading.warnings.begin(), reading.warnings.end(), std::back_inserter(warnings),
                 finding_json);
  json nodes = json::array();
  std::transform(report.verdicts.begin(), report.verdicts.end(), std::back_inserter(nodes),
                 verdict_json);
  // The members in their order, each a value of the tree or a list written
  // as it is made. A file name, or the bytes a result file holds, need not
  // be UTF-8: each byte that is not part of a valid UTF-8 sequence comes
  // out as U+FFFD.
  using Written = std::function<void(std::ostream&, const Reading&, std::size_t)>;
  const std::vector<std::pair<std::string_view, std::variant<json, Written>>> members = {
      {"file", reading.name},
      {"node_count", or_null(reading.trace.node_count)},
      {"pair_count", or_null(reading.trace.pair_count)},
      {"links_stored", reading.links_stored},
      {"failure", reading.failure ? finding_json(*reading.failure) : json(nullptr)},
      {"warnings", std::move(warnings)},
      {"warning_counts", warning_counts(reading)},
      {"skipped", write_skipped},
      {"taken", write_taken},
      {"result_file", result_file_json(report.result_file)},
      {"result", or_null(report.reading.result)},
      {"funnels", report.reading.funnels},
      {"nodes", std::move(nodes)},
  };
  constexpr std::size_t depth = 1;
  const std::string indent = indent_of(depth);
  const char* separator = "{\n";
  for (const auto& [key, value] : members) {
    std::string head = separator + indent;
    append_name(head, key);
    out << head << ": ";
    if (const json* tree = std::get_if<json>(&value))
      write_value(out, *tree, depth);
    else
      std::get<Written>(value)(out, reading, depth);
    separator = ",\n";
  }
  out << "\n}\n";
}

} // namespace funnels::explain

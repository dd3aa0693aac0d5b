// The reading of one input file as the program does it.
#include "explain/reading.h"

#include "driver/graph_store.h"
#include "files/host.h"
#include "files/text_file.h"
#include "graph_io/read_graph.h"
#include "graph_io/write_result.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace funnels::explain {

namespace {

// Notes where each step of the reading began and what it read. It is the
// watcher of the program's own reading sequence, so what it notes is what
// the program did.
struct Recorder {
  bool any_step = false;
  bool opened = false;
  ReadStep step = ReadStep::node_count;
  std::uint64_t node_count_at = 0;
  std::uint64_t pair_count_at = 0;
  std::vector<std::uint64_t> pairs_at;
  std::int32_t pair_count = 0;
  std::int32_t first = 0;
  std::int32_t second = 0;
  std::uint64_t stop = 0;
  // Links into nodes above N: how many, and the index of the first.
  int above_n = 0;
  std::size_t first_above_n = 0;

  void before(ReadStep now, std::uint64_t offset) {
    if (!any_step) {
      any_step = true;
      opened = io_status == status::ok;
    }
    step = now;
    if (now == ReadStep::node_count)
      node_count_at = offset;
    else if (now == ReadStep::pair_count)
      pair_count_at = offset;
    else
      pairs_at.push_back(offset);
  }

  void after(ReadStep now, std::int32_t a, std::int32_t b) {
    first = a;
    second = b;
    if (now == ReadStep::pair_count)
      pair_count = a;
    if (now != ReadStep::pair || io_status != status::ok)
      return;
    const bool stored_above_n =
        a >= 1 && a <= graph_store.node_count && b > graph_store.node_count && b <= max_nodes;
    if (!stored_above_n)
      return;
    if (above_n == 0)
      first_above_n = pairs_at.size() - 1;
    ++above_n;
  }

  void finished(const TextFile& file) { stop = read_offset(file); }
};

// The bytes of the file, read apart from the reader, to show places and
// tokens. Empty when it cannot be read; the reader then says why.
std::string file_bytes(const std::string& path) {
  std::string text;
  const host::Result opened = host::open_for_reading(path.c_str());
  if (opened.error != 0)
    return text;
  const auto handle = static_cast<int>(opened.value);
  std::array<std::uint8_t, 4096> chunk{};
  for (host::Result got{}; (got = host::read_bytes(handle, chunk.data(), chunk.size())).value > 0;)
    text.append(reinterpret_cast<const char*>(chunk.data()), got.value);
  host::release(handle);
  return text;
}

class Explainer {
public:
  Explainer(Reading& reading, const Recorder& recorder)
      : reading_(reading), text_(reading.text), recorder_(recorder) {}

  void explain_failure();
  void add_warnings();

private:
  Finding at(std::string kind, std::uint64_t offset, std::string message) const {
    return {std::move(kind), place_of(text_, offset), std::move(message)};
  }
  std::string token_text(const Token& token) const {
    return "\"" + escaped(std::string_view(text_).substr(token.start, token.length)) + "\"";
  }
  // The tokens of the pair whose line starts at `offset`: a, then b.
  std::pair<std::optional<Token>, std::optional<Token>> pair_tokens(std::uint64_t offset) const {
    const std::optional<Token> from = token_at(text_, offset);
    return {from, from ? token_at(text_, from->end()) : std::nullopt};
  }
  Finding beyond_limits();
  void warn(Finding finding) { reading_.warnings.push_back(std::move(finding)); }
  void warn_lf_line_ends();
  void warn_cut_token();

  Reading& reading_;
  const std::string& text_;
  const Recorder& recorder_;
};

std::string host_message(int error) {
  if (error == 0)
    return "the host reported a failure without a reason";
  return std::strerror(error);
}

void Explainer::explain_failure() {
  const FirstFailure failure = first_failure;
  if (failure.code == status::ok)
    return;
  if (!recorder_.opened) {
    reading_.failure = Finding{"cannot_open", std::nullopt,
                               "cannot open the file: " + host_message(failure.host_error)};
    return;
  }
  if (failure.code == status::malformed_number) {
    const std::optional<Token> token = token_at(text_, failure.offset);
    const std::string shown = token ? token_text(*token) : "\"\"";
    std::string message = "malformed number " + shown +
                          ": a number is an optional sign, then decimal digits, or $ and "
                          "hexadecimal digits, within 32 bits";
    reading_.failure = at("malformed_number", failure.offset, std::move(message));
    return;
  }
  if (failure.code == status_beyond_limits) {
    reading_.failure = beyond_limits();
    return;
  }
  std::string message = "cannot read the file: " + host_message(failure.host_error);
  if (failure.offset == no_offset) {
    reading_.failure = Finding{"read_error", std::nullopt, std::move(message)};
    return;
  }
  reading_.failure = at("read_error", failure.offset, std::move(message));
}

Finding Explainer::beyond_limits() {
  const std::int32_t value = recorder_.first;
  if (recorder_.step == ReadStep::node_count) {
    const std::optional<Token> token = token_at(text_, recorder_.node_count_at);
    return at("beyond_limits", token ? token->start : recorder_.node_count_at,
              "N = " + std::to_string(value) + " is beyond the limits: N must lie from 0 to " +
                  std::to_string(max_nodes));
  }
  if (recorder_.step == ReadStep::pair_count) {
    const std::optional<Token> token = token_at(text_, recorder_.pair_count_at);
    return at("beyond_limits", token ? token->start : recorder_.pair_count_at,
              "M = " + std::to_string(value) + " is beyond the limits: M must lie from 0 to " +
                  std::to_string(max_pairs));
  }
  const std::size_t index = recorder_.pairs_at.size();
  const std::string which = "link " + std::to_string(index);
  const auto [from, to] = pair_tokens(recorder_.pairs_at.back());
  if (!to) {
    return at("too_few_links", recorder_.stop,
              "the text ends after " + std::to_string(index - 1) +
                  (index == 2 ? " link" : " links") +
                  ", fewer than the M = " + std::to_string(reading_.pair_count) + " announced");
  }
  const int n = graph_store.node_count;
  if (recorder_.first < 1 || recorder_.first > n) {
    return at(
        "beyond_limits", from->start,
        which + " starts at node " + std::to_string(recorder_.first) +
            ", beyond the limits: a link starts at a node from 1 to N = " + std::to_string(n));
  }
  if (recorder_.second < 1 || recorder_.second > max_nodes) {
    return at("beyond_limits", to->start,
              which + " leads to node " + std::to_string(recorder_.second) +
                  ", beyond the limits: a link leads to a node from 1 to " +
                  std::to_string(max_nodes));
  }
  return at("beyond_limits", to->start,
            which + " is one link too many into node " + std::to_string(recorder_.second) +
                ": at most " + std::to_string(max_incoming) + " links lead into one node");
}

void Explainer::warn_lf_line_ends() {
  for (std::size_t i = 0; i < text_.size() && i < recorder_.stop; ++i) {
    if (text_[i] != '\n' || (i > 0 && text_[i - 1] == '\r'))
      continue;
    if (text_.find('\r') == std::string::npos) {
      warn(at("lf_line_ends", i,
              "the lines end with LF alone: funnels ends a line only at CR, so it reads all after "
              "N as the rest of line 1 and finds no links; convert the file to CR LF line ends, "
              "for instance with sed 's/$/\\r/'"));
      return;
    }
    warn(at("lf_line_ends", i,
            "this line ends with LF alone: funnels ends a line only at CR, so it reads this line "
            "and the next as one"));
    return;
  }
}

void Explainer::warn_cut_token() {
  std::vector<std::uint64_t> starts = {recorder_.node_count_at, recorder_.pair_count_at};
  for (const std::uint64_t pair : recorder_.pairs_at) {
    starts.push_back(pair);
    if (const std::optional<Token> from = pair_tokens(pair).first)
      starts.push_back(from->end());
  }
  for (const std::uint64_t start : starts) {
    const std::optional<Token> token = token_at(text_, start);
    if (!token || token->length < max_token || token->end() >= text_.size() ||
        static_cast<unsigned char>(text_[token->end()]) <= ' ')
      continue;
    warn(at("token_cut", token->start,
            "this token is longer than " + std::to_string(max_token) +
                " bytes: funnels reads its first " + std::to_string(max_token) +
                " as one number and the rest as the next"));
    return;
  }
}

void Explainer::add_warnings() {
  if (text_.rfind("\xEF\xBB\xBF", 0) == 0)
    warn(at("byte_order_mark", 0,
            "the file starts with a UTF-8 byte-order mark, which funnels reads as part of N; save "
            "the file without it"));
  warn_lf_line_ends();
  const std::size_t ctrl_z = text_.find('\x1A');
  if (ctrl_z != std::string::npos && ctrl_z <= recorder_.stop &&
      text_.find_first_not_of(std::string_view(" \t\r\n\x1A", 5), ctrl_z) != std::string::npos)
    warn(at("text_after_ctrl_z", ctrl_z,
            "a Ctrl-Z ends the text here: funnels reads nothing after it"));
  if (!reading_.failure) {
    if (const std::optional<Token> after = token_at(text_, recorder_.stop))
      warn(at("text_after_links", after->start,
              "text after the last of the M = " + std::to_string(reading_.pair_count) +
                  " links: funnels does not read it"));
  }
  if (recorder_.above_n > 0) {
    const std::uint64_t pair = recorder_.pairs_at[recorder_.first_above_n];
    const std::optional<Token> to = pair_tokens(pair).second;
    warn(at("link_above_n", to ? to->start : pair,
            std::to_string(recorder_.above_n) +
                (recorder_.above_n == 1 ? " link leads" : " links lead") +
                " into a node above N = " + std::to_string(reading_.node_count) +
                ", this one the first: funnels stores them, and they play no part"));
  }
  warn_cut_token();
  if (reading_.failure)
    return;
  if (text_.empty()) {
    warn({"no_links", std::nullopt, "the file is empty: funnels reads N = 0 and writes 0"});
  } else if (!token_at(text_, recorder_.pair_count_at)) {
    warn(at("no_links", recorder_.pair_count_at,
            "the text ends after N: M reads as 0, so there are no links"));
  }
}

int links_stored() {
  int total = 0;
  for (int node = 1; node <= max_nodes; ++node)
    total += graph_store.incoming_count[slot(static_cast<std::uint16_t>(node))];
  return total;
}

// The file's directory and its name there: the program's file layer keeps
// at most max_file_name characters of a name, so the reader opens the file
// from its own directory.
std::pair<std::string, std::string> split_path(const std::string& path) {
  // std::filesystem knows the host's separators and, on Windows, drive
  // letters: "C:TRAVIK.BE" is read in drive C's working directory.
  const std::filesystem::path whole(path);
  const std::string directory = whole.parent_path().string();
  return {directory.empty() ? "." : directory, whole.filename().string()};
}

// Runs the reader in the file's directory and comes back.
void read_in_directory(const std::string& path, Recorder& recorder) {
  const auto [directory, name] = split_path(path);
  if (name.empty() || name.size() > max_file_name)
    throw std::invalid_argument(path + ": the file name must have 1 to " +
                                std::to_string(max_file_name) + " characters");
  const host::Result here = host::enter_directory(directory.c_str());
  if (here.error != 0)
    throw std::invalid_argument(directory + ": " + std::strerror(here.error));
  read_input_from(name.c_str(), recorder);
  if (host::return_to_directory(here.value).error != 0)
    throw std::runtime_error("cannot return to the working directory");
}

} // namespace

Reading read_file(const std::string& path) {
  clear_graph_store();
  clear_status();
  Reading reading;
  reading.name = path;
  reading.text = file_bytes(path);
  Recorder recorder;
  read_in_directory(path, recorder);
  reading.node_count = graph_store.node_count;
  reading.pair_count = recorder.pair_count;
  reading.links_stored = links_stored();
  Explainer explainer(reading, recorder);
  explainer.explain_failure();
  explainer.add_warnings();
  // In the order of the text; those about no byte of it last.
  std::stable_sort(reading.warnings.begin(), reading.warnings.end(),
                   [](const Finding& a, const Finding& b) {
                     const std::uint64_t a_at = a.place ? a.place->offset : no_offset;
                     const std::uint64_t b_at = b.place ? b.place->offset : no_offset;
                     return a_at < b_at;
                   });
  return reading;
}

void check_result_file(Reading& reading) {
  const char* const name = result_file_name;
  const host::FileKind kind = host::kind_of(name);
  if (kind == host::FileKind::directory) {
    reading.warnings.push_back({"result_not_writable", std::nullopt,
                                "TRAVIK.KI here is a directory: funnels cannot write its result, "
                                "and ends with status 0 all the same"});
    return;
  }
  const bool exists = kind != host::FileKind::missing;
  if (host::may_write(exists ? name : "."))
    return;
  reading.warnings.push_back(
      {"result_not_writable", std::nullopt,
       exists ? "TRAVIK.KI here is not writable: funnels leaves it as an earlier run wrote it"
              : "this directory is not writable: funnels cannot create TRAVIK.KI here"});
}

} // namespace funnels::explain

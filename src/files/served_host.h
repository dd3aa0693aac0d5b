// The host that the explain tool's copy of the program's file layer calls:
// it serves one input from bytes in memory and catches what is written to
// one output, so that the program's own reader and writer run on the bytes
// the tool holds, and write nowhere; every other name it passes on to the
// system's host. The programs themselves never link it.
#pragma once

#include "files/host.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace funnels::served_host {

using system_host::Result;

// The calls of the file layer, as the system's host makes them, but for the
// files it serves.
#include "files/file_calls.inc"

// While it lives, opening `input` for reading reads `bytes`, which must
// outlive it, and opening `output` for writing writes into memory; one at a
// time.
class Serving {
public:
  Serving(std::string_view input, std::string_view bytes, std::string_view output);
  ~Serving();
  Serving(const Serving&) = delete;
  Serving& operator=(const Serving&) = delete;

  // The bytes written to `output`, or none when it was not opened.
  std::optional<std::string> written() const;

  // What is served, and what was written; the host's calls reach it while
  // the serving lives.
  struct Files;

private:
  std::unique_ptr<Files> files_;
};

} // namespace funnels::served_host

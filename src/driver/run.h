// The program's main sequence.
#pragma once

namespace funnels {

// Puts the file status at zero and takes over the signals that would
// otherwise end the run in the middle of a file operation. The graph store
// needs nothing: a process starts with it empty.
void start_up();

// Runs the whole job: start-up, read the input, search, write the result.
// Ends the process with status 0, or 255 after an interrupt from the keyboard.
[[noreturn]] void run();

} // namespace funnels

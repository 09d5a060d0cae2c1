// The two ways a run ends early. Both unwind to the program's top level,
// which finishes what must be finished and exits with the status.
#pragma once

#include <string>

namespace ansireel {

// A failed file operation: the run-time error report. `status` is the
// error number, `report` the one line for standard error.
struct ProgramEnd {
  int status = 0;
  std::string report;
};

// The input has ended: end of script (3), a closed terminal or SIGHUP (129),
// SIGTERM (143), SIGINT (130).
struct InputEnded {
  int status = 3;
};

inline constexpr int kStatusEndOfScript = 3;
inline constexpr int kStatusHangUp = 129;
inline constexpr int kStatusInterrupt = 130;
inline constexpr int kStatusTerminate = 143;

}  // namespace ansireel

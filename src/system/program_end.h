// The two ways a run ends early. Both unwind to the program's top level,
// which finishes what must be finished and exits with the status.
#pragma once

#include <exception>
#include <string>

namespace ansireel {

// A failed file operation: the run-time error report. `status` is the
// error number, `report` the one line for standard error.
struct ProgramEnd {
  int status = 0;
  std::string report;
};

// A file error's report, "ansireel: WHAT (I/O error N)", ending the run
// with the error number N as its status.
ProgramEnd IoErrorEnd(const std::string& what, int error);
// The same for an operation on a file: "ansireel: cannot read NAME: No such
// file or directory (I/O error 2)".
ProgramEnd FileErrorEnd(const std::string& operation, const std::string& name, int error);

// The input has ended: end of script (3), a closed terminal or SIGHUP (129),
// SIGTERM (143), SIGINT (130).
struct InputEnded {
  int status = 3;
};

inline constexpr int kStatusEndOfScript = 3;
inline constexpr int kStatusOutOfMemory = 12;    // ENOMEM
inline constexpr int kStatusInternalError = 70;  // EX_SOFTWARE
inline constexpr int kStatusHangUp = 129;
inline constexpr int kStatusInterrupt = 130;
inline constexpr int kStatusTerminate = 143;

// Any other exception that ends a run (out of memory, a library error), as
// the one line for standard error and a status: out of memory gives 12, a
// system error its error number, anything else 70.
ProgramEnd UnexpectedEnd(std::exception_ptr error);

// Runs `run` (returning its status and report as a ProgramEnd does) and
// turns any exception that escapes it into the same.
template <typename Run>
ProgramEnd Guarded(Run&& run) noexcept {
  try {
    return run();
  } catch (const ProgramEnd& end) {
    return end;
  } catch (...) {
    return UnexpectedEnd(std::current_exception());
  }
}

// The same for a whole run whose outcome has a status and a report.
template <typename Outcome, typename Run>
Outcome GuardedRun(Run&& run) noexcept {
  Outcome outcome;
  const ProgramEnd end = Guarded([&] {
    outcome = run();
    return ProgramEnd{outcome.status, outcome.report};
  });
  outcome.status = end.status;
  outcome.report = end.report;
  return outcome;
}

}  // namespace ansireel

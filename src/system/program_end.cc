/*
 * Builds the status and report a run ends with, from an error number or a captured exception.
 * FileErrorEnd goes through IoErrorEnd, so both share one format; UnexpectedEnd rethrows the
 * exception to sort it by type, with the specific handlers ahead of std::exception.
 */
#include "system/program_end.h"

#include <cstring>
#include <new>
#include <system_error>

#include "system/printable_text.h"

namespace ansireel {

ProgramEnd IoErrorEnd(const std::string& what, int error) {
  return ProgramEnd{error, "ansireel: " + what + " (I/O error " + std::to_string(error) + ")"};
}

ProgramEnd FileErrorEnd(const std::string& operation, const std::string& name, int error) {
  return IoErrorEnd("cannot " + operation + " " + PrintableText(name) + ": " + std::strerror(error), error);
}

ProgramEnd UnexpectedEnd(std::exception_ptr error) {
  // Building the report allocates; should that fail too, a fixed line goes.
  try {
    try {
      std::rethrow_exception(error);
    } catch (const ProgramEnd& end) {
      return end;
    } catch (const std::bad_alloc&) {
      return ProgramEnd{kStatusOutOfMemory, "ansireel: out of memory"};
    } catch (const std::system_error& e) {
      const int code = e.code().value();
      // An exit status keeps eight bits, so 256 would read as success. Code 2 stays 2; 0, a
      // negative code or 256 gives 70.
      const int status = code > 0 && code < 256 ? code : kStatusInternalError;
      return ProgramEnd{status, std::string("ansireel: ") + e.what() + " (error " + std::to_string(code) + ")"};
    } catch (const std::exception& e) {
      return ProgramEnd{kStatusInternalError, std::string("ansireel: internal error: ") + e.what()};
    } catch (...) {
      return ProgramEnd{kStatusInternalError, "ansireel: internal error"};
    }
  } catch (...) {
    // An empty string needs no allocation, so this return does not throw in turn.
    return ProgramEnd{kStatusOutOfMemory, {}};
  }
}

}  // namespace ansireel

/*
 * Checks that Guarded turns an exception leaving its callable into a ProgramEnd with an exit
 * status and a one-line report, and that a ProgramEnd returned normally comes back as it was. Each
 * table row holds a lambda without captures, which converts to a plain function pointer, so one
 * loop can run them all.
 */
#include "system/program_end.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <system_error>

namespace ansireel {
namespace {

TEST(ProgramEnd, EveryExceptionEndsWithOneLineAndAStatus) {
  struct Case {
    const char* name;
    void (*raise)();
    int status;
    const char* report;
  };
  // clang-format off
  const Case cases[] = {
      {"file error",   [] { throw ProgramEnd{28, "ansireel: cannot write y.ANS"}; },  28, "ansireel: cannot write y.ANS"},
      {"out of memory", [] { throw std::bad_alloc(); },                               12, "ansireel: out of memory"},
      {"system error", [] { throw std::system_error(EPIPE, std::generic_category(), "write"); },
                                                                                      32, "ansireel: write: Broken pipe (error 32)"},
      {"library error", [] { throw std::length_error("basic_string::append"); },      70,
                                                                      "ansireel: internal error: basic_string::append"},
      {"anything",     [] { throw 7; },                                                70, "ansireel: internal error"},
  };
  // clang-format on
  for (const Case& c : cases) {
    const ProgramEnd end = Guarded([&]() -> ProgramEnd {
      c.raise();
      // Not reached, since each raise in the table throws; the bare braces compile only because
      // the lambda's return type is written out.
      return {};
    });
    EXPECT_EQ(end.status, c.status) << c.name;
    EXPECT_EQ(end.report, c.report) << c.name;
  }
  const ProgramEnd normal = Guarded([] { return ProgramEnd{3, {}}; });
  EXPECT_EQ(normal.status, 3);
  EXPECT_EQ(normal.report, "");
}

}  // namespace
}  // namespace ansireel

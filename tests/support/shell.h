// Test support: a command run by the shell, its standard output read whole.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace ansireel::testing {

struct Ran {
  int status = -1;  // exit status; -1 when it could not run or was killed
  std::string out;
};

inline Ran Shell(const std::string& command) {
  Ran ran;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return ran;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) ran.out.append(buffer, n);
  const int raw = ::pclose(pipe);
  ran.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return ran;
}

}  // namespace ansireel::testing

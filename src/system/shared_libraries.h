// Shared libraries opened when a command first needs them rather than when
// the program starts, and their functions found by name: a library that
// pulls in many others costs every run that does not use it nothing.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace ansireel {

class SharedLibraries {
 public:
  // Opens each soname in turn (in the order they depend on each other);
  // `what` names them all in the problem line.
  SharedLibraries(std::initializer_list<const char*> sonames, std::string what);

  // The function `symbol` of any of the libraries into `function`; a missing
  // one leaves it null and says so in the problem line.
  template <typename Function>
  void Find(Function*& function, const char* symbol) {
    function = reinterpret_cast<Function*>(Address(symbol));
  }

  // Why the libraries or a function could not be had; empty when all were.
  const std::string& problem() const { return problem_; }

 private:
  void* Address(const char* symbol);

  std::vector<void*> handles_;
  std::string what_;
  std::string problem_;
};

}  // namespace ansireel

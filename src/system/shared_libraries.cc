/*
 * Opens libraries in order and looks symbols up in them. The first failure, of a load or a lookup,
 * stays in problem_ and makes later lookups return null, so a caller can do all its lookups and
 * check once.
 */
#include "system/shared_libraries.h"

#include <dlfcn.h>

#include <utility>

namespace ansireel {

SharedLibraries::SharedLibraries(std::initializer_list<const char*> sonames, std::string what)
    : what_(std::move(what)) {
  for (const char* soname : sonames) {
    // RTLD_NOW makes an unresolved function fail here rather than at its first call.
    void* handle = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* why = ::dlerror();
      problem_ = what_ + " cannot be loaded: " + (why ? why : soname);
      return;
    }
    handles_.push_back(handle);
  }
}

void* SharedLibraries::Address(const char* symbol) {
  if (!problem_.empty()) return nullptr;
  for (void* handle : handles_) {
    if (void* address = ::dlsym(handle, symbol)) return address;
  }
  problem_ = what_ + ": no " + symbol + " in the version found (not the one built against?)";
  return nullptr;
}

}  // namespace ansireel

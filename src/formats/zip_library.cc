#include "formats/zip_library.h"

#include <dlfcn.h>

namespace ansireel {
namespace {

ZipLibrary Load() {
  ZipLibrary library;
  // The soname of the libzip the program was built against.
  void* handle = ::dlopen(ANSIREEL_LIBZIP_SONAME, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = ::dlerror();
    library.problem = std::string("libzip cannot be loaded: ") + (why ? why : ANSIREEL_LIBZIP_SONAME);
    return library;
  }
#define ANSIREEL_ZIP_FIND(name)                                                    \
  library.name = reinterpret_cast<decltype(library.name)>(::dlsym(handle, #name)); \
  if (!library.name && library.problem.empty()) library.problem = "libzip has no " #name;
  ANSIREEL_ZIP_FUNCTIONS(ANSIREEL_ZIP_FIND)
#undef ANSIREEL_ZIP_FIND
  return library;
}

}  // namespace

const ZipLibrary& Libzip() {
  static const ZipLibrary library = Load();
  return library;
}

}  // namespace ansireel

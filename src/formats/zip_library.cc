#include "formats/zip_library.h"

#include "system/shared_libraries.h"

namespace ansireel {
namespace {

ZipLibrary Load() {
  // The soname of the libzip the program was built against.
  SharedLibraries libraries({ANSIREEL_LIBZIP_SONAME}, "libzip");
  ZipLibrary library;
#define ANSIREEL_ZIP_FIND(name) libraries.Find(library.name, #name);
  ANSIREEL_ZIP_FUNCTIONS(ANSIREEL_ZIP_FIND)
#undef ANSIREEL_ZIP_FIND
  library.problem = libraries.problem();
  return library;
}

}  // namespace

const ZipLibrary& Libzip() {
  static const ZipLibrary library = Load();
  return library;
}

}  // namespace ansireel

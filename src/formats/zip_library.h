// libzip, loaded the first time a pack is opened rather than when the
// program starts: it brings OpenSSL's libcrypto and bzip2 along, which every
// command would pay for at each start. The pack reader calls it through
// this table, by its own names.
#pragma once

#include <zip.h>

#include <string>

namespace ansireel {

// clang-format off
#define ANSIREEL_ZIP_FUNCTIONS(X)                                                 \
  X(zip_discard)          X(zip_error_code_system) X(zip_error_code_zip)          \
  X(zip_error_fini)       X(zip_error_init)        X(zip_error_init_with_code)    \
  X(zip_error_strerror)   X(zip_error_system_type) X(zip_fclose)                  \
  X(zip_fdopen)           X(zip_file_strerror)     X(zip_fopen_index)             \
  X(zip_fread)            X(zip_get_num_entries)   X(zip_open_from_source)        \
  X(zip_source_buffer_create) X(zip_source_free)   X(zip_stat_index)              \
  X(zip_stat_init)        X(zip_strerror)
// clang-format on

struct ZipLibrary {
#define ANSIREEL_ZIP_POINTER(name) decltype(&::name) name = nullptr;
  ANSIREEL_ZIP_FUNCTIONS(ANSIREEL_ZIP_POINTER)
#undef ANSIREEL_ZIP_POINTER
  // Why libzip could not be loaded; empty once every function is there.
  std::string problem;
};

// The table, loaded on the first call and never changed after, so any
// thread may read it.
const ZipLibrary& Libzip();

}  // namespace ansireel

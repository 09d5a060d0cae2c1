#include "render/ffmpeg_library.h"

#include <dlfcn.h>

#include <vector>

namespace ansireel {
namespace {

#define ANSIREEL_STRING(x) #x
#define ANSIREEL_SONAME(lib, major) "lib" #lib ".so." ANSIREEL_STRING(major)

// The libraries of the FFmpeg the program was built against, by their
// sonames (the version its headers say), in the order they depend on each
// other.
const char* const kLibraries[] = {
    ANSIREEL_SONAME(avutil, LIBAVUTIL_VERSION_MAJOR),
    ANSIREEL_SONAME(swresample, LIBSWRESAMPLE_VERSION_MAJOR),
    ANSIREEL_SONAME(avcodec, LIBAVCODEC_VERSION_MAJOR),
    ANSIREEL_SONAME(avformat, LIBAVFORMAT_VERSION_MAJOR),
};

FfmpegLibrary Load() {
  FfmpegLibrary library;
  std::vector<void*> handles;
  for (const char* name : kLibraries) {
    void* handle = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* why = ::dlerror();
      library.problem = std::string("FFmpeg's libraries cannot be loaded: ") + (why ? why : name);
      return library;
    }
    handles.push_back(handle);
  }
  const auto find = [&](const char* symbol) -> void* {
    for (void* handle : handles) {
      if (void* address = ::dlsym(handle, symbol)) return address;
    }
    return nullptr;
  };
#define ANSIREEL_FFMPEG_FIND(name)                                      \
  library.name = reinterpret_cast<decltype(library.name)>(find(#name)); \
  if (!library.name && library.problem.empty())                         \
    library.problem = "FFmpeg's libraries have no " #name " (another version than the one built against?)";
  ANSIREEL_FFMPEG_FUNCTIONS(ANSIREEL_FFMPEG_FIND)
#undef ANSIREEL_FFMPEG_FIND
  return library;
}

}  // namespace

const FfmpegLibrary& Ffmpeg() {
  static const FfmpegLibrary library = Load();
  return library;
}

}  // namespace ansireel

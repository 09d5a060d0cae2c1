#include "render/ffmpeg_library.h"

#include "system/shared_libraries.h"

namespace ansireel {
namespace {

#define ANSIREEL_STRING(x) #x
#define ANSIREEL_SONAME(lib, major) "lib" #lib ".so." ANSIREEL_STRING(major)

// The libraries of the FFmpeg the program was built against, by their
// sonames (the version its headers say), in the order they depend on each
// other.
FfmpegLibrary Load() {
  SharedLibraries libraries(
      {
          ANSIREEL_SONAME(avutil, LIBAVUTIL_VERSION_MAJOR),
          ANSIREEL_SONAME(swresample, LIBSWRESAMPLE_VERSION_MAJOR),
          ANSIREEL_SONAME(avcodec, LIBAVCODEC_VERSION_MAJOR),
          ANSIREEL_SONAME(avformat, LIBAVFORMAT_VERSION_MAJOR),
      },
      "FFmpeg's libraries");
  FfmpegLibrary library;
#define ANSIREEL_FFMPEG_FIND(name) libraries.Find(library.name, #name);
  ANSIREEL_FFMPEG_FUNCTIONS(ANSIREEL_FFMPEG_FIND)
#undef ANSIREEL_FFMPEG_FIND
  library.problem = libraries.problem();
  return library;
}

}  // namespace

const FfmpegLibrary& Ffmpeg() {
  static const FfmpegLibrary library = Load();
  return library;
}

}  // namespace ansireel

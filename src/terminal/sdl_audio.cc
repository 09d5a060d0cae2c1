/*
 * Opens SDL2 at run time and looks up the functions of SdlAudio by name, all or none; LoadSdlAudio
 * does so on its first call and gives the same answer ever after.
 */
#include "terminal/sdl_audio.h"

#include <dlfcn.h>

#include <optional>

namespace ansireel {
namespace {

constexpr const char* kSdlLibrary = "libSDL2-2.0.so.0";

// The pointer type comes from the field, so the cast follows SDL's own declaration.
template <typename Function>
bool Resolve(void* library, const char* name, Function& into) {
  into = reinterpret_cast<Function>(::dlsym(library, name));
  return into != nullptr;
}

std::optional<SdlAudio> Load() {
  void* library = ::dlopen(kSdlLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!library) return std::nullopt;
  SdlAudio audio{};
  const bool complete = Resolve(library, "SDL_SetHint", audio.SetHint) &&
                        Resolve(library, "SDL_InitSubSystem", audio.InitSubSystem) &&
                        Resolve(library, "SDL_QuitSubSystem", audio.QuitSubSystem) &&
                        Resolve(library, "SDL_OpenAudioDevice", audio.OpenAudioDevice) &&
                        Resolve(library, "SDL_PauseAudioDevice", audio.PauseAudioDevice) &&
                        Resolve(library, "SDL_CloseAudioDevice", audio.CloseAudioDevice);
  // The library stays loaded for the rest of the process: SDL's threads
  // may outlive any one speaker.
  if (!complete) return std::nullopt;
  return audio;
}

}  // namespace

const SdlAudio* LoadSdlAudio() {
  // Initialised once, even with several threads calling; a failure is kept too and not tried
  // again.
  static const std::optional<SdlAudio> audio = Load();
  return audio ? &*audio : nullptr;
}

}  // namespace ansireel

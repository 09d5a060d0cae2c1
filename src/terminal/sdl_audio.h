// SDL2's audio functions, taken from the library when the speaker first
// needs them, so that commands that never sound (render, headless runs) do
// not load SDL2 and the dozens of libraries it brings at start-up.
#pragma once

#include <SDL.h>

namespace ansireel {

struct SdlAudio {
  decltype(&SDL_SetHint) SetHint;
  decltype(&SDL_InitSubSystem) InitSubSystem;
  decltype(&SDL_QuitSubSystem) QuitSubSystem;
  decltype(&SDL_OpenAudioDevice) OpenAudioDevice;
  decltype(&SDL_PauseAudioDevice) PauseAudioDevice;
  decltype(&SDL_CloseAudioDevice) CloseAudioDevice;
};

// The functions, or null when SDL2 is not there (the speaker is silent).
// Loaded once; the table never changes after.
const SdlAudio* LoadSdlAudio();

}  // namespace ansireel

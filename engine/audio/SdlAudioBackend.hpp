#pragma once
// SDL_mixer output (backend file; the only place in engine/audio that includes SDL).
#include <memory>
#include <string>

#include "engine/audio/AudioOutput.hpp"

namespace ef {

// nullptr (with the reason in `why`) when no device can be opened.
std::unique_ptr<AudioBackend> CreateSdlAudioBackend(std::string& why);

}  // namespace ef

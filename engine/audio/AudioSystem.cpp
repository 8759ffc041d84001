/*
 * Keeps a process-wide list of sources and advances the active, enabled ones on unscaled time.
 */
#include "engine/audio/AudioSystem.hpp"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioSource.hpp"

namespace ef {
namespace {
std::vector<Ref<AudioSource>>& Sources() {
    static std::vector<Ref<AudioSource>> v;
    return v;
}
}  // namespace

void AudioSystem::Register(AudioSource* s) {
    Sources().emplace_back(s);
}
void AudioSystem::Unregister(AudioSource* s) {
    // Also sweeps out references whose source is already gone.
    std::erase_if(Sources(), [&](const Ref<AudioSource>& r) { return !r || r.Get() == s; });
}

void AudioSystem::LateFrame(float, float unscaledDt) {
    // Iterating a copy keeps the loop valid if a source registers or unregisters meanwhile.
    auto list = Sources();
    for (auto& r : list)
        if (AudioSource* s = r.Get(); s && s->isActiveAndEnabled()) s->Advance(unscaledDt);
}

}  // namespace ef

#pragma once
// Material: per-renderer drawing settings by property name. "_MainTex" offset scrolls the
// sprite's image inside its quad, wrapping around (offset 0.25 shows the image a quarter of its
// width further on, the cut part coming in at the other side); units are image sizes.
// Other names are kept for the game to read back but do not change drawing.
// Shared materials are named and live for the whole run, like an asset: every renderer that
// names one (SpriteRenderer's `sharedMaterial`) draws with it, and a change to it shows on all of
// them and outlives the scene; whoever scrolls one saves its offset first and puts it back.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Math.hpp"

namespace ef {

class Material {
  public:
    static constexpr std::string_view kMainTex = "_MainTex";

    void SetTextureOffset(std::string_view property, Vec2 offset);
    Vec2 GetTextureOffset(std::string_view property) const;
    Vec2 mainTextureOffset() const { return mainOffset_; }

    // The shared material of that name, made on first use.
    static Material& Shared(std::string_view name);
    // Forgets every shared material (a fresh run; tests).
    static void ResetShared();

  private:
    Vec2 mainOffset_;
    std::map<std::string, Vec2, std::less<>> others_;
};

}  // namespace ef

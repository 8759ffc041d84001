#pragma once
// Skeleton2D: a skeleton drawn in the world. The object's transform places the skeleton's root
// (its feet); sorting layer, order and masks work as for every Renderer. SkeletonSystem
// advances it every frame on scaled game time (real time with useUnscaledTime).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/skeleton/SkeletonBinding.hpp"

namespace ef {

class Skeleton2D : public Renderer, public SkeletonBinding {
    EF_COMPONENT(Skeleton2D)
  public:
    Skeleton2D();
    ~Skeleton2D() override;

    bool useUnscaledTime = false;
    Color color = Color::White();  // multiplies every attachment's colour
    bool flipX = false;            // mirrored about the root

    // World position of a bone (for effects that follow a hand); the root when unknown.
    Vec2 BoneWorldPosition(std::string_view bone) const;

    void Awake() override;
    void VisitFields(FieldVisitor& v) override;
    bool GetWorldBounds(Rect& out) override;
    void Draw(const RenderContext& context) override;

    static const std::vector<Skeleton2D*>& All();

  private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::string BindingDescription() const override;
    const Sprite* SpriteFor(std::string_view name);
    std::vector<SkeletonDrawItem> scratch_;
    // Sprites by SpriteLibrary name, so drawing does not go through the library every frame.
    std::unordered_map<std::string, SpritePtr, NameHash, std::equal_to<>> sprites_;
    size_t registryIndex_;
};

}  // namespace ef

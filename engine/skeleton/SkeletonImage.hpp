#pragma once
// SkeletonImage: a skeleton drawn on the interface canvas. The skeleton's root (its feet) sits
// at the bottom centre of the element's rectangle and the skeleton is scaled so that its
// height() fills the rectangle's height (times `scale`). Playback and skins work as for
// Skeleton2D; SkeletonSystem advances it (unscaled time by default, as menus run while the
// game is paused).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/SkeletonBinding.hpp"
#include "engine/ui/Graphic.hpp"

namespace ef::ui {

class SkeletonImage : public Graphic, public SkeletonBinding {
    EF_COMPONENT(SkeletonImage)
  public:
    SkeletonImage();
    ~SkeletonImage() override;

    bool useUnscaledTime = true;
    bool flipX = false;
    float scale = 1;  // times the fit-to-height scale

    void Awake() override;
    void VisitFields(FieldVisitor& v) override;
    // Each attachment goes to the painter as a turned (and, mirrored, flipped) sprite, so any
    // painter draws it; a sheared attachment (rotated under a non-uniform scale) is drawn as
    // the rectangle closest to it.
    void Paint(UiPainter& painter, const RectTransform& rt) override;

    static const std::vector<SkeletonImage*>& All();

  private:
    std::string BindingDescription() const override;
    std::vector<SkeletonDrawItem> scratch_;
    size_t registryIndex_;
};

}  // namespace ef::ui

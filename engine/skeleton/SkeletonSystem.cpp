/*
 * Ticks the enabled world and interface skeletons by first listing their ids, world ones first,
 * and then looking each id up again at its turn. That makes changes by an earlier callback count
 * within the same frame.
 */
#include "engine/skeleton/SkeletonSystem.hpp"

#include "engine/skeleton/Skeleton2D.hpp"
#include "engine/skeleton/SkeletonImage.hpp"

namespace ef {
void SkeletonSystem::LateFrame(float dt, float unscaledDt) {
    // Ids, not pointers: a callback may destroy a skeleton, and the roll may grow meanwhile.
    scratch_.clear();
    for (Skeleton2D* s : Skeleton2D::All()) scratch_.push_back(s->Id());
    for (ui::SkeletonImage* s : ui::SkeletonImage::All()) scratch_.push_back(s->Id());
    for (ObjectId id : scratch_) {
        // A null answer makes both casts null, so the id is skipped.
        Object* o = Object::Find(id);
        if (auto* world = dynamic_cast<Skeleton2D*>(o)) {
            if (world->isActiveAndEnabled()) world->Tick(world->useUnscaledTime ? unscaledDt : dt);
        } else if (auto* ui = dynamic_cast<ui::SkeletonImage*>(o)) {
            if (ui->isActiveAndEnabled()) ui->Tick(ui->useUnscaledTime ? unscaledDt : dt);
        }
    }
}

void RegisterSkeletonComponents(ComponentRegistry& registry) {
    registry.Register<Skeleton2D>();
    registry.Register<ui::SkeletonImage>();
}

}  // namespace ef

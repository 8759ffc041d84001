#include "engine/physics/Collision2D.hpp"

#include "engine/physics/ContactTracker.hpp"

namespace ef {

std::span<const ContactPoint2D> Collision2D::contacts() const {
    if (!source_ || !points_) return {};
    // The points are worked out only for handlers that read them, into a buffer the tracker
    // reuses for the next collision.
    if (!filled_) {
        source_->FillContacts(*this, *points_);
        filled_ = true;
    }
    return *points_;
}

}  // namespace ef

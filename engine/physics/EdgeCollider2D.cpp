/*
 * Turns a list of object-local points into collider shapes. The setters store the points and the
 * mode and report each accepted change through ShapeChanged, while BuildShapes reads both and
 * appends one edge per segment, or a single chain or loop.
 */
#include "engine/physics/EdgeCollider2D.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef {

EdgeCollider2D::EdgeCollider2D() : points_{{-0.5f, 0.0f}, {0.5f, 0.0f}} {}

void EdgeCollider2D::VisitFields(FieldVisitor& v) {
    Collider2D::VisitFields(v);
    // The visitor works on copies so that whatever it writes passes through the setters. Points
    // are compared before the call because SetPoints reports a change even for an equal list;
    // SetMode makes that comparison itself.
    std::vector<Vec2> points = points_;
    EdgeMode2D mode = mode_;
    v.Field("points", points);
    v.Field("mode", mode);
    if (points != points_) SetPoints(std::move(points));
    SetMode(mode);
}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::SetMode(EdgeMode2D mode) {
    // An enum can hold a number outside its names, such as 7. Refusing it keeps the old mode, so
    // the switch in BuildShapes, which has no default, has a case for it.
    if (mode != EdgeMode2D::Segments && mode != EdgeMode2D::Chain && mode != EdgeMode2D::Loop) {
        log::Warningf(
            "EdgeCollider2D.mode on \"{}\": {} is not a mode (0 Segments, 1 Chain, 2 Loop)",
            gameObject().name, static_cast<int>(mode));
        return;
    }
    if (mode == mode_) return;
    mode_ = mode;
    ShapeChanged();
}

void EdgeCollider2D::BuildShapes(const ShapeMapping& m, std::vector<ColliderShape>& out) const {
    std::vector<Vec2> mapped;
    mapped.reserve(points_.size());
    for (Vec2 p : points_) mapped.push_back(m.Point(p + offset()));
    switch (mode_) {
        case EdgeMode2D::Segments:
            // Adding to i instead of subtracting from size() keeps an empty list from wrapping
            // round. Points A, B, C give edges AB and BC; one point gives none.
            for (size_t i = 0; i + 1 < mapped.size(); ++i) {
                ColliderShape s;
                s.kind = ColliderShape::Kind::Edge;
                s.points = {mapped[i], mapped[i + 1]};
                out.push_back(std::move(s));
            }
            break;
        case EdgeMode2D::Chain: {
            // A mirrored object turns the colliding side over; keep it where the points say.
            if (m.Mirrored()) std::reverse(mapped.begin(), mapped.end());
            ColliderShape s;
            s.kind = ColliderShape::Kind::Chain;
            s.points = std::move(mapped);
            out.push_back(std::move(s));
            break;
        }
        case EdgeMode2D::Loop: {
            ColliderShape s;
            s.kind = ColliderShape::Kind::Loop;
            s.points = std::move(mapped);
            out.push_back(std::move(s));
            break;
        }
    }
}

}  // namespace ef

/*
 * Turns a list of points into a ribbon of triangles. WorldPoints flattens the positions to 2D
 * world points, and both GetWorldBounds and Draw refill the shared scratch_ through it, so neither
 * depends on the other having run. Draw places two vertices at each point, one on either side, and
 * joins neighbouring pairs into quads.
 */
#include "engine/render/LineRenderer.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/render/RenderContext.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Transform.hpp"

namespace ef {

void LineRenderer::SetPosition(int index, Vec3 p) {
    if (index < 0 || index >= positionCount()) {
        log::Warningf(
            "LineRenderer '{}': SetPosition({}) is outside its {} positions; grow positions first",
            name(), index, positionCount());
        return;
    }
    positions[size_t(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[size_t(index)] : Vec3{};
}

void LineRenderer::WorldPoints(std::vector<Vec2>& out) const {
    out.clear();
    for (const Vec3& p : positions)
        out.push_back(useWorldSpace ? p.xy() : transform().TransformPoint(p.xy()));
    // Repeating the first point makes the closing segment an ordinary one. Two points are left
    // open, as the line would only run back over itself.
    if (loop && out.size() > 2) out.push_back(out.front());
}

bool LineRenderer::GetWorldBounds(Rect& out) {
    WorldPoints(scratch_);
    if (scratch_.size() < 2) return false;
    float x0 = scratch_[0].x, x1 = x0, y0 = scratch_[0].y, y1 = y0;
    for (const Vec2& p : scratch_) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    const float pad = std::max(startWidth, endWidth);  // mitres reach up to one width out
    out = {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
    return true;
}

void LineRenderer::Draw(const RenderContext& ctx) {
    WorldPoints(scratch_);
    const size_t n = scratch_.size();
    if (n < 2) return;
    std::vector<float> along(n, 0);  // world length from the start
    for (size_t i = 1; i < n; ++i)
        along[i] = along[i - 1] + Vec2::Distance(scratch_[i - 1], scratch_[i]);
    const float total = along.back();
    // Three positions plus the repeated first make four, so this matches the case in which
    // WorldPoints closed the loop.
    const bool closed = loop && n > 3;

    auto direction = [&](size_t from, size_t to) {
        return (scratch_[to] - scratch_[from]).Normalized();
    };
    std::vector<Vertex> verts;
    verts.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        Vec2 dIn, dOut;
        // In a closed line the first and last points coincide, so both use the directions n - 2 to
        // 0 and 0 to 1, and the ribbon's ends meet at the same angle.
        if (i > 0)
            dIn = direction(i - 1, i);
        else if (closed)
            dIn = direction(n - 2, 0);
        if (i + 1 < n)
            dOut = direction(i, i + 1);
        else if (closed)
            dOut = direction(0, 1);
        // An open end or a repeated point lacks one direction and borrows the other.
        if (dIn.SqrLength() == 0) dIn = dOut;
        if (dOut.SqrLength() == 0) dOut = dIn;
        Vec2 tangent = (dIn + dOut).Normalized();
        // A full reversal cancels the sum to zero, so the outgoing direction stands in.
        if (tangent.SqrLength() == 0) tangent = dOut;
        Vec2 normal{-tangent.y, tangent.x};
        const Vec2 segNormal{-dOut.y, dOut.x};
        // This is the cosine of half the turn. A right-angle corner gives about 0.707 and a factor
        // of 1.41, which keeps the ribbon's width even through the corner; at a 120 degree turn it
        // is 0.5 and the factor reaches its cap of 2.
        const float cosHalf = Vec2::Dot(normal, segNormal);
        const float miter = std::min(2.0f, 1.0f / std::max(0.5f, std::fabs(cosHalf)));
        const float t = total > 0 ? along[i] / total : 0;
        const float halfWidth = Lerp(startWidth, endWidth, t) * 0.5f * miter;
        const Rgba8 c = ToRgba8(Color::Lerp(startColor, endColor, t));
        verts.push_back({ctx.ToScreen(scratch_[i] + normal * halfWidth), c, {}});
        verts.push_back({ctx.ToScreen(scratch_[i] - normal * halfWidth), c, {}});
    }
    std::vector<int> idx;
    idx.reserve((n - 1) * 6);
    for (int i = 0; i + 1 < int(n); ++i) {
        // Vertices 2i and 2i + 1 are the two sides of point i, so segment 1 uses 2, 4, 5 and 2, 5,
        // 3.
        const int a = 2 * i;
        for (int k : {a, a + 2, a + 3, a, a + 3, a + 1}) idx.push_back(k);
    }
    ctx.drawList.DrawTriangles(nullptr, verts, idx);
}

void LineRenderer::VisitFields(FieldVisitor& v) {
    Renderer::VisitFields(v);
    v.Field("positions", positions);
    v.Field("startWidth", startWidth);
    v.Field("endWidth", endWidth);
    v.Field("startColor", startColor);
    v.Field("endColor", endColor);
    v.Field("useWorldSpace", useWorldSpace);
    v.Field("loop", loop);
}

}  // namespace ef

/*
 * Turns an outline and a named material into a drawable mesh with a matching edge collider, then
 * draws the mesh. Awake, OnBuiltFromMap and SetMaterial all go through Rebuild, which loads the
 * material, builds the mesh and brings the collider into line. Draw and GetWorldBounds read only
 * what the last successful Rebuild stored, and do nothing before the first one. Writing to points
 * or closed therefore changes neither mesh nor collider until Rebuild runs again.
 */
#include "engine/content/TerrainPath.hpp"

#include <algorithm>
#include <cmath>

#include "engine/content/ArtPath.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/EdgeCollider2D.hpp"
#include "engine/render/RenderContext.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef {
namespace {

// One outline point every 15 degrees.
constexpr int kEllipseSegments = 24;

}  // namespace

TerrainPath::TerrainPath() {
    sortingLayerName = "Ground";
    sortingOrder = -10;
}

EdgeCollider2D* TerrainPath::collider() const {
    if (!solid || !built_) return nullptr;
    return gameObject().GetComponent<EdgeCollider2D>();
}

bool TerrainPath::SetMaterial(std::string_view name) {
    const std::string previous = material;
    // Rebuild reads the name from this field, so it is set first and put back on failure;
    // otherwise the field would name a material that the mesh and collider do not use.
    material = std::string(name);
    if (Status s = Rebuild(); !s) {
        material = previous;
        log::Warningf("TerrainPath \"{}\": material \"{}\" not used: {}", gameObject().name, name,
                      s.error());
        return false;
    }
    return true;
}

Status TerrainPath::Rebuild() {
    Result<TerrainMaterial> m = TerrainMaterial::Load(material);
    if (!m) return Fail(m.error());
    Result<TerrainMesh> mesh = TerrainMesh::Build(points, closed, *m);
    if (!mesh) return Fail(mesh.error());
    // Both results are known to be good here, so material and mesh change together; an earlier
    // return leaves the old pair untouched.
    material_ = m.take();
    mesh_ = mesh.take();
    built_ = true;
    // The cached sprites belong to the previous material's art. Draw loads each one again when it
    // next needs it.
    fillSprite_ = edgeSprite_ = leftCapSprite_ = rightCapSprite_ = nullptr;
    UpdateCollider();
    return {};
}

void TerrainPath::UpdateCollider() {
    GameObject& go = gameObject();
    // Done before the test of solid, so a path that is only drawn is still tagged and layered as
    // ground.
    go.tag = kGroundTag;
    go.layer = kGroundLayer;
    auto* edge = go.GetComponent<EdgeCollider2D>();
    if (!solid) {
        // Disabled rather than removed, so a later rebuild with solid set reuses the same
        // component.
        if (edge) edge->SetEnabled(false);
        return;
    }
    if (!edge) edge = go.AddComponent<EdgeCollider2D>();
    edge->SetEnabled(true);
    // Zero-length segments are dropped, and so is a repeated closing point, since a loop joins its
    // ends itself: A, A, B, C, A becomes A, B, C.
    std::vector<Vec2> pts;
    for (Vec2 p : points)
        if (pts.empty() || !(pts.back() == p)) pts.push_back(p);
    if (closed && pts.size() > 1 && pts.front() == pts.back()) pts.pop_back();
    // Only the two ends decide the direction: (5, 0), (2, 1), (0, 0) is reversed to start at (0,
    // 0), while a path that doubles back in the middle keeps its order.
    if (!closed && pts.back().x < pts.front().x) std::reverse(pts.begin(), pts.end());
    edge->SetMode(closed ? EdgeMode2D::Loop : EdgeMode2D::Chain);
    edge->SetPoints(std::move(pts));
    edge->SetMaterial({material_.friction, material_.bounciness});
}

void TerrainPath::Awake() {
    // An object made from a map was already built in OnBuiltFromMap, so the work is not repeated.
    if (built_) return;
    if (Status s = Rebuild(); !s)
        log::Errorf("TerrainPath \"{}\": {}", gameObject().name, s.error());
}

Status TerrainPath::OnBuiltFromMap(const MapObjectInfo& info) {
    // Half extents: the box and the ellipse are centred on the local origin.
    const Vec2 h = info.size * 0.5f;
    switch (info.kind) {
        case TiledObjectKind::Polygon:
            closed = true;
            points = info.points;
            break;
        case TiledObjectKind::Polyline:
            closed = false;
            points = info.points;
            break;
        case TiledObjectKind::Rectangle:
            closed = true;
            points = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
            break;
        case TiledObjectKind::Ellipse:
            closed = true;
            points.clear();
            for (int i = 0; i < kEllipseSegments; ++i) {
                // Counter-clockwise with y up, starting at the right: i = 6 gives a quarter turn,
                // the top point (0, h.y). The last point stops one step short of the first, so
                // none is repeated.
                const float a = 2 * kPi * float(i) / kEllipseSegments;
                points.push_back({h.x * std::cos(a), h.y * std::sin(a)});
            }
            break;
        default:
            return Fail(info.where +
                        ": a Terrain object must be a polygon, polyline, rectangle or ellipse");
    }
    if (Status s = Rebuild(); !s) return Fail(info.where + ": " + s.error());
    return {};
}

bool TerrainPath::GetWorldBounds(Rect& out) {
    if (!built_ || mesh_.bounds.width <= 0 || mesh_.bounds.height <= 0) return false;
    out = TransformBounds(transform(), mesh_.bounds);
    return true;
}

void TerrainPath::Draw(const RenderContext& ctx) {
    if (!built_ || material_.color.a <= 0) return;
    const Transform& t = transform();
    // The origin and the two unit axes are mapped to the screen once, and each vertex is then a
    // weighted sum of them. With origin (400, 300), ex (64, 0) and ey (0, -64), the local point
    // (2, 1) lands on (528, 236).
    const Vec2 origin = ctx.ToScreen(t.TransformPoint({0, 0}));
    const Vec2 ex = ctx.ToScreen(t.TransformPoint({1, 0})) - origin;
    const Vec2 ey = ctx.ToScreen(t.TransformPoint({0, 1})) - origin;
    const Rgba8 colour = ToRgba8(material_.color);

    // The sprite is passed by reference so that the first draw fills the member cache. scratch_ is
    // shared by the four pieces and refilled for each, which keeps its capacity from frame to
    // frame.
    auto draw = [&](const TerrainPiece& piece, const std::string& art, SpritePtr& sprite) {
        if (piece.empty() || art.empty()) return;
        if (!sprite) sprite = ArtPath::Load(art, {});
        if (!sprite->texture) return;
        const Rect uv = sprite->uvRect();
        scratch_.clear();
        scratch_.reserve(piece.vertices.size());
        // Piece UVs run over the sprite, so they are squeezed into its part of the texture: 0.5
        // across a sprite at x 0.25 with width 0.5 samples at 0.5.
        for (const TerrainVertex& v : piece.vertices)
            scratch_.push_back({origin + ex * v.position.x + ey * v.position.y,
                                colour,
                                {uv.x + v.uv.x * uv.width, uv.y + v.uv.y * uv.height}});
        ctx.drawList.DrawTriangles(sprite->texture.get(), scratch_, piece.indices);
    };
    draw(mesh_.fill, material_.fill, fillSprite_);
    draw(mesh_.edge, material_.edge, edgeSprite_);
    draw(mesh_.leftCap, material_.leftCap, leftCapSprite_);
    draw(mesh_.rightCap, material_.rightCap, rightCapSprite_);
}

void TerrainPath::VisitFields(FieldVisitor& v) {
    Renderer::VisitFields(v);
    v.Field("material", material);
    v.Field("closed", closed);
    v.Field("points", points);
    v.Field("solid", solid);
}

}  // namespace ef

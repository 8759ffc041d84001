#pragma once
// TerrainPath: a piece of 2D terrain drawn with a TerrainMaterial along an outline, with a
// collider that matches it. Map class "Terrain" (an alias): a polygon object makes a closed
// path, a polyline an open ledge, a rectangle a closed box.
//
//   closed  the fill inside, the material's edge along the top edges, and an EdgeCollider2D
//           loop (solid inside, smooth for anything sliding along it)
//   open    the edge along the whole line where it faces up, and an EdgeCollider2D chain
//           oriented left to right, so things land on top and pass up through it from below
//
// The object is tagged "Ground" on physics layer 10 ("Ground"); the collider takes the
// material's friction and bounciness. Layout fields: the Renderer's (sortingLayerName
// "Ground", sortingOrder -10 unless set: with the ground, behind ground tile layers),
// `material` (a name under art/tiles/terrain), `closed`, `points` (local world units), `solid`
// (false: drawn only, no collider).
// The mesh and collider are built in Awake, or at once by Rebuild()/SetMaterial().
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/IMapObjectReceiver.hpp"
#include "engine/content/TerrainMaterial.hpp"
#include "engine/content/TerrainMesh.hpp"
#include "engine/render/RenderBackend.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Sprite.hpp"

namespace ef {

class EdgeCollider2D;

class TerrainPath : public Renderer, public IMapObjectReceiver {
    EF_COMPONENT(TerrainPath)
  public:
    static constexpr int kGroundLayer = 10;
    static constexpr const char* kGroundTag = "Ground";

    std::string material = "theme1";
    bool closed = true;
    std::vector<Vec2> points;  // local world units
    bool solid = true;

    TerrainPath();

    // Puts another material on the path and rebuilds its mesh and collider (the game switches
    // materials with the theme). An unknown material logs a warning and changes nothing.
    bool SetMaterial(std::string_view name);
    // Rebuilds mesh and collider from points, closed and material. On an error (unknown
    // material, an outline that crosses itself) the previous mesh stays.
    Status Rebuild();

    bool built() const { return built_; }
    const TerrainMesh& mesh() const { return mesh_; }
    const TerrainMaterial& activeMaterial() const { return material_; }
    // The collider the path made (null before the first build or when not solid).
    EdgeCollider2D* collider() const;

    void Awake() override;
    Status OnBuiltFromMap(const MapObjectInfo& info) override;
    bool GetWorldBounds(Rect& out) override;
    void Draw(const RenderContext& context) override;
    void VisitFields(FieldVisitor& v) override;

  private:
    void UpdateCollider();

    TerrainMaterial material_;
    TerrainMesh mesh_;
    bool built_ = false;
    SpritePtr fillSprite_, edgeSprite_, leftCapSprite_, rightCapSprite_;
    std::vector<Vertex> scratch_;
};

}  // namespace ef

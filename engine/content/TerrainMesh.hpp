#pragma once
// TerrainMesh: the triangles a terrain path draws, in the path object's local units (world
// units, y up), built from its outline and its material.
//
//   fill      closed paths: the outline cut into triangles (ear clipping), then cut along the
//             fill's repeat grid (fillSize, anchored at the local origin) so that every piece
//             samples inside one copy of the fill sprite (atlas-packed sprites cannot wrap)
//   edge      a strip along each run of top edges (outward normal within topAngle of up),
//             mitred at the joints, cut every edgeLength along the path
//   caps      leftCap before the first point of each run, rightCap after its last
//
// Runs go left to right, so the edge art is never mirrored. UVs are over the piece's sprite,
// (0, 0) its top-left and (1, 1) its bottom-right.
#include <span>
#include <vector>

#include "engine/content/TerrainMaterial.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Result.hpp"

namespace ef {

struct TerrainVertex {
    Vec2 position;  // local units
    Vec2 uv;
};

struct TerrainPiece {
    std::vector<TerrainVertex> vertices;
    std::vector<int> indices;  // triangles
    bool empty() const { return indices.empty(); }
};

struct TerrainMesh {
    TerrainPiece fill, edge, leftCap, rightCap;
    int outlineTriangles = 0;  // triangles of the outline before the cut along the fill grid
    int topRuns = 0;           // runs of top edges (each with its two caps)
    Rect bounds{};             // local units, everything drawn

    // Closed outlines need 3 or more points and must not cross themselves; open ones need 2.
    static Result<TerrainMesh> Build(std::span<const Vec2> points, bool closed,
                                     const TerrainMaterial& material);
};

}  // namespace ef

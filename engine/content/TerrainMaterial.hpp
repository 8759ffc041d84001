#pragma once
// TerrainMaterial: how a terrain path looks and feels, as data in
// <content>/art/tiles/terrain/<name>.material.json:
//
//   { "fill": "art/tiles/terrain/theme1_fill",      sprite tiled across the inside of closed paths
//     "fillSize": [2, 2],                     world units one copy of the fill covers
//     "edge": "art/tiles/terrain/theme1_edge",      strip along the top edges ("" for none)
//     "edgeLength": 2,                        world units one copy of the edge covers along the
//     path "edgeHeight": 0.5,                      world units, thickness of the strip "edgeRaise":
//     0.15,                      world units the strip stands above the outline "leftCap":
//     "art/tiles/terrain/theme1_cap_left",   corner pieces where a run of top edges starts
//     "rightCap": "art/tiles/terrain/theme1_cap_right", and ends ("" for none)
//     "capWidth": 0.5,                        world units
//     "topAngle": 50,                         degrees: an edge whose outward normal is within
//                                             this of straight up is a top edge
//     "color": "#ffffff",                     multiplies every piece
//     "friction": 0.4, "bounciness": 0 }      of the path's collider
//
// Every key but "fill" is optional. Unknown keys and wrong types are errors, so a typo is
// caught when the level loads rather than looking subtly wrong.
#include <string>
#include <string_view>

#include "engine/core/Math.hpp"
#include "engine/core/Result.hpp"

namespace ef {

struct TerrainMaterial {
    std::string name;
    std::string fill;
    Vec2 fillSize{2, 2};
    std::string edge;
    float edgeLength = 2;
    float edgeHeight = 0.5f;
    float edgeRaise = 0.15f;
    std::string leftCap, rightCap;
    float capWidth = 0.5f;
    float topAngle = 50;
    Color color = Color::White();
    float friction = 0.4f;
    float bounciness = 0;

    // Loads (and caches, per content folder) art/tiles/terrain/<name>.material.json.
    static Result<TerrainMaterial> Load(std::string_view name);
    // Parses a material document; `where` names it in messages.
    static Result<TerrainMaterial> Parse(std::string_view json, std::string name,
                                         const std::string& where);
    // Forgets cached materials (after editing files in tests or tools).
    static void ClearCache();
};

}  // namespace ef

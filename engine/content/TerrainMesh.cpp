/*
 * Builds the triangles of a terrain path from its points and material. Build drops repeated
 * points, then fixes the direction of the path and computes one unit normal per segment; for a
 * closed path the same step also triangulates and fills it. Neighbouring segments that face up
 * enough are gathered into runs, and AddRun turns each run into strip quads and caps. The order
 * matters: the run walkers rely on the direction set earlier, and the bounds are taken last, over
 * the finished pieces.
 */
#include "engine/content/TerrainMesh.hpp"

#include <algorithm>
#include <cmath>

#include "engine/content/Triangulation.hpp"

namespace ef {
namespace {

constexpr int kMaxFillCellsPerTriangle = 1 << 16;  // a runaway size must not stall the load

// The corners must go round the quad in order, since the two triangles 0-1-2 and 0-2-3 share the
// diagonal from corner 0 to corner 2. Indices are offset by the vertices already in the piece.
void AddQuad(TerrainPiece& p, const TerrainVertex (&v)[4]) {
    const int base = int(p.vertices.size());
    p.vertices.insert(p.vertices.end(), std::begin(v), std::end(v));
    p.indices.insert(p.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Cuts each outline triangle along the repeat grid: every grid cell its bounding box touches is
// clipped against it, and what remains is added with UVs relative to that cell. Both components of
// cell must be above 0, as they are divisors.
void AddFill(TerrainMesh& mesh, const std::vector<Vec2>& pts, const std::vector<int>& tris,
             Vec2 cell) {
    std::vector<Vec2> poly;
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        const Vec2 a = pts[size_t(tris[t])], b = pts[size_t(tris[t + 1])],
                   c = pts[size_t(tris[t + 2])];
        const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
        const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
        // Cell range, end exclusive. With cells 2 wide, a triangle from x = 1 to x = 5 gives i0 =
        // 0 and i1 = 3, so the columns starting at 0, 2 and 4.
        const int i0 = int(std::floor(minX / cell.x)), i1 = int(std::ceil(maxX / cell.x));
        const int j0 = int(std::floor(minY / cell.y)), j1 = int(std::ceil(maxY / cell.y));
        // The product is taken in 64 bits so that it cannot overflow before the comparison. A
        // triangle over the limit gets no fill at all.
        if (int64_t(i1 - i0) * int64_t(j1 - j0) > kMaxFillCellsPerTriangle) continue;
        for (int j = j0; j < j1; ++j)
            for (int i = i0; i < i1; ++i) {
                const Rect r{float(i) * cell.x, float(j) * cell.y, cell.x, cell.y};
                // Refilled for each cell because the clip changes poly in place. Fewer than 3
                // points left means the triangle misses this cell.
                poly.assign({a, b, c});
                ClipConvexToRect(poly, r);
                if (poly.size() < 3) continue;
                const int base = int(mesh.fill.vertices.size());
                // Positions have y up while v grows downward, hence the 1 - for v. The clamp
                // removes rounding errors that would sample just outside the sprite.
                for (Vec2 p : poly)
                    mesh.fill.vertices.push_back(
                        {p,
                         {std::clamp((p.x - r.x) / cell.x, 0.0f, 1.0f),
                          std::clamp(1 - (p.y - r.y) / cell.y, 0.0f, 1.0f)}});
                // A fan from the first point is enough because a triangle clipped to a rectangle
                // stays convex; 5 points give 3 triangles.
                for (size_t k = 1; k + 1 < poly.size(); ++k)
                    mesh.fill.indices.insert(mesh.fill.indices.end(),
                                             {base, base + int(k), base + int(k) + 1});
            }
    }
}

// A chain of neighbouring top edges. points holds one entry more than normals: segment j goes from
// points[j] to points[j + 1].
struct Run {
    std::vector<Vec2> points;   // left to right
    std::vector<Vec2> normals;  // per segment, pointing away from the ground
};

void AddRun(TerrainMesh& mesh, const Run& run, const TerrainMaterial& m) {
    const size_t k = run.normals.size();
    if (k == 0) return;
    // Distances from the outline to the strip's upper and lower side. With edgeHeight 0.5 and
    // edgeRaise 0.15 the strip reaches 0.15 above and 0.35 below.
    const float up = m.edgeRaise, down = m.edgeHeight - m.edgeRaise;
    std::vector<Vec2> offset(k + 1);
    offset[0] = run.normals.front();
    offset[k] = run.normals.back();
    for (size_t j = 1; j < k; ++j) {
        // At a joint the offset follows the average normal and is lengthened so the strip keeps
        // its thickness on both sides. A 90 degree turn has a half angle of 45, so the length is 1
        // / 0.707, about 1.41. The floor of 0.5 stops sharp corners from spiking beyond 2.
        const Vec2 mid = (run.normals[j - 1] + run.normals[j]).Normalized();
        const float cosHalf = std::max(Vec2::Dot(mid, run.normals[j]), 0.5f);
        offset[j] = mid * (1 / cosHalf);
    }
    auto top = [&](size_t j) { return run.points[j] + offset[j] * up; };
    auto bottom = [&](size_t j) { return run.points[j] - offset[j] * down; };

    if (!m.edge.empty() && m.edgeHeight > 0) {
        float s = 0;  // position along the run in copies of the edge sprite
        for (size_t j = 0; j < k; ++j) {
            const float len = Vec2::Distance(run.points[j], run.points[j + 1]);
            if (len <= 0) continue;
            // s carries on from segment to segment, so the pattern does not restart at joints.
            // With edgeLength 2, a segment of length 3 ends at 1.5: one quad covers 0 to 1, one 1
            // to 1.5, and the next segment begins at u = 0.5.
            const float sEnd = s + len / m.edgeLength;
            const Vec2 t0 = top(j), t1 = top(j + 1), b0 = bottom(j), b1 = bottom(j + 1);
            float from = s;
            while (from < sEnd - 1e-5f) {
                // The small tolerance treats a position just under a whole number as having
                // reached it: from 0.999999 the next cut is at 2, not at 1, which would leave a
                // sliver.
                const float to = std::min(sEnd, std::floor(from + 1e-5f) + 1);
                const float fa = (from - s) / (sEnd - s), fb = (to - s) / (sEnd - s);
                const float base = std::floor(from + 1e-5f);
                const float ua = from - base, ub = to - base;
                AddQuad(mesh.edge, {{Vec2::Lerp(t0, t1, fa), {ua, 0}},
                                    {Vec2::Lerp(t0, t1, fb), {ub, 0}},
                                    {Vec2::Lerp(b0, b1, fb), {ub, 1}},
                                    {Vec2::Lerp(b0, b1, fa), {ua, 1}}});
                from = to;
            }
            s = sEnd;
        }
    }
    if (m.capWidth > 0 && m.edgeHeight > 0) {
        // Caps extend outward along the direction of the first and last segment. They use the
        // unmitred end normals, the same as offset[0] and offset[k], so their sides meet the
        // strip's ends.
        const Vec2 first = (run.points[1] - run.points[0]).Normalized() * m.capWidth;
        const Vec2 last = (run.points[k] - run.points[k - 1]).Normalized() * m.capWidth;
        const Vec2 n0 = run.normals.front(), nk = run.normals.back();
        if (!m.leftCap.empty()) {
            const Vec2 p = run.points[0];
            AddQuad(mesh.leftCap, {{p - first + n0 * up, {0, 0}},
                                   {p + n0 * up, {1, 0}},
                                   {p - n0 * down, {1, 1}},
                                   {p - first - n0 * down, {0, 1}}});
        }
        if (!m.rightCap.empty()) {
            const Vec2 p = run.points[k];
            AddQuad(mesh.rightCap, {{p + nk * up, {0, 0}},
                                    {p + last + nk * up, {1, 0}},
                                    {p + last - nk * down, {1, 1}},
                                    {p - nk * down, {0, 1}}});
        }
    }
    ++mesh.topRuns;
}

void Bounds(TerrainMesh& mesh) {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const TerrainPiece* p : {&mesh.fill, &mesh.edge, &mesh.leftCap, &mesh.rightCap})
        for (const TerrainVertex& v : p->vertices) {
            // Starting from the first vertex keeps the local origin out of the bounds unless
            // something is drawn there. With no vertices the rectangle stays all zero.
            if (!any) {
                x0 = x1 = v.position.x;
                y0 = y1 = v.position.y;
                any = true;
            }
            x0 = std::min(x0, v.position.x);
            y0 = std::min(y0, v.position.y);
            x1 = std::max(x1, v.position.x);
            y1 = std::max(y1, v.position.y);
        }
    mesh.bounds = {x0, y0, x1 - x0, y1 - y0};
}

// The path without repeated consecutive points (nor, when closed, a last point repeating the
// first).
std::vector<Vec2> DistinctPoints(std::span<const Vec2> input, bool closed) {
    // A repeated point would make a segment of zero length, which has no direction to take a
    // normal from.
    std::vector<Vec2> pts;
    for (Vec2 p : input)
        if (pts.empty() || !(pts.back() == p)) pts.push_back(p);
    if (closed && pts.size() > 1 && pts.front() == pts.back()) pts.pop_back();
    return pts;
}

// A closed outline: turned counter-clockwise, filled, and each edge's outward normal.
Status BuildOutline(std::vector<Vec2>& pts, const TerrainMaterial& m, TerrainMesh& mesh,
                    std::vector<Vec2>& normals) {
    if (pts.size() < 3) return Fail("a closed terrain path needs at least 3 points");
    // A negative signed area means clockwise. The normals below point outward only for
    // counter-clockwise order.
    if (SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
    std::vector<int> tris;
    if (!TriangulatePolygon(pts, tris))
        return Fail("the terrain outline crosses itself or encloses no area");
    mesh.outlineTriangles = int(tris.size() / 3);
    AddFill(mesh, pts, tris, m.fillSize);
    // Counter-clockwise: the outside is to the right of each edge.
    for (size_t i = 0; i < pts.size(); ++i) {
        // For example a bottom edge running right, d = (1, 0), gets the normal (0, -1), pointing
        // down and out. The modulo closes the loop from the last point to the first.
        const Vec2 d = pts[(i + 1) % pts.size()] - pts[i];
        normals.push_back(Vec2{d.y, -d.x}.Normalized());
    }
    return {};
}

// An open path: turned to run left to right, and each segment's upward normal.
Status OrientOpenPath(std::vector<Vec2>& pts, std::vector<Vec2>& normals) {
    if (pts.size() < 2) return Fail("an open terrain path needs at least 2 points");
    // Only the two ends are compared. A middle segment that doubles back to the left gets a normal
    // pointing down and so is not a top segment.
    if (pts.back().x < pts.front().x) std::reverse(pts.begin(), pts.end());
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const Vec2 d = pts[i + 1] - pts[i];
        normals.push_back(Vec2{-d.y, d.x}.Normalized());
    }
    return {};
}

// The runs of top edges around a closed outline. The walk starts after an edge that is not a
// top edge, so no run is cut in two where the outline happens to begin.
void AddOutlineRuns(TerrainMesh& mesh, const std::vector<Vec2>& pts,
                    const std::vector<Vec2>& normals, float cosTop, const TerrainMaterial& m) {
    const size_t n = normals.size();
    auto isTop = [&](size_t i) { return normals[i].y >= cosTop; };
    size_t start = n;
    for (size_t i = 0; i < n; ++i)
        if (!isTop(i)) {
            start = i;
            break;
        }
    if (start == n) start = 0;  // every edge faces up: cannot happen for an outline with area
    Run run;
    // Steps 1 to n visit the edge at start last. As that edge is normally not a top one, it also
    // closes the final run; the step == n test covers the fallback where it is.
    for (size_t step = 1; step <= n; ++step) {
        const size_t i = (start + step) % n;
        if (isTop(i)) {
            if (run.points.empty()) run.points.push_back(pts[i]);
            run.points.push_back(pts[(i + 1) % pts.size()]);
            run.normals.push_back(normals[i]);
        }
        if ((!isTop(i) || step == n) && !run.normals.empty()) {
            // Counter-clockwise top edges run right to left; turn them round.
            std::reverse(run.points.begin(), run.points.end());
            // Reversed together with the points so that normals[j] still belongs to the segment
            // from points[j] to points[j + 1].
            std::reverse(run.normals.begin(), run.normals.end());
            AddRun(mesh, run, m);
            run = {};
        }
    }
}

// The runs of top segments along an open path, left to right.
void AddPathRuns(TerrainMesh& mesh, const std::vector<Vec2>& pts, const std::vector<Vec2>& normals,
                 float cosTop, const TerrainMaterial& m) {
    const size_t n = normals.size();
    Run run;
    // The extra pass at i == n has no segment and only flushes a run that reaches the end of the
    // path.
    for (size_t i = 0; i <= n; ++i) {
        if (i < n && normals[i].y >= cosTop) {
            if (run.points.empty()) run.points.push_back(pts[i]);
            run.points.push_back(pts[i + 1]);
            run.normals.push_back(normals[i]);
        } else if (!run.normals.empty()) {
            AddRun(mesh, run, m);
            run = {};
        }
    }
}

}  // namespace

Result<TerrainMesh> TerrainMesh::Build(std::span<const Vec2> input, bool closed,
                                       const TerrainMaterial& m) {
    std::vector<Vec2> pts = DistinctPoints(input, closed);
    TerrainMesh mesh;
    std::vector<Vec2> normals;
    const Status shaped =
        closed ? BuildOutline(pts, m, mesh, normals) : OrientOpenPath(pts, normals);
    if (!shaped) return Fail(shaped.error());

    // The y of a unit normal is the cosine of its angle to straight up, so one comparison decides:
    // at topAngle 50 an edge needs about 0.643. The tolerance keeps edges lying exactly on the
    // limit.
    const float cosTop = std::cos(m.topAngle * kDeg2Rad) - 1e-5f;
    if (closed)
        AddOutlineRuns(mesh, pts, normals, cosTop, m);
    else
        AddPathRuns(mesh, pts, normals, cosTop, m);
    Bounds(mesh);
    return mesh;
}

}  // namespace ef

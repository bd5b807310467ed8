/*
 * Builds point lists for round and rectangular shapes, and measures and triangulates polygons. The
 * builders append to the caller's list without clearing it, so several pieces can form one
 * outline. The sign of the area gives the winding, which lets triangulation accept either
 * direction.
 */
#include "platform/render/Outline.h"
#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace kv {

const std::vector<Vec2>& Outline::unitCircle(int segments) {
    static std::mutex m;
    static std::map<int, std::vector<Vec2>> tables;
    // Guards the lookup and the first fill. The returned reference stays usable after unlocking,
    // because map entries do not move and a filled table is not changed again.
    std::lock_guard lock(m);
    auto& t = tables[segments];
    if (t.empty()) {
        t.resize(segments);
        for (int i = 0; i < segments; ++i) {
            float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
            t[i] = {std::cos(a), std::sin(a)};
        }
    }
    return t;
}

int Outline::segmentsFor(float radiusPixels) {
    // About one segment per 7 pixels of circumference (the edge fade hides
    // the corners), in steps of 4 so the tables stay few.
    int n = static_cast<int>(2 * kPi * std::fabs(radiusPixels) / 7.f);
    n = std::clamp(n, 12, 72);
    // Rounds up to a multiple of 4. A radius of 20 gives 17, then 20; a radius of 100 gives 89,
    // clamped to 72, which is already a multiple.
    return (n + 3) / 4 * 4;
}

void Outline::circle(Vec2 center, float radius, int segments, std::vector<Vec2>& out) {
    for (Vec2 u : unitCircle(segments)) out.push_back(center + u * radius);
}

void Outline::arc(Vec2 center, float radius, float startDeg, float sweepDeg, int segments, std::vector<Vec2>& out) {
    // The segment count is for a full circle: 32 segments over 90 degrees make 8 steps and 9
    // points, both ends included.
    int n = std::max(1, static_cast<int>(std::ceil(segments * std::fabs(sweepDeg) / 360.f)));
    for (int i = 0; i <= n; ++i) {
        float a = (startDeg + sweepDeg * static_cast<float>(i) / static_cast<float>(n)) * kDegToRad;
        out.push_back({center.x + radius * std::cos(a), center.y + radius * std::sin(a)});
    }
}

void Outline::roundedRect(Vec2 min, Vec2 max, float r, int cornerSegments, std::vector<Vec2>& out) {
    // Limits the radius to half the shorter side: a 10 by 4 box asked for 5 gets 2. Max must not
    // lie below min.
    r = std::clamp(r, 0.f, std::min(max.x - min.x, max.y - min.y) / 2);
    if (r <= 0) {
        out.insert(out.end(), {min, {max.x, min.y}, max, {min.x, max.y}});
        return;
    }
    const Vec2 centres[4] = {{max.x - r, min.y + r}, {max.x - r, max.y - r}, {min.x + r, max.y - r}, {min.x + r, min.y + r}};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= cornerSegments; ++i) {
            // Corner k covers the 90 degrees from -90 + 90k, matching the order of the centres. It
            // adds cornerSegments + 1 points, so that count must be at least 1.
            float a = (-90.f + 90.f * k + 90.f * static_cast<float>(i) / static_cast<float>(cornerSegments)) * kDegToRad;
            out.push_back({centres[k].x + r * std::cos(a), centres[k].y + r * std::sin(a)});
        }
}

float Outline::signedArea2(std::span<const Vec2> p) {
    float s = 0;
    for (std::size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2& a = p[i];
        const Vec2& b = p[(i + 1) % n];
        s += a.x * b.y - b.x * a.y;
    }
    return s;
}

// Checks that all corners turn the same way; nearly straight ones have no say.
bool Outline::isConvex(std::span<const Vec2> p) {
    std::size_t n = p.size();
    if (n < 4) return true;
    int sign = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
        float z = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        if (std::fabs(z) < 1e-9f) continue;
        int s = z > 0 ? 1 : -1;
        if (sign && s != sign) return false;
        sign = s;
    }
    return true;
}

std::vector<int> Outline::triangulate(std::span<const Vec2> p) {
    std::vector<int> tris;
    int n = static_cast<int>(p.size());
    if (n < 3) return tris;
    std::vector<int> v(n);
    for (int i = 0; i < n; ++i) v[i] = i;
    // Makes cross() positive at a convex corner whichever way the outline runs.
    float orient = signedArea2(p) >= 0 ? 1.f : -1.f;
    auto cross = [&](int a, int b, int c) {
        return ((p[b].x - p[a].x) * (p[c].y - p[a].y) - (p[b].y - p[a].y) * (p[c].x - p[a].x)) * orient;
    };
    // Points on an edge count as inside, so a vertex touching the candidate triangle also blocks
    // it.
    auto inside = [&](int a, int b, int c, int q) {
        return cross(a, b, q) >= 0 && cross(b, c, q) >= 0 && cross(c, a, q) >= 0;
    };
    int guard = n * n;
    while (v.size() > 3 && guard-- > 0) {
        bool clipped = false;
        int m = static_cast<int>(v.size());
        for (int i = 0; i < m; ++i) {
            int a = v[(i + m - 1) % m], b = v[i], c = v[(i + 1) % m];
            if (cross(a, b, c) <= 0) continue;  // reflex corner
            bool ear = true;
            for (int q : v)
                if (q != a && q != b && q != c && inside(a, b, c, q)) { ear = false; break; }
            if (!ear) continue;
            tris.insert(tris.end(), {a, b, c});
            v.erase(v.begin() + i);
            clipped = true;
            break;
        }
        if (!clipped) break;  // self-crossing outline: fill what is left as a fan
    }
    // Normally three corners remain and this adds the last triangle. In total n points give n - 2
    // triangles.
    for (std::size_t i = 1; i + 1 < v.size(); ++i) tris.insert(tris.end(), {v[0], v[i], v[i + 1]});
    return tris;
}

}  // namespace kv

/*
 * Turns a shape into outlines around (0, 0) that are ready to be placed and filled. Parts hands
 * back the fixed outline of the shape's kind or, for a silhouette, copies of the parts found in
 * the Silhouettes table. For a clipped ground silhouette it expresses the world plane in the
 * outline's own coordinates and cuts there, so the returned points still await size, angle and
 * transform. The bounds come from transform, size and facing alone, so neither the angle nor the
 * clip changes them.
 */
#include "engine/render/ShapeRenderer.h"

#include <cmath>

#include "engine/core/Field.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Silhouettes.h"

namespace engine {
namespace {

std::vector<Vector2> Regular(int n, float startDeg, float radius = 0.5f) {
    std::vector<Vector2> out;
    for (int i = 0; i < n; ++i) {
        float a = (startDeg + 360.0f * float(i) / float(n)) * Mathf::Deg2Rad;
        out.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return out;
}

// The part of `poly` where `f` (affine over the plane of its points) is not negative.
std::vector<Vector2> KeepNonNegative(const std::vector<Vector2>& poly, float a, float b, float c) {
    std::vector<Vector2> out;
    auto f = [&](Vector2 p) { return a * p.x + b * p.y + c; };
    // Each edge runs from p to q, and the last one closes back to the first point. A corner
    // exactly on the line counts as kept.
    for (size_t i = 0; i < poly.size(); ++i) {
        Vector2 p = poly[i], q = poly[(i + 1) % poly.size()];
        float fp = f(p), fq = f(q);
        if (fp >= 0) out.push_back(p);
        // An edge that changes side adds the point where it crosses. The signs differ here, so fp
        // - fq is never zero: with fp = 1 and fq = -3 the point lies 1/4 of the way from p to q.
        if ((fp >= 0) != (fq >= 0)) out.push_back(p + (q - p) * (fp / (fp - fq)));
    }
    return out;
}

}  // namespace

std::vector<Vector2> ShapeRenderer::Outline(ShapeKind kind) {
    switch (kind) {
        // A ring has the same 32 points as a circle; its hole is not part of the outline.
        case ShapeKind::Circle:
        case ShapeKind::Silhouette:
        case ShapeKind::Ring: return Regular(32, 90);
        case ShapeKind::Square: return {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        case ShapeKind::Triangle: return {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}};
        case ShapeKind::Diamond: return {{0, -0.5f}, {0.5f, 0}, {0, 0.5f}, {-0.5f, 0}};
        case ShapeKind::Hexagon: return Regular(6, 0);
        case ShapeKind::Star: {
            std::vector<Vector2> out;
            auto outer = Regular(5, 90), inner = Regular(5, 126, 0.2f);
            // The inner points start 36 degrees after the outer ones, so taking them in turn goes
            // round at 90, 126, 162 degrees and on, which keeps the order counter-clockwise.
            for (int i = 0; i < 5; ++i) out.push_back(outer[size_t(i)]), out.push_back(inner[size_t(i)]);
            return out;
        }
        case ShapeKind::Cross: {
            const float a = 0.5f, b = 0.17f;
            return {{-b, -a}, {b, -a}, {b, -b}, {a, -b}, {a, b}, {b, b}, {b, a}, {-b, a}, {-b, b}, {-a, b}, {-a, -b}, {-b, -b}};
        }
    }
    return {};
}

std::vector<std::vector<Vector2>> ShapeRenderer::Parts() const {
    if (shape != ShapeKind::Silhouette) return {Outline(shape)};
    if (const auto* parts = Silhouettes::Find(silhouette)) {
        if (!clipped || facing != Facing::Ground) return *parts;
        // The plane's side as an affine function of the outline's own points: each point is sized, turned and
        // laid on the ground of the object as the drawer places it.
        const Transform* t = transform();
        const float rad = angle * Mathf::Deg2Rad, cs = std::cos(rad), sn = std::sin(rad);
        auto side = [&](Vector2 p) {
            Vector2 q{p.x * size.x, p.y * size.y};
            Vector3 w = t->TransformPoint({q.x * cs - q.y * sn, 0, q.x * sn + q.y * cs});
            return clipPlane.x * w.x + clipPlane.y * w.y + clipPlane.z * w.z + clipPlane.w;
        };
        // Three samples are enough for an affine function: its value at the origin is c, and a
        // step of 1 along x or y adds a or b. The cut can then run on unit points without
        // transforming every corner.
        const float c = side({0, 0}), a = side({1, 0}) - c, b = side({0, 1}) - c;
        std::vector<std::vector<Vector2>> kept;
        // A part wholly behind the plane comes back empty and is dropped, so the result may hold
        // no parts at all.
        for (const auto& part : *parts)
            if (auto cut = KeepNonNegative(part, a, b, c); cut.size() >= 3) kept.push_back(std::move(cut));
        return kept;
    }
    if (!unknownLogged_) {
        // The flag is set once and never cleared, so an object warns a single time even if it is
        // later given another unknown name.
        unknownLogged_ = true;
        Log::Warning("The silhouette \"" + silhouette + "\" is not known; a circle is drawn in its place");
    }
    return {Outline(ShapeKind::Circle)};
}

BoundingBox ShapeRenderer::bounds() const { return FlatBounds(transform(), size, facing); }

void ShapeRenderer::Visit(FieldVisitor& v) {
    Renderer::Visit(v);
    v.Field("shape", shape);
    v.Field("size", size);
    v.Field("color", color);
    v.Field("outline", outline);
    v.Field("outlineWidth", outlineWidth);
    v.Field("outlineColor", outlineColor);
    v.Field("facing", facing);
    v.Field("angle", angle);
    v.Field("silhouette", silhouette);
}

}  // namespace engine

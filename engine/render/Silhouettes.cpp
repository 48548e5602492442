/*
 * Holds a fixed table of named outlines, built from a few point generators and hand-written point
 * lists, and looks them up by name. Ngon, Box, Spikes and Mirror each list their points
 * counter-clockwise, so table rows can mix them freely with literal lists that keep the same
 * order. The table is made on the first call of All and lives until the program ends; Find and
 * Names both read that one copy. Pointers and name views they return therefore stay valid for as
 * long as the program runs.
 */
#include "engine/render/Silhouettes.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

namespace engine::Silhouettes {
namespace {

// A regular polygon of `n` points on an ellipse around `c`, the first at `startDeg`.
Part Ngon(int n, float rx, float ry, Vector2 c = {0, 0}, float startDeg = 90) {
    Part out;
    for (int i = 0; i < n; ++i) {
        // The angle grows with i, which gives the counter-clockwise order. The start angle decides
        // whether a corner or a side faces forward: eight points from 22.5 degrees fall at 67.5
        // and 112.5, so TowerMg's body has a flat side at the front, while the default of 90 puts
        // a corner there.
        float a = (startDeg + 360.0f * float(i) / float(n)) * Mathf::Deg2Rad;
        out.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
    return out;
}

// The order is counter-clockwise only while x0 < x1 and y0 < y1; swapping one pair would reverse
// it.
Part Box(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// A star of `n` points between `outer` and `inner` radii, the first point forward (+y) and `front` long.
Part Spikes(int n, float outer, float inner, float front, Vector2 c = {0, 0}) {
    Part out;
    // Tips and notches alternate, so n tips take 2n points spaced 180 / n degrees apart. TowerIce,
    // with n = 6, has a point every 30 degrees: its first tip reaches 0.5, the other five 0.42,
    // and the notches lie at 0.17.
    for (int i = 0; i < 2 * n; ++i) {
        float a = (90 + 180.0f * float(i) / float(n)) * Mathf::Deg2Rad;
        // Index 0 is the forward tip; after it odd indices are notches and even ones are tips.
        // With all three radii equal the result is a plain regular polygon, which is how
        // CreepDrone gets its eight-sided hub from n = 4.
        float r = i == 0 ? front : i % 2 ? inner : outer;
        out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return out;
}

// A shape symmetric about the y axis from its right half, listed from the top on the axis down to the bottom on
// the axis.
Part Mirror(std::initializer_list<Vector2> right) {
    std::vector<Vector2> half(right);
    Part out;
    // The left half goes first, from top to bottom, because going down the left and up the right
    // is counter-clockwise when y points up.
    for (Vector2 p : half) out.push_back({-p.x, p.y});
    // The right half follows from bottom to top. Points on the axis are left out since the left
    // half already holds them; the exact comparison with 0 works because the table writes them as
    // a literal 0. ShotBullet's four points become six: top, two on the left, bottom, two on the
    // right.
    for (size_t i = half.size(); i-- > 0;)
        if (half[i].x != 0) out.push_back(half[i]);
    return out;
}

using Table = std::vector<std::pair<std::string_view, std::vector<Part>>>;

const Table& All() {
    // A new row must keep every part counter-clockwise and wholly visible from the mean of its
    // points; a shape that cannot do so has to be split into several parts. CreepWalker shows how
    // close this can be: its four y values average -0.18, just above the notch at -0.22. With the
    // notch at -0.1 the mean would be -0.15, below the notch and so outside the body. The names
    // are views of string literals, which outlive the table.
    static const Table table = {
        // Towers: the turret from above, barrels forward.
        {"TowerMg", {Ngon(8, 0.34f, 0.34f, {0, -0.12f}, 22.5f), Box(-0.17f, 0, -0.07f, 0.5f), Box(0.07f, 0, 0.17f, 0.5f)}},
        {"TowerCannon", {Box(-0.42f, -0.44f, 0.42f, 0.1f),
                         Mirror({{0, 0.48f}, {0.09f, 0.36f}, {0.09f, 0}, {0, 0}}),
                         {{-0.31f, 0}, {-0.13f, 0}, {-0.13f, 0.3f}, {-0.22f, 0.42f}, {-0.31f, 0.3f}},
                         {{0.13f, 0}, {0.31f, 0}, {0.31f, 0.3f}, {0.22f, 0.42f}, {0.13f, 0.3f}}}},
        {"TowerIce", {Spikes(6, 0.42f, 0.17f, 0.5f)}},
        {"TowerAcid", {Ngon(20, 0.37f, 0.37f, {0, -0.12f}), {{-0.15f, 0.12f}, {0.15f, 0.12f}, {0.06f, 0.5f}, {-0.06f, 0.5f}}}},
        {"TowerThunder", {Ngon(16, 0.22f, 0.22f), {{0, 0.5f}, {-0.1f, 0.06f}, {-0.36f, -0.21f}, {0, -0.12f},
                                                   {0.36f, -0.21f}, {0.1f, 0.06f}}}},
        // Creeps: the body from above, head forward.
        {"CreepWalker", {{{0, 0.5f}, {-0.42f, -0.5f}, {0, -0.22f}, {0.42f, -0.5f}}}},
        {"CreepRunner", {{{0, 0.5f}, {-0.16f, -0.5f}, {0, -0.34f}, {0.16f, -0.5f}},
                         {{-0.14f, 0.05f}, {-0.42f, -0.35f}, {-0.16f, -0.25f}},
                         {{0.14f, 0.05f}, {0.16f, -0.25f}, {0.42f, -0.35f}}}},  // swept-back fins
        {"CreepBrute", {Mirror({{0, 0.44f}, {0.3f, 0.4f}, {0.48f, 0.12f}, {0.44f, -0.36f}, {0.2f, -0.5f}, {0, -0.46f}})}},
        {"CreepShield", {Ngon(12, 0.28f, 0.3f, {0, -0.16f}), {{-0.46f, 0.16f}, {0.46f, 0.16f}, {0.36f, 0.46f}, {-0.36f, 0.46f}}}},
        {"CreepMedic", {Mirror({{0, 0.5f}, {0.15f, 0.32f}, {0.15f, 0.15f}, {0.45f, 0.15f}, {0.45f, -0.15f}, {0.15f, -0.15f},
                                {0.15f, -0.48f}, {0, -0.48f}})}},
        {"CreepCarrier", {Mirror({{0, 0.5f}, {0.3f, 0.26f}, {0.3f, -0.5f}, {0, -0.5f}}), Box(-0.46f, -0.3f, -0.3f, 0.1f),
                          Box(0.3f, -0.3f, 0.46f, 0.1f)}},
        {"CreepTransporter", {Mirror({{0, 0.5f}, {0.28f, 0.36f}, {0.28f, -0.46f}, {0, -0.46f}}),
                              Box(-0.44f, 0.08f, -0.28f, 0.34f), Box(0.28f, 0.08f, 0.44f, 0.34f),
                              Box(-0.44f, -0.42f, -0.28f, -0.16f), Box(0.28f, -0.42f, 0.44f, -0.16f)}},
        {"CreepSpiked", {Spikes(8, 0.5f, 0.27f, 0.5f)}},
        {"CreepRound", {Ngon(24, 0.44f, 0.44f, {0, -0.05f}), {{-0.12f, 0.34f}, {0.12f, 0.34f}, {0, 0.5f}}}},
        {"CreepMummy", {Ngon(6, 0.3f, 0.34f, {0, -0.14f}), Box(-0.44f, -0.05f, -0.27f, 0.46f), Box(0.27f, -0.05f, 0.44f, 0.46f)}},
        {"CreepBeetle", {Ngon(20, 0.32f, 0.4f, {0, -0.1f}), {{-0.22f, 0.2f}, {-0.05f, 0.27f}, {-0.17f, 0.5f}},
                         {{0.05f, 0.27f}, {0.22f, 0.2f}, {0.17f, 0.5f}}}},
        {"CreepPhantom", {Mirror({{0, 0.5f}, {0.26f, 0.4f}, {0.36f, 0.1f}, {0.36f, -0.46f}, {0.18f, -0.34f}, {0.1f, -0.5f},
                                  {0, -0.36f}})}},
        {"CreepBombCarrier", {Ngon(5, 0.34f, 0.34f, {0, 0.1f}), Ngon(16, 0.24f, 0.24f, {0, -0.26f})}},
        {"CreepThief", {Mirror({{0, 0.5f}, {0.2f, -0.1f}, {0.2f, -0.5f}, {0, -0.36f}}), Ngon(12, 0.2f, 0.2f, {-0.28f, -0.2f})}},
        {"CreepDrone", {Spikes(4, 0.12f, 0.12f, 0.12f), Ngon(12, 0.15f, 0.15f, {-0.3f, 0.3f}), Ngon(12, 0.15f, 0.15f, {0.3f, 0.3f}),
                        Ngon(12, 0.15f, 0.15f, {-0.3f, -0.3f}), Ngon(12, 0.15f, 0.15f, {0.3f, -0.3f}),
                        {{-0.33f, 0.24f}, {0.24f, -0.33f}, {0.33f, -0.24f}, {-0.24f, 0.33f}},
                        {{0.24f, 0.33f}, {-0.33f, -0.24f}, {-0.24f, -0.33f}, {0.33f, 0.24f}},
                        {{-0.08f, 0.1f}, {0.08f, 0.1f}, {0, 0.5f}}}},
        {"CreepPlane", {Mirror({{0, 0.5f}, {0.08f, 0.3f}, {0.5f, -0.28f}, {0.5f, -0.42f}, {0.12f, -0.3f}, {0, -0.46f}})}},
        // Bosses: large and unlike any of their kind.
        {"BossWarlord", {Spikes(10, 0.5f, 0.36f, 0.5f), Ngon(10, 0.3f, 0.3f)}},
        {"BossGiant", {Box(-0.3f, -0.42f, 0.3f, 0.3f), Box(-0.5f, -0.2f, -0.3f, 0.5f), Box(0.3f, -0.2f, 0.5f, 0.5f),
                       Box(-0.14f, 0.3f, 0.14f, 0.46f)}},
        {"BossSkyTerror", {Mirror({{0, 0.5f}, {0.12f, 0.2f}, {0.5f, 0.35f}, {0.42f, -0.1f}, {0.5f, -0.4f}, {0.2f, -0.25f},
                                   {0, -0.5f}})}},
        {"BossFortress", {Mirror({{0, 0.5f}, {0.5f, -0.24f}, {0.5f, -0.38f}, {0, -0.28f}}), Box(-0.32f, -0.5f, -0.16f, -0.1f),
                          Box(0.16f, -0.5f, 0.32f, -0.1f)}},
        {"BossPharaoh", {Mirror({{0, 0.5f}, {0.22f, 0.42f}, {0.5f, -0.1f}, {0.32f, -0.5f}, {0, -0.4f}}), Box(-0.5f, -0.5f, -0.4f, 0.5f)}},
        // Shots: nose forward, drawn small.
        {"ShotBullet", {Mirror({{0, 0.5f}, {0.16f, 0.3f}, {0.16f, -0.5f}, {0, -0.5f}})}},
        {"ShotShell", {Mirror({{0, 0.5f}, {0.13f, 0.3f}, {0.13f, -0.3f}, {0, -0.3f}}),
                       {{0, -0.1f}, {-0.32f, -0.5f}, {0, -0.4f}, {0.32f, -0.5f}}}},
        {"ShotShard", {{{0, 0.5f}, {-0.17f, 0.05f}, {0, -0.5f}, {0.17f, 0.05f}}}},
        {"ShotBlob", {Ngon(16, 0.38f, 0.38f, {0, 0.1f}), {{-0.22f, -0.08f}, {0, -0.5f}, {0.22f, -0.08f}}}},
        {"ShotBolt", {{{0.14f, 0.5f}, {-0.26f, -0.04f}, {0.12f, 0.06f}}, {{-0.12f, -0.06f}, {-0.14f, -0.5f}, {0.26f, 0.04f}}}},
    };
    return table;
}

}  // namespace

// Compares the names one after another, case included, and the first match wins, so a second row
// with the same name would never be found. The pointer refers to the table itself and is not the
// caller's to free.
const std::vector<Part>* Find(std::string_view name) {
    for (const auto& [n, parts] : All())
        if (n == name) return &parts;
    return nullptr;
}

// The order is that of the table's rows, so inserting a row shifts the names after it.
std::vector<std::string_view> Names() {
    std::vector<std::string_view> out;
    for (const auto& entry : All()) out.push_back(entry.first);
    return out;
}

}  // namespace engine::Silhouettes

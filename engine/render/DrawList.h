#pragma once
// What one frame draws, back to front, in logical screen pixels (1366 x 768, y up, origin at the bottom left).
// The scene drawer fills it from the scene; a backend turns it into pixels.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine {

class GameObject;

enum class DrawKind {
    Polygon,  // `points` around their centroid, filled with `color`, edged by the outline
    Band,     // a strip `width` pixels wide along `points`
    Sprite,   // the sprite's `uv` part mapped onto the quad `points` (bottom left, bottom right, top right, top left)
    Text,     // `lines` laid out in `rect`
};

struct DrawCommand {
    DrawKind kind = DrawKind::Polygon;
    std::vector<Vector2> points;
    Color color;
    OutlineStyle outline = OutlineStyle::None;
    float outlineWidth = 0;
    Color outlineColor = Color::black();
    float width = 0;               // Band
    bool dashed = false;           // Band
    bool arrowAtEnd = false;       // Band
    std::string sprite;            // Sprite
    Rect uv{0, 0, 1, 1};           // Sprite: the part shown, 0..1 across the sprite, y up
    Rect rect;                     // Text: its box
    std::vector<TextLine> lines;   // Text
    TextAnchor alignment = TextAnchor::MiddleCenter;
    float textOutline = 0;
    const GameObject* source = nullptr;  // the object it shows
};

using DrawList = std::vector<DrawCommand>;

}  // namespace engine

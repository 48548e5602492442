#pragma once
// The building blocks of the tutorial's canvas, made in code: rectangles placed in logical screen pixels (1366 x 768,
// y up) relative to their parent, flat pictures and labels, and the easing curves of its animations.
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"
#include "game/tutorial/TutorialData.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace Tarvel::TutorialUi {

constexpr float W = engine::Canvas::referenceWidth;
constexpr float H = engine::Canvas::referenceHeight;

// An object with a rectangle of `size` at `pos` from its parent.
engine::GameObject* Node(engine::Transform* parent, const char* name, engine::Vector2 pos, engine::Vector2 size);
// A flat rectangle of `color`; `raycast`: it takes the pointers over it.
engine::Image* Panel(engine::Transform* parent, const char* name, engine::Vector2 pos, engine::Vector2 size,
                     engine::Color color, bool raycast);
engine::Text* Label(engine::Transform* parent, const char* name, engine::Vector2 pos, engine::Vector2 size,
                    const std::string& text, int fontSize, engine::Color color = engine::Color::white());
void SetPos(engine::Transform* t, engine::Vector2 p);
// `ease` at `t` (clamped to 0..1).
float Ease(TutorialEase ease, float t);
// An overshooting ease-out (the dialogue's character and arrow).
float OutBack(float t);

}  // namespace Tarvel::TutorialUi

/*
 * Creates the tutorial's objects and computes the curves that animate them. Panel and Label both
 * go through Node, which parents, places and sizes the object before they add a picture or text to
 * it. The curves keep no state, so the caller passes progress as a fraction of the whole
 * animation.
 */
#include "game/tutorial/TutorialUi.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tarvel::TutorialUi {

engine::GameObject* Node(engine::Transform* parent, const char* name, engine::Vector2 pos, engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::Create(name, parent->gameObject()->scene());
    // Parented before it is placed, so pos counts from the parent, which must not be null.
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition({pos.x, pos.y, 0});
    go->AddComponent<engine::RectTransform>()->size = size;
    return go;
}

engine::Image* Panel(engine::Transform* parent, const char* name, engine::Vector2 pos, engine::Vector2 size,
                     engine::Color color, bool raycast) {
    auto* img = Node(parent, name, pos, size)->AddComponent<engine::Image>();
    img->color = color;
    img->raycastTarget = raycast;
    return img;
}

engine::Text* Label(engine::Transform* parent, const char* name, engine::Vector2 pos, engine::Vector2 size,
                    const std::string& text, int fontSize, engine::Color color) {
    auto* t = Node(parent, name, pos, size)->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    return t;
}

void SetPos(engine::Transform* t, engine::Vector2 p) {
    if (t) t->SetLocalPosition({p.x, p.y, 0});
}

float Ease(TutorialEase ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case TutorialEase::InQuad: return t * t;
        case TutorialEase::OutQuad: return t * (2 - t);
        // Two half parabolas that meet at 0.5: 0.25 gives 0.125 and 0.75 gives 0.875.
        case TutorialEase::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case TutorialEase::Linear: break;
    }
    return t;
}

float OutBack(float t) {
    // Shifted to -1..0, so the cubic starts at 0, passes 1 (about 1.09 at half time) and settles
    // on 1.
    t = std::clamp(t, 0.0f, 1.0f) - 1;
    constexpr float s = 1.70158f;
    return t * t * ((s + 1) * t + s) + 1;
}

}  // namespace Tarvel::TutorialUi

#pragma once
// Floating texts of the battle (damage numbers, swap fees, short messages) over world positions, from a pool of
// copies of one template item that grows by one whenever every item is busy and never shrinks. A text is placed
// once, rises 120 in 0.2 s and settles to 110 over 0.5 s, grows from half size, fades after 0.5 s over 1 s and
// frees its item 1.5 s after it showed; every other text (the first, the third, ...) also drifts right. The
// animation runs in game time. Switching damage numbers off in the settings hides every text on screen.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Text;
class Transform;
}

namespace Dravik {

class UITextOverlayItem : public engine::Component {
public:
    static constexpr float RiseSeconds = 0.2f, Rise = 120;
    static constexpr float SettleSeconds = 0.5f, Settle = 110;
    static constexpr float GrowSeconds = 0.3f, StartScale = 0.5f;
    static constexpr float FadeDelay = 0.5f;

    void Init();
    void Show(const std::string& text, engine::Vector3 worldPos, engine::Color color, const engine::Sprite* sprite,
              bool drift);
    void Update() override;
    void Visit(engine::FieldVisitor& v) override;

    engine::Vector3                    targetPos;
    engine::Ref<engine::Text>          label;
    engine::Ref<engine::Image>         icon;
    engine::Ref<engine::GameObject>    thisObj;
    engine::Ref<engine::RectTransform> rectT;
    engine::Ref<engine::CanvasGroup>   canvasG;
    bool                               isShowing = false;

    // The animation's progress, for tests and the pool.
    float   elapsed = 0;
    float   driftBy = 0;  // 0: no drift
    engine::Vector2 anchor;
};

class UIOverlayText : public engine::Component {
public:
    static constexpr int PoolSize = 30;
    static float duration;  // the fade's length

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Show(const std::string& text, engine::Vector3 worldPos, engine::Color color, const engine::Sprite* sprite);
    void OnSetIsShowing(bool on);
    void Visit(engine::FieldVisitor& v) override;

    // The canvas position of a world position: its screen point, depth dropped, times the scale factor, from the
    // layer's pivot.
    static engine::Vector2 CanvasPos(engine::Vector3 world, const engine::RectTransform* layer);
    // The layer under `canvas` with its template item.
    static UIOverlayText* Build(engine::Transform* canvas);
    static void RegisterTypes();
    // Texts shown in this battle.
    static int& showCount();

    engine::Ref<engine::GameObject>             rootOverlayItem;
    std::vector<engine::Ref<UITextOverlayItem>> overlayItemList;

private:
    UITextOverlayItem* NewItem();
    engine::EventToken text_, digit_;
    bool filled_ = false;
};

}  // namespace Dravik

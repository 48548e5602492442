#pragma once
// The stack of short messages of the battle (invalid actions and the like): each message takes a free item,
// pops in, holds and fades out in real time; when every item is busy one more is cloned from the template.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"
#include "game/battle_ui/UIScreen.h"

namespace Dravik {

struct UIMsgItem {
    engine::Ref<engine::GameObject> rootObj;
    engine::Ref<engine::RectTransform> rectT;
    engine::Ref<engine::CanvasGroup> canvasG;
    engine::Ref<engine::Text> label;
};

class UIMessage : public UIScreen {
public:
    static UIMessage* Instance() { return S().instance.get(); }
    static constexpr int StartItems = 5;
    static constexpr float PopDuration = 0.1f;
    static constexpr float SettleDuration = 0.25f;
    static constexpr float HoldDuration = 2.25f;
    static constexpr float FadeOutDuration = 1.0f;

    static void DisplayMessage(const std::string& msg);
    void DisplayMessageImpl(const std::string& msg);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Visit(engine::FieldVisitor& v) override;


    engine::Vector3 scale{1, 1, 1};
    float scaleZoomed = 1.15f;
    engine::Ref<engine::GameObject> messageObj;
    std::vector<UIMsgItem> msgList;
    // Above 0, the items stand in a column this far apart, in sibling order from the template's place down.
    float lineHeight = 0;

protected:
    void OnCreate() override;

private:
    // The battle's UIMessage, when one exists.
    struct State {
        engine::Ref<UIMessage> instance;
    };
    static State& S();
    UIMsgItem MakeItem(engine::GameObject* go);
    UIMsgItem& AddClone();
    void Prepare();
    void LayOut();
    engine::Vector3 firstPos_;
    bool prepared_ = false;
    engine::EventToken messageToken_;
};

}  // namespace Dravik

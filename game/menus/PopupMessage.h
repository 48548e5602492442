#pragma once
// The general message box: a title, a text, a close button and up to two labelled actions. Openers fill it in
// their opened callback with SetData; the actions run after the box has started closing.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/menus/Popup.h"

namespace engine {
class Button;
class RectTransform;
class Scene;
class Text;
}

namespace Tarvel {

class PopupMessage : public Popup {
public:
    static constexpr float HeightWithActions = 450;
    static constexpr float HeightWithoutActions = 400;

    void SetData(const std::string& title, const std::string& message, std::function<void()> onYesAction,
                 std::function<void()> onNoAction, const std::string& msgYes, const std::string& msgNo);
    void OnShow() override;
    void OnYesClick();
    void OnNoClick();

    // Opens the box with its content; `onClose` (may be empty) hears the end of its closing.
    static void Show(const std::string& title, const std::string& message, std::function<void()> onYes = nullptr,
                     std::function<void()> onNo = nullptr, const std::string& msgYes = "Yes",
                     const std::string& msgNo = "No", std::function<void()> onClose = nullptr);

    // The box that tells a rewarded video could not be shown.
    static void ShowAdsNotAvailable() { Show("Ads not available", "Ads not available", nullptr, nullptr, "Yes", "No"); }

    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::RectTransform> BG;
    engine::Ref<engine::Text>          txtTitle;
    engine::Ref<engine::Text>          txtMessage;
    engine::Ref<engine::Button>        btnClose;
    engine::Ref<engine::GameObject>    btnLayout;
    engine::Ref<engine::Button>        btnYes;
    engine::Ref<engine::Text>          txtYes;
    engine::Ref<engine::Button>        btnNo;
    engine::Ref<engine::Text>          txtNo;
    engine::Event<>                    OnYes;
    engine::Event<>                    OnNo;
};

// The paid shortcut: a question, a gem price, pay by gems or by a rewarded video. Every showing's close
// resumes a paused battle once.
class PopupConfirm : public Popup {
public:
    void Init(const std::string& textMessage, int32_t gem, std::function<void()> _clickGem,
              std::function<void()> _clickWatchAds, std::function<void()> _clickClose);
    void OnClickGem();
    void OnClickAds();
    void OnShow() override;
    void Close() override;

    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Text>   tmp_message;
    engine::Ref<engine::Text>   tmp_gemCost;
    engine::Ref<engine::Button> btn_Gem;
    engine::Ref<engine::Button> btn_WatchAds;
    engine::Ref<engine::Button> btn_close;
    std::function<void()>       clickGem;
    std::function<void()>       clickWatchAds;
    std::function<void()>       clickClose;

    // Restores the time scale and state the battle's pause stored (the battle sets it).

private:
    bool resumed_ = true;  // this showing has resumed the battle
};

// The popup templates built in code, registered under "Popups/<id name>".
class MenuPopupTemplates {
public:
    static void Register();
    // The frame of a popup of class T: an inactive full-screen root with a dimmed backdrop, and a centred box
    // (the content root, animated on open and close).
    template <class T>
    static T* Frame(engine::Scene& scene, PopupID id, engine::Vector2 boxSize, engine::Transform** box) {
        engine::GameObject* go = FrameObject(scene, id, boxSize, box);
        T* popup = go->AddComponent<T>();
        popup->popupID = id;
        popup->root = *box;
        return popup;
    }

private:
    static engine::GameObject* FrameObject(engine::Scene& scene, PopupID id, engine::Vector2 boxSize,
                                           engine::Transform** box);
};

}  // namespace Tarvel

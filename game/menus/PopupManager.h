#pragma once
// The one owner of the popups: loads their templates ("Popups/" + the id's name), keeps every popup made,
// opens them by id, stacks them (the manager's last child is drawn on top), closes the topmost one, handles the
// back key and announces every finished opening.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/data/GameRoot.h"
#include "game/data/Singleton.h"
#include "game/menus/Popup.h"
#include "game/menus/PopupID.h"

namespace engine {
class Camera;
}

namespace Tarvel {

class PopupManager : public Singleton<PopupManager> {
public:
    static constexpr const char* ObjectName = "PopupManager";
    static constexpr int SortingOrder = 20;

    // The manager of the run, made under an object that survives scene loads when none exists.
    static PopupManager* GetOrCreate();

    void Start() override;       // preloads `preInstantsPopups`
    void LateUpdate() override;  // the back key

    template <class T>
    void OpenPopup(PopupID popupID, std::function<void(T*)> onOpened = nullptr, float delay = 0.0f) {
        OpenPopupAny(popupID, onOpened ? std::function<void(Popup*)>([onOpened](Popup* p) { onOpened(static_cast<T*>(p)); })
                                       : std::function<void(Popup*)>(), delay);
    }
    void OpenPopupAny(PopupID popupID, std::function<void(Popup*)> onOpened, float delay = 0.0f);
    Popup* GetPopup(PopupID popupID) const;
    void CloseCurrentPopup();
    template <class T>
    void OnClosePopup(PopupID popupID, std::function<void(T*)> onOpened = nullptr) {
        Popup* p = GetPopup(popupID);
        if (!p || !p->gameObject()->activeSelf()) return;
        if (onOpened) onOpened(static_cast<T*>(p));
        p->Close();
    }
    bool hasPopup() const;
    bool IsPopupActive(PopupID popupID) const;
    // Binds the popup canvas to the scene's camera and hides every shown popup without its close events.
    void OnSetupCamera(engine::Camera* camera);

    static std::string TemplatePath(PopupID popupID);

    void Visit(engine::FieldVisitor& v) override;

    std::vector<PopupID>             preInstantsPopups;
    std::vector<engine::Ref<Popup>>  popups;
    engine::Ref<engine::GameObject>  canvas;
    // The running game's: a popup finished showing.
    static engine::Event<PopupID, Popup*>& OnShowDone() { return GameScope().State<ShowDone>().event; }
    struct ShowDone {
        engine::Event<PopupID, Popup*> event;
    };
    std::string                      path = "Popups/";
    bool                             isInit = false;
    PopupID                          showingPopup = PopupID::PopupComingSoon;

    // Whether the back key went down this frame; unset reads the Escape key of the input.
    // Whether the battle is in its playing state (the battle sets it); unset reads as not playing.

private:
    engine::Routine PreloadRoutine();
    engine::Routine OpenRoutine(PopupID popupID, std::function<void(Popup*)> onOpened, float delay);
    Popup* Create(PopupID popupID);
};

}  // namespace Tarvel

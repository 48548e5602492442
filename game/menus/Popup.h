#pragma once
// The base of every dialog: a UI object made from a template, cached by the popup manager and shown again and
// again. Opening and closing run in real time, so popups work while the battle is paused underneath them.
//
// Listeners added to `onOpen` or `onClose` live for one showing (the deactivation drops them); listeners of
// `onCloseDone` stay until their owner removes them.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/menus/PopupID.h"

namespace Tarvel {

class PopupAnimator;

class Popup : public engine::Component {
public:
    static constexpr float CloseSeconds = 0.7f;   // real time from a close to the deactivation
    static constexpr float RetrySeconds = 0.1f;   // real time before a second try of a blocked close

    void Awake() override;      // finds the animator on the popup's own object
    void OnDisable() override;  // stops the popup's routines, drops the one-showing listeners

    virtual void OnShow();
    // Starts a close; does nothing while `skipClose` is set or a close is running.
    virtual void Close();
    virtual engine::Routine IEClose();
    virtual engine::Routine DestroyPopup();
    // Plays the close animation only.
    void Hide();

    bool skipClose() const { return skipClose_; }
    void skipClose(bool value) { skipClose_ = value; }
    bool isClosing() const { return isClosing_; }
    PopupAnimator* animator() const { return animator_.get(); }

    void Visit(engine::FieldVisitor& v) override;

    PopupID                        popupID = PopupID::None;
    engine::Event<>                onOpen;
    engine::Event<>                onClose;
    engine::Event<>                onCloseDone;
    engine::Ref<engine::Transform> root;
    float                          rootBaseSize = 1.0f;
    bool                           isPopupGameWin = false;

protected:
    // The end of a close: `onClose`, deactivation, the manager's `showingPopup`, `onCloseDone`. A listener that
    // throws is logged; the popup is deactivated all the same, so it can open again.
    void FinishClose();

    bool skipClose_ = false;
    bool isClosing_ = false;
    engine::Ref<PopupAnimator> animator_;
};

}  // namespace Tarvel

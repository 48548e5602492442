/*
 * Runs one showing of a popup from OnShow to FinishClose. Close either plays the animation and
 * finishes after CloseSeconds, or finishes at once when there is no animator. Close sets
 * isClosing_ and only OnShow clears it here, so further Close calls in the same showing do
 * nothing.
 */
#include "game/menus/Popup.h"

#include <exception>
#include <string>

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/menus/PopupAnimator.h"
#include "game/menus/PopupManager.h"
#include "game/services/AudioManager.h"

namespace Tarvel {

namespace {

void InvokeGuarded(const engine::Event<>& e, const char* what) {
    try {
        e.Invoke();
    } catch (const std::exception& ex) {
        engine::Log::Error(std::string("Popup: a listener of ") + what + " failed: " + ex.what());
    } catch (...) {
        engine::Log::Error(std::string("Popup: a listener of ") + what + " failed");
    }
}

}  // namespace

void Popup::Visit(engine::FieldVisitor& v) {
    v.Field("popupID", popupID);
    v.Field("root", root);
    v.Field("rootBaseSize", rootBaseSize);
    v.Field("isPopupGameWin", isPopupGameWin);
}

void Popup::Awake() { animator_ = GetComponent<PopupAnimator>(); }

void Popup::OnDisable() {
    StopAllRoutines();
    onOpen.Clear();
    onClose.Clear();
}

void Popup::OnShow() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound("OpenPopup");
    gameObject()->SetActive(true);
    isClosing_ = false;
    onOpen.Invoke();
    if (animator_) animator_->Play("Open");
}

void Popup::Close() {
    if (skipClose_ || isClosing_) return;
    isClosing_ = true;
    if (animator_) {
        animator_->Play("Close");
        StartRoutine(DestroyPopup());
    } else {
        FinishClose();
    }
}

engine::Routine Popup::IEClose() {
    co_await engine::WaitRealSeconds{RetrySeconds};
    Close();
}

engine::Routine Popup::DestroyPopup() {
    // The popup's CloseSeconds is 0.7 and the animator's is 0.25, so the shrink ends about 0.45
    // seconds before the object goes inactive.
    co_await engine::WaitRealSeconds{CloseSeconds};
    FinishClose();
}

void Popup::FinishClose() {
    // Has to run before the deactivation: OnDisable clears onClose, and its listeners would never
    // hear of the close.
    InvokeGuarded(onClose, "onClose");
    gameObject()->SetActive(false);
    if (PopupManager* manager = PopupManager::Instance()) manager->showingPopup = PopupID::None;
    if (onCloseDone.Count() > 0) InvokeGuarded(onCloseDone, "onCloseDone");
}

void Popup::Hide() {
    if (animator_) animator_->Play("Close");
}

}  // namespace Tarvel

/*
 * Makes popups from templates on first use and keeps them hidden for reuse. An opening runs as a
 * routine over several frames: find or make the popup, wait out a running close, let the caller
 * fill it, show it, then announce it. The order of the manager's children is the stack that
 * opening and the back key share. Because routines are suspended between frames, they look popups
 * up again or test a reference after waiting.
 */
#include "game/menus/PopupManager.h"

#include "engine/assets/Templates.h"
#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/data/GameRoot.h"
#include "game/data/SceneName.h"
#include "game/menus/BaseScene.h"
#include "game/menus/BattleBackKey.h"
#include "game/menus/BattlePause.h"
#include "game/menus/UiCanvas.h"
#include "game/services/EnumName.h"
#include "game/tutorial/TutorialManager.h"

namespace Tarvel {

namespace {
// A battle is being played (BattlePause); none is without one.
bool GamePlaying() {
    BattlePause* battle = GameScope().Find<BattlePause>();
    return battle && battle->IsGamePlaying();
}
}  // namespace

void PopupManager::Visit(engine::FieldVisitor& v) {
    v.Field("preInstantsPopups", preInstantsPopups);
    v.Field("canvas", canvas);
    v.Field("path", path);
}

PopupManager* PopupManager::GetOrCreate() {
    if (PopupManager* m = Instance()) return m;
    engine::GameObject* go = engine::GameObject::Create(ObjectName);
    UiCanvas::MakeCanvas(go, SortingOrder);
    auto* m = go->AddComponent<PopupManager>();
    m->canvas = go;
    engine::SceneManager::DontDestroyOnLoad(go);
    Registered() = m;
    return m;
}

// Templates are registered under this fixed prefix, while Create looks them up under the `path`
// field, so the two must stay equal.
std::string PopupManager::TemplatePath(PopupID popupID) { return "Popups/" + EnumName(popupID); }

void PopupManager::Start() { StartRoutine(PreloadRoutine()); }

// Returns null when the template is missing or holds no Popup. The new popup is not yet in
// `popups`; the caller adds it.
Popup* PopupManager::Create(PopupID popupID) {
    engine::GameObject* tpl = engine::Templates::Load(path + EnumName(popupID));
    if (!tpl) return nullptr;
    engine::GameObject* go = engine::Instantiate(tpl, transform(), false);
    Popup* popup = go ? go->GetComponent<Popup>() : nullptr;
    if (!popup) {
        engine::Log::Error("PopupManager: the template of " + EnumName(popupID) + " has no popup");
        if (go) engine::Object::Destroy(go);
        return nullptr;
    }
    go->SetName(EnumName(popupID));
    // OpenRoutine shows only an inactive popup, so a new one has to start hidden.
    go->SetActive(false);
    return popup;
}

engine::Routine PopupManager::PreloadRoutine() {
    // Walks a copy, since the list could change while the routine is suspended between two ids.
    for (PopupID id : std::vector<PopupID>(preInstantsPopups)) {
        co_await engine::WaitNextFrame{};
        if (GetPopup(id)) continue;
        // A template that cannot be read is logged and skipped; the others still load and the back key works.
        if (Popup* p = Create(id)) popups.push_back(p);
    }
    // LateUpdate ignores the back key until now: with three ids to preload, that is after three
    // one-frame waits.
    isInit = true;
}

void PopupManager::OpenPopupAny(PopupID popupID, std::function<void(Popup*)> onOpened, float delay) {
    showingPopup = popupID;
    StartRoutine(OpenRoutine(popupID, std::move(onOpened), delay));
}

// A popup that is already open and not closing is left as it is, and `onOpened` is not called for
// it.
engine::Routine PopupManager::OpenRoutine(PopupID popupID, std::function<void(Popup*)> onOpened, float delay) {
    Popup* popup = GetPopup(popupID);
    bool openedLoading = false;
    if (!popup) {
        // The template is read in a later frame, as a resource request would finish.
        co_await engine::WaitNextFrame{};
        // The preload or another request may have made the popup during the waited frame.
        popup = GetPopup(popupID);
        if (!popup) {
            popup = Create(popupID);
            if (!popup) {
                engine::Log::Error("PopupManager: cannot open " + EnumName(popupID));
                co_return;
            }
            // The delay counts only when the popup is first made: with 0.5 the loading popup
            // covers half a second, and later openings skip it. The loading popup itself is asked
            // for with 0, so it does not call for another.
            if (delay > 0) {
                OpenPopupAny(PopupID::PopupLoading, nullptr, 0);
                openedLoading = true;
                co_await engine::WaitSeconds{delay};
            }
            popups.push_back(popup);
        }
    }
    engine::Ref<Popup> target(popup);
    // A request that comes while the popup plays its close waits for the close to end, so it is not lost.
    if (popup->gameObject()->activeSelf() && popup->isClosing()) {
        engine::WaitWhile closing{[target] { return target && target->gameObject()->activeSelf(); }};
        co_await closing;
        if (!target) co_return;
    }
    if (!target->gameObject()->activeSelf()) {
        // Runs before OnShow, so that PopupMessage, for one, has its texts and buttons set when it
        // appears.
        if (onOpened) onOpened(target.get());
        if (openedLoading)
            target->onOpen.Subscribe([this] { OnClosePopup<Popup>(PopupID::PopupLoading); });
        target->OnShow();
        // CloseCurrentPopup searches from the last child, so this also makes the popup the first
        // to be closed.
        target->transform()->SetAsLastSibling();
        co_await engine::WaitNextFrame{};
        if (target) OnShowDone().Invoke(popupID, target.get());
    } else if (openedLoading) {
        OnClosePopup<Popup>(PopupID::PopupLoading);
    }
}

Popup* PopupManager::GetPopup(PopupID popupID) const {
    for (auto& p : popups)
        if (p && p->popupID == popupID) return p.get();
    return nullptr;
}

void PopupManager::CloseCurrentPopup() {
    auto& children = transform()->children();
    for (int i = int(children.size()) - 1; i >= 0; --i) {
        Popup* p = children[size_t(i)]->gameObject()->GetComponent<Popup>();
        if (!p || !p->gameObject()->activeSelf()) continue;
        // Returns instead of going on to the next child, so a back key press never closes a popup
        // underneath.
        if (p->isPopupGameWin || p->isClosing()) return;
        p->Close();
        StartRoutine(p->IEClose());
        return;
    }
}

// A popup still playing its close is active and counts, so the back key does not open the settings
// meanwhile.
bool PopupManager::hasPopup() const {
    for (auto& p : popups)
        if (p && p->gameObject()->activeSelf()) return true;
    return false;
}

bool PopupManager::IsPopupActive(PopupID popupID) const {
    for (auto& p : popups)
        if (p && p->popupID == popupID && p->gameObject()->activeSelf()) return true;
    return false;
}

void PopupManager::OnSetupCamera(engine::Camera* camera) {
    engine::GameObject* c = canvas ? canvas.get() : gameObject();
    UiCanvas::BindCamera(c, camera, 2.0f, "UI");
    UiCanvas::SetSortingOrder(c, SortingOrder);
    for (auto& p : popups)
        if (p && p->gameObject()->activeSelf()) p->gameObject()->SetActive(false);
}

// One press does one thing at most: close a popup, else a menu of the battle, else open the
// in-game settings. CloseTopmostMenu both closes and reports whether it did, so the order of the
// tests matters.
void PopupManager::LateUpdate() {
    if (!isInit || TutorialManager::IsPlaying()) return;
    bool pressed = engine::Input::GetKeyDown(engine::KeyCode::Escape);
    if (!pressed) return;
    if (hasPopup()) {
        CloseCurrentPopup();
    } else if (BattleBackKey* battle = BattleScope().Find<BattleBackKey>(); battle && battle->CloseTopmostMenu()) {
        // the battle's own menu was the topmost
    } else if (BaseScene::currentSceneName() == SceneName::GameScene && GamePlaying()) {
        OpenPopupAny(PopupID::PopupSettingInGame, nullptr, 0);
    }
}

}  // namespace Tarvel

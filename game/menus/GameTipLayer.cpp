/*
 * Builds the tip layer as a tree of nodes on its own canvas, then hands the parts to a
 * GameTipManager on a separate object of the same scene. The blocker, the hand group and the
 * bubble are siblings under one layer node, which the manager also receives as a whole. Build only
 * creates and connects; showing, placing and hiding the parts is left to the manager it returns.
 */
#include "game/menus/GameTipLayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/MenuUi.h"
#include "game/menus/PopupManager.h"
#include "game/menus/UiCanvas.h"
#include "game/tutorial/GameTipManager.h"

namespace Tarvel {

GameTipManager* GameTipLayer::Build(engine::Scene& scene) {
    engine::GameObject* root = MenuUi::Node(nullptr, "GameTipCanvas", {683, 384}, MenuUi::ScreenSize, &scene);
    UiCanvas::MakeCanvas(root, SortingOrder);
    engine::GameObject* layer = MenuUi::Node(root->transform(), "Tip", {0, 0}, MenuUi::ScreenSize);

    engine::Image* block = MenuUi::Panel(layer->transform(), "BlockInput", {0, 0}, MenuUi::ScreenSize, "",
                                         {0, 0, 0, 0});
    // The blocker has an alpha of 0, so nothing on screen would show that it is active. It starts
    // switched off so that the menu or the battle takes input until a tip needs it.
    block->gameObject()->SetActive(false);

    engine::GameObject* group = MenuUi::Node(layer->transform(), "HandGroup", {0, 0}, {10, 10});
    engine::Image* hand = MenuUi::Panel(group->transform(), "Hand", {0, 100}, {44, 60}, "Hand",
                                        {1, 0.9f, 0.75f, 1});
    // The hand lies over the object it points at, so it must not catch the press meant for that
    // object.
    hand->raycastTarget = false;
    // Shown by the first tip that has a marked object to point at; a tip without one points at nothing.
    group->SetActive(false);

    // Narrow enough that a bubble pushed against the screen's left edge clears the battle's first tower button.
    engine::Image* bubble = MenuUi::Panel(layer->transform(), "Dialogue", {0, 0}, {400, 120}, "",
                                          {0.1f, 0.1f, 0.16f, 0.94f});
    // The bubble's own area lets presses through; its close button is a separate child with its
    // own press handling.
    bubble->raycastTarget = false;
    engine::Text* text = MenuUi::Label(bubble->transform(), "Message", {0, 8}, {370, 90}, "");
    text->fontSize = 20;
    engine::Button* close = MenuUi::MakeButton(bubble->transform(), "BtnClose", {160, -42}, {70, 32}, "OK");

    auto* m = engine::GameObject::Create("GameTipManager", &scene);
    // The object is inactive while the component is added and its references are filled, and is
    // activated only at the end. Code that runs on enabling therefore finds every part already
    // set.
    m->SetActive(false);
    GameTipManager* tips = m->AddComponent<GameTipManager>();
    tips->rct_TipParent = layer->GetComponent<engine::RectTransform>();
    tips->rct_HandGroup = group->GetComponent<engine::RectTransform>();
    tips->rct_Hand = hand->gameObject()->GetComponent<engine::RectTransform>();
    tips->rct_Dialogue = bubble->gameObject()->GetComponent<engine::RectTransform>();
    tips->tmp_message = text;
    tips->can_GameTip = layer;
    tips->btn_close = close;
    tips->img_blockInput = block;
    // The popup manager is looked up at each call instead of being captured, so the test holds no
    // pointer that could go stale. With no popup manager the tip counts as uncovered.
    tips->isCovered = [](const GameTip&) {
        PopupManager* popups = PopupManager::Instance();
        return popups && popups->hasPopup();
    };
    m->SetActive(true);
    return tips;
}

}  // namespace Tarvel

/*
 * Builds and animates small UI parts for the upgrade screens. No state is kept here: a caller
 * passes in a button, image or parent, and the builders return the component or text it fills
 * later. Buttons go through Reset to a blank hidden state and through ShowWired to a visible one.
 * The animations write absolute scales, so they suit objects whose resting scale is 1.
 */
#include "game/menus/PopupUpgradeTowerWidgets.h"

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/SpriteManager.h"
#include "game/menus/MenuUi.h"
#include "game/menus/StatCells.h"
#include "game/progress/Notice.h"
#include "game/progress/NoticeID.h"

namespace Tarvel {

// Clears what an earlier unit state left on the button, so a screen can reset its buttons first
// and then wire the ones it needs.
void UpgradeWidgets::Reset(const engine::Ref<engine::Button>& b) {
    if (!b) return;
    b->gameObject()->SetActive(false);
    b->interactable = true;
    b->onClick.Clear();
}

void UpgradeWidgets::ShowWired(const engine::Ref<engine::Button>& b, std::function<void()> action) {
    if (!b) return;
    b->gameObject()->SetActive(true);
    MenuUi::Rewire(b, std::move(action));
}

std::string UpgradeWidgets::SkillSprite(const std::string& icon) {
    Dravik::SpriteManager* sprites = Dravik::SpriteManager::Instance();
    // A missing sprite manager and a missing catalogue entry end alike: the icon name comes back
    // unchanged.
    const Dravik::SpriteRef* s = sprites ? sprites->GetSpriteSkill(icon) : nullptr;
    return s ? s->name : icon;
}

void UpgradeWidgets::Flash(engine::Image* image, bool stopRunning) {
    if (!image) return;
    engine::Transform* t = image->transform();
    if (stopRunning) {
        // Fades are registered on the image and scalings on its transform, so stopping both takes
        // two kills.
        engine::Tween::Kill(image);
        engine::Tween::Kill(t);
    }
    image->color.a = 1;
    t->SetLocalScale({1.3f, 1.3f, 1});
    auto scale = [t] { return t->localScale().x; };
    auto setScale = [t](float s) { t->SetLocalScale({s, s, 1}); };
    engine::Tween::To(t, scale, setScale, 1.0f, 0.5f)->SetUpdate(true);
    // The image is passed as a parameter, not captured: a coroutine copies its parameters into its
    // own frame, while captures would live in the temporary lambda, which is gone when the wait
    // ends.
    image->StartRoutine([](engine::Ref<engine::Image> img) -> engine::Routine {
        co_await engine::WaitRealSeconds{0.25f};
        if (!img) co_return;
        engine::Transform* tr = img->transform();
        engine::Tween::To(img.get(), [img] { return img ? img->color.a : 0.0f; },
                          [img](float a) { if (img) img->color.a = a; }, 0.0f, 0.8f)->SetUpdate(true);
        // Counted from the start of the flash, the fade ends at 0.25 + 0.8 = 1.05 s and this
        // growth at 0.25 + 1 = 1.25 s.
        engine::Tween::To(tr, [tr] { return tr->localScale().x; }, [tr](float s) { tr->SetLocalScale({s, s, 1}); }, 1.1f, 1.0f)
            ->SetUpdate(true);
    }(engine::Ref<engine::Image>(image)));
}

void UpgradeWidgets::Pop(engine::GameObject* go) {
    if (!go) return;
    engine::Transform* t = go->transform();
    // A second Pop before the first has settled must not leave two tweens writing one scale.
    engine::Tween::Kill(t);
    t->SetLocalScale({1.6f, 1.6f, 1});
    engine::Tween::To(t, [t] { return t->localScale().x; }, [t](float s) { t->SetLocalScale({s, s, 1}); }, 1.0f, 0.3f)
        ->SetUpdate(true);
}

StatCellView* UpgradeWidgets::StatRow(engine::Transform* parent, std::string name, engine::Vector2 pos, std::string label) {
    engine::GameObject* row = MenuUi::Node(parent, std::move(name), pos, {420, 50});
    auto* cell = row->AddComponent<StatCellView>();
    engine::Text* title = MenuUi::Label(row->transform(), "Label", {-150, 0}, {110, 40}, label);
    title->fontSize = 20;
    title->alignment = engine::TextAnchor::MiddleLeft;
    MenuUi::Panel(row->transform(), "BarBG", {20, 0}, {220, 22}, "", {0.08f, 0.08f, 0.12f, 1});
    auto bar = [&](const char* n, engine::Color c) {
        engine::Image* img = MenuUi::Panel(row->transform(), n, {20, 0}, {216, 18}, "", c);
        img->type = engine::ImageType::Filled;
        img->fillMethod = engine::FillMethod::Horizontal;
        return img;
    };
    // Next is created before Current and so lies beneath it: with fills of 0.6 for Next and 0.4
    // for Current, only the stretch from 0.4 to 0.6 shows green.
    cell->nextProgress = bar("Next", {0.3f, 0.85f, 0.35f, 1});
    cell->curProgress = bar("Current", {0.95f, 0.7f, 0.2f, 1});
    cell->txtCurValue = MenuUi::Label(row->transform(), "Value", {170, 0}, {80, 40}, "");
    cell->txtCurValue->fontSize = 20;
    cell->txtPlusValue = MenuUi::Label(row->transform(), "Plus", {170, -24}, {80, 24}, "", {0.4f, 1, 0.4f, 1});
    cell->txtPlusValue->fontSize = 16;
    return cell;
}

StarEffectCellView* UpgradeWidgets::PerkRow(engine::Transform* parent, std::string name, engine::Vector2 pos, float height) {
    engine::Image* bg = MenuUi::Panel(parent, std::move(name), pos, {600, height}, "ShopCellBG", {0.1f, 0.12f, 0.18f, 1});
    // A tap on a locked row says what opens it (the row listens to its button).
    bg->gameObject()->AddComponent<engine::Button>();
    // Added after the button, so that the button is already on the object when the row component
    // arrives.
    auto* row = bg->gameObject()->AddComponent<StarEffectCellView>();
    engine::Transform* t = bg->transform();
    row->txtUnlockLevel = MenuUi::Label(t, "Level", {-255, 0}, {80, height}, "");
    row->txtUnlockLevel->fontSize = 18;
    row->txtDescription = MenuUi::Label(t, "Description", {20, 0}, {450, height}, "");
    row->txtDescription->fontSize = 16;
    row->txtDescription->alignment = engine::TextAnchor::MiddleLeft;
    row->objTick = MenuUi::Panel(t, "Tick", {270, 0}, {30, 30}, "Tick", engine::Color::green())->gameObject();
    row->objLock = MenuUi::Panel(t, "Lock", {270, 0}, {30, 30}, "Lock", {0.6f, 0.6f, 0.6f, 1})->gameObject();
    return row;
}

Notice* UpgradeWidgets::Badge(engine::Transform* parent, engine::Vector2 pos) {
    engine::GameObject* holder = MenuUi::Node(parent, "Notice", pos, {28, 28});
    auto* notice = holder->AddComponent<Notice>();
    notice->id = NoticeID::Max_Notice_ID;
    notice->needAddNotice = false;
    engine::Image* mark = MenuUi::Panel(holder->transform(), "BG", {0, 0}, {28, 28}, "NoticeMark", {0.9f, 0.1f, 0.1f, 1});
    // The mark is what gets shown and hidden, not the holder: its text goes with it as a child,
    // while the holder carrying the Notice component stays active.
    notice->bg = mark->gameObject();
    notice->txtMsg = MenuUi::Label(mark->transform(), "Text", {0, 0}, {28, 28}, "");
    mark->gameObject()->SetActive(false);
    return notice;
}

// Returns just the amount; icon and amount share the "Price" node, which is the one to switch off
// to hide both.
engine::Text* UpgradeWidgets::Price(engine::Transform* parent, std::string icon, engine::Vector2 pos) {
    engine::GameObject* holder = MenuUi::Node(parent, "Price", pos, {160, 32});
    MenuUi::Panel(holder->transform(), "Icon", {-40, 0}, {28, 28}, icon, engine::Color::white());
    engine::Text* t = MenuUi::Label(holder->transform(), "Amount", {20, 0}, {100, 32}, "");
    t->fontSize = 20;
    return t;
}

}  // namespace Tarvel

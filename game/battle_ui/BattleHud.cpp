/*
 * Builds the battle display in code under a given canvas: life and resources, buttons, wave
 * progress, messages and the countdown. The helpers at the top make the repeated pieces, and Build
 * places them at screen points and hands them to the components that drive them. The display stays
 * inactive while it is put together and is switched on once the references are filled in. The
 * view, button and progress components are then kept in the battle's scope, where Last() finds
 * them.
 */
#include "game/battle_ui/BattleHud.h"

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/render/Camera.h"
#include "game/battle/CameraControl.h"
#include "game/battle/CameraList.h"
#include "game/battle/Path.h"
#include "game/battle/QuorGameControl.h"
#include "game/battle/UICountdown.h"
#include "game/battle/SpawnManager.h"
#include "game/combat/UnitMainBase.h"
#include "game/battle_ui/UI.h"
#include "game/battle_ui/UIMessage.h"
#include "game/battle_ui/UIHUD.h"
#include "game/battle_ui/UIHUDButton.h"
#include "game/battle_ui/WaveProgress.h"
#include "game/menus/MenuUi.h"
#include "game/data/GameRoot.h"

namespace Tarvel {

namespace {

using engine::Color;
using engine::Transform;
using engine::Vector2;

// Translucent, for backdrops that may let the battle show through.
constexpr Color Dark{0.1f, 0.1f, 0.14f, 0.75f};
// The resource column is solid: creeps flying past behind it never show through its numbers.
constexpr Color Solid{0.1f, 0.1f, 0.14f, 1};
constexpr Color ButtonBlue{0.25f, 0.45f, 0.8f, 1};

// A bar or ring is a plain coloured image whose visible part is set by its fill amount. It takes
// no pointer hits, so it cannot block what lies beneath it.
engine::Image* Fill(Transform* parent, const char* name, Vector2 pos, Vector2 size, Color color,
                    engine::FillMethod method = engine::FillMethod::Horizontal) {
    engine::Image* img = MenuUi::Panel(parent, name, pos, size, "", color);
    img->type = engine::ImageType::Filled;
    img->fillMethod = method;
    img->raycastTarget = false;
    return img;
}

// A framework item: a backdrop with an icon child "Image" and a value child "Text".
engine::GameObject* Item(Transform* parent, const char* name, Vector2 pos, const char* icon, Color iconColor,
                         Color back = Solid) {
    // Measured from the middle of the 150 wide backdrop, the icon covers -70 to -30 and the text
    // -28 to 72, so the two never overlap.
    engine::Image* bg = MenuUi::Panel(parent, name, pos, {150, 48}, "", back);
    bg->raycastTarget = false;
    MenuUi::Panel(bg->transform(), "Image", {-50, 0}, {40, 40}, icon, iconColor)->raycastTarget = false;
    MenuUi::Label(bg->transform(), "Text", {22, 0}, {100, 44}, "0");
    return bg->gameObject();
}

engine::GameObject* Button(Transform* parent, const char* name, Vector2 pos, Vector2 size, const char* label,
                           Color color = ButtonBlue) {
    return MenuUi::MakeButton(parent, name, pos, size, label, nullptr, color)->gameObject();
}

// A call-wave button: its ring for the time to the next wave is "ProgressBG" with the fill "Progress".
engine::GameObject* SpawnButton(Transform* parent, const std::string& name) {
    engine::GameObject* b = Button(parent, name.c_str(), {0, 0}, {84, 84}, ">>", {0.8f, 0.35f, 0.2f, 1});
    // The ring sits under the button, so the button's face stays readable.
    engine::Image* bg = MenuUi::Panel(b->transform(), "ProgressBG", {0, -58}, {40, 40}, "", Dark);
    bg->raycastTarget = false;
    Fill(bg->transform(), "Progress", {0, 0}, {32, 32}, {1, 0.85f, 0.2f, 1}, engine::FillMethod::Radial360);
    // Starts hidden and at the corner of its parent; it has to be placed and switched on before a
    // player can use it.
    b->SetActive(false);
    return b;
}

}  // namespace

// One Built is kept per battle scope and returned by reference, so Build can assign through it.
// Its pointers lead into the display's objects and are of use as long as those exist.
BattleHud::Built& BattleHud::Last() { return BattleScope().State<Built>(); }

engine::GameObject* BattleHud::Build(engine::GameObject* canvas) {
    // Without a canvas nothing is built and Last() keeps what it had.
    if (!canvas) return nullptr;
    Dravik::UI::Init();
    WaveProgress::RegisterType();

    // The display spans the screen from its bottom-left corner, so its children sit at screen points.
    engine::GameObject* hud = MenuUi::Node(canvas->transform(), "HUD", {0, 0}, MenuUi::ScreenSize);
    hud->GetComponent<engine::RectTransform>()->pivot = {0, 0};
    // Switched on again at the end of Build, so the components added below become active with
    // their references in place.
    hud->SetActive(false);
    auto* group = hud->AddComponent<engine::CanvasGroup>();
    Transform* root = hud->transform();

    auto* view = hud->AddComponent<UIHUD>();
    view->canvasGroup = group;
    // The life item stands at the middle of the screen's width, away from the solid resource
    // column on the left, so it takes the translucent backdrop.
    view->lifeItem = Dravik::UIObject(Item(root, "Life", {683, 520}, "Heart", {1, 0.3f, 0.3f, 1}, Dark));
    view->rscItemList = {Dravik::UIObject(Item(root, "Rsc", {90, 670}, "Coin", {1, 0.8f, 0.2f, 1}))};
    // A step of 54 down against an item height of 48 leaves a gap of 6 between stacked items.
    view->rscItemOffset = {0, -54, 0};
    engine::GameObject* ability = MenuUi::Node(root, "AbilityRsc", {90, 560}, {150, 30});
    MenuUi::Panel(ability->transform(), "BG", {0, 0}, {150, 30}, "", Solid)->raycastTarget = false;
    // The fill is 4 smaller than its backdrop each way, which leaves a border of 2 all round.
    view->sliderAbilityRsc = Fill(ability->transform(), "Fill", {0, 0}, {146, 26}, {0.3f, 0.7f, 1, 1});
    // The icon sits inside the bar's left end, the count beside it, so neither leaves the screen.
    view->imgAbilityRsc = MenuUi::Panel(ability->transform(), "Icon", {-58, 0}, {26, 26}, "", Color::white());
    view->imgAbilityRsc->raycastTarget = false;
    view->lbAbilityRsc = MenuUi::Label(ability->transform(), "Text", {14, 0}, {118, 30}, "");
    // The ability bar starts hidden, and the whole group goes with it: backdrop, fill, icon and
    // count.
    ability->SetActive(false);
    view->perkRscItem = Dravik::UIObject(Item(root, "PerkRsc", {90, 510}, "", {0.8f, 0.5f, 1, 1}));

    auto* buttons = hud->AddComponent<UIHUDButton>();
    engine::GameObject* start = Button(root, "ButtonStart", {683, 120}, {240, 84}, "Start", {0.2f, 0.65f, 0.3f, 1});
    start->SetActive(false);
    buttons->buttonStart = Dravik::UIButton(start);
    // The order of the names is the order in buttonSpawn: index 0 is "ButtonSpawn", index 3
    // "ButtonSpawn4". Another button needs just another name here.
    for (const char* name : {"ButtonSpawn", "ButtonSpawn2", "ButtonSpawn3", "ButtonSpawn4"})
        buttons->buttonSpawn.push_back(Dravik::UIButton(SpawnButton(root, name)));
    engine::GameObject* ff = Button(root, "ButtonFF", {1310, 720}, {70, 70}, "");
    // The picture is the button's face, hence the empty label above. Its sprite name comes from
    // the UIHUDButton component, which must therefore exist by now.
    buttons->imgX2 = MenuUi::Panel(ff->transform(), "Image", {0, 0}, {56, 56}, buttons->spriteX2, Color::white());
    buttons->imgX2->raycastTarget = false;
    buttons->buttonFF = Dravik::UIButton(ff);
    buttons->buttonPause = Dravik::UIButton(Button(root, "ButtonPause", {1230, 720}, {70, 70}, "II"));
    engine::GameObject* x2 = Button(root, "ButtonX2Damage", {1130, 720}, {110, 70}, "x2 ATK", {0.75f, 0.2f, 0.2f, 1});
    // The timer hangs just below its button: half heights of 35 and 16 make 51, and it is set 52
    // down. Being a child, it also hides with the button.
    engine::GameObject* timer = MenuUi::Panel(x2->transform(), "Timer", {0, -52}, {80, 32}, "", Dark)->gameObject();
    buttons->x2DamageProgress = MenuUi::Label(timer->transform(), "Seconds", {0, 0}, {80, 32}, "");
    timer->SetActive(false);
    buttons->buttonX2Damage = Dravik::UIButton(x2);
    // The spawn buttons are children of the display, so its rectangle, with the origin at the
    // bottom left, is the space they are placed in.
    buttons->rct_renderButtonSpawn = hud->GetComponent<engine::RectTransform>();
    // Left of the double damage; its screen buys the battle's perks.
    view->buttonPerk = Dravik::UIButton(Button(root, "ButtonPerk", {985, 720}, {160, 70}, "Buy Perks", {0.45f, 0.3f, 0.6f, 1}));
    // The view gets the same two buttons as UIHUDButton, so these assignments must come after
    // those buttons are made.
    view->buttonFF = buttons->buttonFF;
    view->buttonPause = buttons->buttonPause;

    engine::GameObject* waves = MenuUi::Node(root, "WaveProgress", {683, 728}, {360, 70});
    auto* progress = waves->AddComponent<WaveProgress>();
    progress->txtWaveProgress = MenuUi::Label(waves->transform(), "Text", {0, 12}, {360, 36}, "");
    MenuUi::Panel(waves->transform(), "WaveBG", {0, -14}, {300, 12}, "", Dark)->raycastTarget = false;
    progress->waveProgress = Fill(waves->transform(), "WaveBar", {0, -14}, {296, 8}, {0.95f, 0.75f, 0.2f, 1});
    // Both bars start empty, so a new display shows no progress before the first update.
    progress->waveProgress->SetFillAmount(0);
    MenuUi::Panel(waves->transform(), "TimeBG", {0, -28}, {300, 8}, "", Dark)->raycastTarget = false;
    progress->waveTimeProgress = Fill(waves->transform(), "TimeBar", {0, -28}, {296, 4}, {0.4f, 0.9f, 0.4f, 1});
    progress->waveTimeProgress->SetFillAmount(0);
    // The banner hangs on the display's root rather than on the wave panel, so it can be shown and
    // hidden without touching the bars. Its image and its skeleton graphic share one object.
    engine::GameObject* boss = MenuUi::Panel(root, "BossWave", {683, 600}, {420, 90}, "BossWave", {0.9f, 0.2f, 0.2f, 0.9f})
                                   ->gameObject();
    boss->GetComponent<engine::Image>()->raycastTarget = false;
    progress->objBossWave = boss->AddComponent<engine::SkeletonGraphic>();
    boss->SetActive(false);

    // Short messages of the battle (an action that cannot be done, and the like), newest on top.
    // A screen stands at the centre of the display; its first line a little above.
    engine::GameObject* messages = MenuUi::Node(root, "Messages", {683, 384}, {700, 40});
    // Held inactive until the message component has its template line and line height, then
    // switched on.
    messages->SetActive(false);
    engine::GameObject* line = MenuUi::Node(messages->transform(), "TextMessage", {0, 176}, {700, 36});
    engine::Text* label = MenuUi::Label(line->transform(), "Text", {0, 0}, {700, 36}, "", {1, 0.9f, 0.5f, 1});
    label->outlineWidth = 2;
    auto* stack = messages->AddComponent<Dravik::UIMessage>();
    stack->messageObj = line;
    // Lines are 36 high, so a step of 38 keeps 2 between them.
    stack->lineHeight = 38;
    messages->SetActive(true);

    // The big countdown, unless the scene has one already.
    if (!Dravik::UICountdown::Instance()) {
        engine::Text* text = MenuUi::Label(root, "Countdown", {683, 430}, {700, 160}, "");
        text->fontSize = 96;
        text->bold = true;
        text->outlineWidth = 3;
        // Fully transparent at first: the text object is active but shows nothing until its alpha
        // is raised.
        text->color.a = 0;
        // The component sits on the text's own object and gets that text at once, while the
        // display is still inactive.
        text->gameObject()->AddComponent<Dravik::UICountdown>()->txt_Countdown = text;
    }

    hud->SetActive(true);
    // Stored after the display is switched on, so code that runs during the switch still finds the
    // earlier value in Last().
    Last() = Built{view, buttons, progress};
    return hud;
}

}  // namespace Tarvel

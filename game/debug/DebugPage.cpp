/*
 * Shows the debug page: a grid of buttons built from one list of entries, each with a name, a
 * function giving its label and a function run by a press. Update listens for Tab and opens or
 * closes the page; the first opening makes the widgets, later ones only show them again. Buttons
 * find their entry by its index, so entries_ and labels_ must keep the same order and length once
 * built. A press runs the action and then rewrites the labels if the page still exists. A scene
 * change asked for through nextScene_ waits for the next Update.
 */
#include "game/debug/DebugPage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/SceneName.h"
#include "game/debug/DebugOptions.h"
#include "game/debug/DebugUI.h"
#include "game/debug/Demo_Menu.h"
#include "game/debug/GdAgent.h"
#include "game/debug/PlaygroundTest.h"
#include "game/menus/MenuUi.h"
#include "game/menus/UiCanvas.h"
#include "game/progress/LevelDataManager.h"
#include "game/startup/UserData.h"
#include "game/tutorial/TutorialData.h"

namespace Tarvel {

namespace {

// Columns are 200 apart and rows 48, so buttons of 186 by 40 leave gaps of 14 and 8. Five columns
// span -493 to 493, just inside the box, which is 1000 wide.
constexpr int Columns = 5;
constexpr engine::Vector2 ButtonSize{186, 40};
constexpr float RowStep = 48;

std::string OnOff(const char* what, bool on) { return std::string(what) + (on ? ": on" : ": off"); }
DebugOptions& O() { return DebugOptions::Current(); }
// Wraps unchanging text as a label function. The text is captured by value, so the function can
// outlive the argument it was made from.
std::function<std::string()> Fixed(std::string text) {
    return [text] { return text; };
}

// Makes the damage overlay when the scene has none, so it is meant for presses and not for reading
// a label. Null when no scene is active.
DebugUI* Labels() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene ? DebugUI::GetOrCreate(*scene) : nullptr;
}

// The member name of a tutorial type ("BuildTower"); its number when it has none.
std::string TutorialName(TutorialType type) {
    for (auto [name, value] : engine::EnumInfo<TutorialType>::Names())
        if (value == int32_t(type)) return std::string(name);
    return std::to_string(int32_t(type));
}

// The next tutorial type after `type`, round to the first after the last.
TutorialType NextTutorial(TutorialType type) {
    const auto& names = engine::EnumInfo<TutorialType>::Names();
    // The remainder wraps the step: with 5 names, index 4 goes to (4 + 1) % 5 = 0. A value that is
    // not in the list starts again at the first name, so the list must not be empty.
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i].second == int32_t(type)) return TutorialType(names[(i + 1) % names.size()].second);
    return TutorialType(names.front().second);
}

// The level the player plays now (the menu's choice or the running battle's), for the level checks.
int32_t PlayingLevel() {
    // Falls back to level 0 while there is no user data or level data.
    UserData* user = UserData::Instance();
    return user && user->levelDataManager ? user->levelDataManager->playingLevel() : 0;
}

}  // namespace

// The order here decides each button's place, left to right and then down. Labels and presses
// fetch the options when they run and hold no pointer to them, so an entry can be kept for as long
// as the page lives. The name ends up in the button's object name and in the log line of a press.
std::vector<DebugPage::Entry> DebugPage::Entries() {
    return {
        {"NeverDie", [] { return OnOff("Never die", O().NeverDie()); }, [] { O().NeverDie(!O().NeverDie()); }},
        {"SkipInter", [] { return OnOff("Skip interstitials", O().SkipInter()); }, [] { O().SkipInter(!O().SkipInter()); }},
        {"SkipVideo", [] { return OnOff("Skip videos", O().SkipVideo()); }, [] { O().SkipVideo(!O().SkipVideo()); }},
        {"DamageLabels",
         [] {
             // Only looks for the overlay: a Refresh must not create one just to write "off".
             DebugUI* d = engine::GameObject::FindObjectOfType<DebugUI>();
             return OnOff("Damage labels", d && d->showUI);
         },
         [] {
             if (DebugUI* d = Labels()) d->SetShown(!d->showUI);
         }},
        {"WinGame", Fixed("Win the battle"), [] { O().WinGame(); }},
        {"LoseGame", Fixed("Lose the battle"), [] { O().LoseGame(); }},
        {"CheatMoney", Fixed("+100000 coins, gems"), [] { O().CheatMoney(); }},
        {"UnlockAllTowers", Fixed("Unlock all towers"), [] { O().UnlockAllTowers(); }},
        {"AddBoosterToken", [] { return "+" + std::to_string(O().BoosterIdToken) + " freezes"; },
         [] { O().AddBoosterToken(); }},
        {"AllTowerLevel", [] { return "All towers to level " + std::to_string(O().allTowerLevel); },
         [] { O().AllTowerLevel(O().allTowerLevel); }},
        {"UnlockToLevel", [] { return "Unlock to level " + std::to_string(O().UnlockToLevel() + 10); },
         [] { O().UnlockToLevel(O().UnlockToLevel() + 10); }},
        {"ClearLevel", Fixed("Clear level progress"), [] { O().ClearLevel(); }},
        {"ClearAllTowers", Fixed("Clear towers"), [] { O().ClearAllTowers(); }},
        {"ClearData", Fixed("Clear all data"), [] { O().ClearData(); }},
        {"SkipAllTutorial", Fixed("Skip all tutorials"), [] { O().SkipAllTutorial(); }},
        {"ClearTutorialData", Fixed("Tutorial again"), [] { O().ClearTutorialData(); }},
        {"TutorialToPlay", [] { return "Tutorial: " + TutorialName(O().TutorialToPlay); },
         [] { O().TutorialToPlay = NextTutorial(O().TutorialToPlay); }},
        {"PlayTutorialById", Fixed("Play the tutorial"), [] { O().PlayTutorialById(); }},
        {"HideUIGame", Fixed("Hide battle UI"), [] { O().HideUIGame(); }},
        {"ShowUIGame", Fixed("Show battle UI"), [] { O().ShowUIGame(); }},
        {"ResetEventDailyQuest", Fixed("Reset daily quests"), [] { O().ResetEventDailyQuest(); }},
        {"ResetEventFarm", Fixed("Reset events"), [] { O().ResetEventFarm(); }},
        {"SceneMenu", Fixed("Go to the menu"), [] { O().scene(SceneName::MenuScene); }},
        {"Set60Fps", Fixed("60 fps"), [] { O().Set60Fps(); }},
        {"Set30Fps", Fixed("30 fps"), [] { O().Set30Fps(); }},
        {"StartCheckLevel", Fixed("Spawn analysis"), [] { GdAgent::GetOrCreate()->StartCheckLevel(); }},
        {"ExportCsv", Fixed("Export power"), [] { GdAgent::GetOrCreate()->ExportCsv(); }},
        {"PrepareCheckDamage", Fixed("Prepare damage run"), [] { GdAgent::GetOrCreate()->PrepareCheckDamage(); }},
        {"BeginSpawnnerCheck", Fixed("Begin damage run"), [] { GdAgent::GetOrCreate()->BeginSpawnnerCheck(); }},
        {"EndRecord", Fixed("End damage run"), [] { GdAgent::GetOrCreate()->EndRecord(); }},
        {"DecreaseSpeed", Fixed("Speed -1"), [] { GdAgent::GetOrCreate()->DecreaseSpeed(); }},
        {"IncreaseSpeed", Fixed("Speed +1"), [] { GdAgent::GetOrCreate()->IncreaseSpeed(); }},
        {"ResetSpeed", Fixed("Speed 1"), [] { GdAgent::GetOrCreate()->ResetSpeed(); }},
        {"GenerateFileTower", Fixed("Export Tower.csv"), [] { PlaygroundTest::GenerateFileTower(); }},
        {"GenerateFileEffect", Fixed("Export Effect.csv"), [] { PlaygroundTest::GenerateFileEffect(); }},
        {"LoadEffectDb", Fixed("Count effects"), [] { PlaygroundTest::LoadEffectDb(); }},
        {"ReadFileTower", Fixed("Read a tower row"), [] { PlaygroundTest::ReadFileTower(); }},
        {"ReadFileEffect", Fixed("Read an effect row"), [] { PlaygroundTest::ReadFileEffect(); }},
        {"ShowLevelStats", [] { return "Waves of level " + std::to_string(PlayingLevel()); },
         [] { PlaygroundTest::ShowLevelStats(PlayingLevel()); }},
        {"Demo_Menu", Fixed("Demo levels"), [] {
             // Handed to the page, which loads it from its next Update. If no page is found, the
             // scene is loaded directly.
             if (DebugPage* page = engine::GameObject::FindObjectOfType<DebugPage>()) page->nextScene_ = Demo_Menu::MenuSceneName;
             else engine::SceneManager::LoadScene(Demo_Menu::MenuSceneName);
         }},
    };
}

void DebugPage::Build(engine::Scene& scene) {
    engine::GameObject::Create("DebugPage", &scene)->AddComponent<DebugPage>();
}

// Before the first opening there is no page object, which counts as closed.
bool DebugPage::IsOpen() const { return page_ && page_->activeSelf(); }

void DebugPage::Open() {
    // Widgets are made once and kept. The refresh at the end is needed because options may have
    // changed while the page was hidden.
    if (!page_) MakeWidgets();
    page_->SetActive(true);
    Refresh();
}

void DebugPage::Close() {
    if (page_) page_->SetActive(false);
}

void DebugPage::Update() {
    // A scene asked for by a press loads here, never under the press that would take its own button away.
    if (!nextScene_.empty()) {
        // Moved into a local because the load may destroy this component and its fields with it. A
        // moved-from string has no guaranteed content, so the clear below is what makes sure the
        // request is not repeated.
        const std::string name = std::move(nextScene_);
        nextScene_.clear();
        engine::SceneManager::LoadScene(name);
        return;
    }
    // Tab counts only on the frame it goes down, so holding the key does not make the page flicker
    // open and closed.
    if (!engine::Input::GetKeyDown(engine::KeyCode::Tab)) return;
    if (IsOpen()) Close();
    else Open();
}

void DebugPage::Refresh() {
    // Bounded by both lists, so a call before the widgets exist does nothing.
    for (size_t i = 0; i < entries_.size() && i < labels_.size(); ++i)
        if (labels_[i]) labels_[i]->text = entries_[i].label();
}

void DebugPage::MakeWidgets() {
    // The canvas is a root object of its own and not a child of this component's object. Hiding
    // page_ therefore leaves Update running, and Tab can open the page again.
    engine::GameObject* root = MenuUi::Node(nullptr, "DebugCanvas", {683, 384}, MenuUi::ScreenSize, gameObject()->scene());
    UiCanvas::MakeCanvas(root, SortingOrder);
    page_ = MenuUi::Node(root->transform(), "Page", {0, 0}, MenuUi::ScreenSize);
    // The backdrop takes every press, so nothing under the page is pressed by mistake.
    MenuUi::Panel(page_->transform(), "Backdrop", {0, 0}, MenuUi::ScreenSize, "", {0, 0, 0, 0.6f});
    engine::Transform* box =
        MenuUi::Panel(page_->transform(), "Box", {0, 0}, {1000, 640}, "", {0.12f, 0.12f, 0.16f, 1})->transform();
    MenuUi::Label(box, "Title", {0, 290}, {960, 40}, "Debug (Tab closes)", {1, 0.85f, 0.3f, 1});
    // Kept in the member because the listeners below read entries_ by index at press time.
    // Replacing or reordering the list later would make buttons run the wrong action.
    entries_ = Entries();
    labels_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) {
        // Entry 7, for example, is in column 2 and row 1, so its centre is x = -400 + 2 * 200 = 0
        // and y = 230 - 48 = 182. Ten rows, or 50 entries, fit above the Close button; an eleventh
        // row would run into it.
        const float x = -400 + float(i % Columns) * 200;
        const float y = 230 - float(i / Columns) * RowStep;
        // MakeButton hands back its text here, so Refresh can rewrite it without searching the
        // button's children.
        engine::Text* label = nullptr;
        engine::Button* b = MenuUi::MakeButton(box, "Btn" + entries_[i].name, {x, y}, ButtonSize, "", &label);
        label->fontSize = 16;
        labels_.push_back(label);
        const size_t index = i;
        // A Ref and not a bare `this`, so the listener can tell after the press whether the page
        // is still there.
        engine::Ref<DebugPage> self(this);
        MenuUi::Rewire(b, [self, index] {
            // A press that changes the scene may take the page, its button and this very listener with it: what
            // is used after the press is copied out first.
            const engine::Ref<DebugPage> page = self;
            engine::Log::Info("Debug: " + page->entries_[index].name);
            const std::function<void()> press = page->entries_[index].press;
            press();
            if (page) page->Refresh();
        });
    }
    engine::Button* close = MenuUi::MakeButton(box, "BtnClose", {400, -285}, {160, 44}, "Close");
    // Closing only hides the page, so this button is not destroyed by its own press.
    MenuUi::Rewire(close, [this] { Close(); });
}

}  // namespace Tarvel

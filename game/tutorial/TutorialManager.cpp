/*
 * Plays the authored tutorials one step at a time, driven by events. OnLoadSplashDone claims the
 * shared instance, loads the progress and subscribes the handler; PlayNextTutorial then picks the
 * first unfinished type and queues its steps. OnTutorialEventHandler starts a step on its
 * TriggerIn and ends it on its TriggerOut, while StepRoutine runs the focus and the dialogue in
 * between. The game's reports become events only while registered_ is set. Finishing a tutorial
 * saves the progress and moves on to the next one.
 */
#include "game/tutorial/TutorialManager.h"

#include <algorithm>
#include <cstdlib>

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/Loader.h"
#include "game/tutorial/TutorialGame.h"
#include "game/tutorial/TutorialUi.h"
#include "game/tutorial/UITutorialDialogue.h"
#include "game/tutorial/UITutorialElement.h"
#include "game/tutorial/UITutorialFocus.h"

namespace Tarvel {

namespace {

constexpr int CanvasOrder = 60;  // above the popups and the battle's overlays

// May be null when no TutorialGame is installed, so callers test it before use.
TutorialGame* Game() { return GameScope().Find<TutorialGame>(); }

engine::Vector2 V(const TutorialVector& t) { return {t.x, t.y}; }

using TutorialUi::Node;

}  // namespace

void TutorialManager::RegisterType() {
    engine::ComponentRegistry::Register<TutorialManager>("TutorialManager");
    engine::ComponentRegistry::Register<UITutorialElement>("UITutorialElement");
}

// Returns the known manager or searches the scenes for one. In a battle a failed search is
// remembered, so repeated calls do not search again until ForgetSearch clears the mark.
TutorialManager* TutorialManager::GetInstance() {
    State& s = S();
    if (TutorialManager* m = s.instance.get()) return m;
    // Outside a battle the search is made each time (no battle's scope is made for it).
    GameRoot& root = GameRoot::Current();
    Search* search = root.HasBattle() ? &root.Battle().State<Search>() : nullptr;
    if (search && search->foundNone) return nullptr;
    s.instance = engine::GameObject::FindObjectOfType<TutorialManager>(true);
    if (search) search->foundNone = !s.instance;
    return s.instance.get();
}

// A manager made, or woken in a loaded scene, may be one a search missed: the next lookup searches again.
void TutorialManager::ForgetSearch() {
    GameRoot& root = GameRoot::Current();
    if (!root.HasBattle()) return;
    if (Search* search = root.Battle().FindState<Search>()) search->foundNone = false;
}

TutorialManager::TutorialManager() { ForgetSearch(); }

// Neither a found nor a created manager is stored as the instance here; that happens in
// OnLoadSplashDone.
TutorialManager* TutorialManager::GetOrCreate() {
    if (TutorialManager* m = S().instance.get()) return m;
    if (auto* found = engine::GameObject::FindObjectOfType<TutorialManager>(true)) return found;
    // The tutorials are authored in the manager's template; without it there is nothing to teach.
    std::vector<TutorialObject> tutorials;
    if (engine::GameObject* tpl = engine::Templates::Load(TemplatePath)) {
        if (auto* authored = tpl->GetComponent<TutorialManager>()) tutorials = authored->TutorialToPlay;
    } else {
        engine::Log::Error(std::string("The template ") + TemplatePath + " is missing; no tutorial is played");
    }
    return Create(std::move(tutorials));
}

TutorialManager* TutorialManager::Create(std::vector<TutorialObject> tutorials) {
    engine::GameObject* go = engine::GameObject::Create(ObjectName);
    auto* manager = go->AddComponent<TutorialManager>();
    manager->TutorialToPlay = std::move(tutorials);
    manager->BuildCanvas();
    // The manager must outlive scene changes, because StartCurrentTut may itself load the scene
    // its tutorial plays in.
    engine::SceneManager::DontDestroyOnLoad(go);
    return manager;
}

// True from the start of a tutorial to its end, also while a step is still waiting for its
// TriggerIn. It makes no search, so it is cheap to ask often.
bool TutorialManager::IsPlaying() {
    TutorialManager* m = S().instance.get();
    return m && m->CurrentTutorial.has_value();
}

// Without a claimed instance the event is dropped. The registered_ test is made by the handler,
// not here.
void TutorialManager::Raise(TutorialEventType e) {
    if (TutorialManager* m = S().instance.get()) m->OnTutorialEvent.Invoke(e);
}

void TutorialManager::Awake() {
    ForgetSearch();
    // A second manager removes itself once another has claimed the instance. Awake does not claim
    // it.
    if (S().instance && S().instance != this) engine::Object::Destroy(gameObject());
}

void TutorialManager::OnDestroy() {
    Unregister();
    // A duplicate that is being destroyed must leave the real manager's slot alone.
    if (S().instance == this) S().instance.Reset();
}

void TutorialManager::Visit(engine::FieldVisitor& v) { v.Field("TutorialToPlay", TutorialToPlay); }

void TutorialManager::BuildCanvas() {
    engine::GameObject* canvas = engine::GameObject::Create("TutorialCanvas", gameObject()->scene());
    canvas->transform()->SetParent(transform(), false);
    canvas->AddComponent<engine::RectTransform>()->size = {engine::Canvas::referenceWidth,
                                                           engine::Canvas::referenceHeight};
    canvas->AddComponent<engine::Canvas>()->sortingOrder = CanvasOrder;
    UITutorialCanvas = canvas;
    const engine::Vector2 centre{engine::Canvas::referenceWidth / 2, engine::Canvas::referenceHeight / 2};
    auto* blocker = Node(canvas->transform(), "RaycastBlocker", centre,
                         {engine::Canvas::referenceWidth, engine::Canvas::referenceHeight})
                        ->AddComponent<engine::Image>();
    // Fully transparent: the image is there for its raycastTarget, which SetBlocker switches to
    // take pointer input away from what lies behind it.
    blocker->color = {0, 0, 0, 0};
    blocker->raycastTarget = false;
    RaycastBlocker = blocker;
    UIFocus = UITutorialFocus::Build(canvas->transform());
    UIDialogue = UITutorialDialogue::Build(canvas->transform());
    engine::GameObject* skip = Node(canvas->transform(), "btn_SkipAllTutorial", {1286, 592}, {130, 44});
    auto* skipImage = skip->AddComponent<engine::Image>();
    skipImage->color = {0.15f, 0.15f, 0.2f, 0.9f};
    btn_SkipAllTutorial = skip->AddComponent<engine::Button>();
    auto* label = Node(skip->transform(), "Text", {0, 0}, {130, 44})->AddComponent<engine::Text>();
    label->text = "Skip";
    label->fontSize = 24;
    skip->SetActive(false);
    // The canvas starts hidden; OnLoadSplashDone shows it if a tutorial is due, and
    // StartCurrentTut shows it in any case.
    canvas->SetActive(false);
}

// Must run before events can drive a tutorial. The first part sets the manager up once and is
// repeated only if the instance was lost; the second part refreshes the canvas and the skip button
// on every call.
void TutorialManager::OnLoadSplashDone() {
    if (!S().instance || !setUp_) {
        S().instance = this;
        setUp_ = true;
        // The token guards against a second subscription, with which one event would be handled
        // twice and could end two steps.
        if (!handlerToken_)
            handlerToken_ = OnTutorialEvent.Subscribe([this](TutorialEventType e) { OnTutorialEventHandler(e); });
        registered_ = true;
        std::optional<TutorialData> saved = Game() ? Game()->ReadProgress() : std::nullopt;
        if (saved) {
            tutData = *saved;
        } else {
            // With no readable progress an empty record is used and saved at once.
            tutData = TutorialData{};
            SaveUserData();
        }
        // The absolute value is taken because a negative index means the tutorial battle of that
        // level: indexes 1 and -2 give 2. GetTutorialRewards uses this as its upper bound.
        highestLvlInTut = 0;
        for (const TutorialObject& t : TutorialToPlay)
            highestLvlInTut = std::max(highestLvlInTut, std::abs(t.LevelIdxToPlay));
        if (btn_SkipAllTutorial) {
            // Cleared first, so that a repeated setup still leaves one SkipTutorial call per
            // click.
            btn_SkipAllTutorial->onClick.Clear();
            btn_SkipAllTutorial->onClick.Subscribe([this] { SkipTutorial(); });
        }
        ShowSkip(false);
    }
    const bool due = MustPlayTutorial();
    if (UITutorialCanvas) UITutorialCanvas->SetActive(due);
    if (UIFocus) UIFocus->Hide();
    if (UIDialogue) UIDialogue->Hide();
    // With nothing left to teach, the game's reports are ignored until PlayTutorial registers the
    // manager again.
    if (!due) Unregister();
    ShowSkip(due);
}

// True while at least one authored type is absent from the finished list; an empty list of
// tutorials gives false.
bool TutorialManager::MustPlayTutorial() const {
    for (const TutorialObject& t : TutorialToPlay)
        if (std::find(tutData.FinishedTutorialIdx.begin(), tutData.FinishedTutorialIdx.end(), t.TutType) ==
            tutData.FinishedTutorialIdx.end())
            return true;
    return false;
}

void TutorialManager::PlayNextTutorial() {
    if (CurrentTutorial) return;
    // Progress is kept per type, so each type is considered once, in the order of its first
    // appearance in TutorialToPlay.
    std::vector<TutorialType> types;
    for (const TutorialObject& t : TutorialToPlay)
        if (std::find(types.begin(), types.end(), t.TutType) == types.end()) types.push_back(t.TutType);
    for (TutorialType type : types)
        if (std::find(tutData.FinishedTutorialIdx.begin(), tutData.FinishedTutorialIdx.end(), type) ==
            tutData.FinishedTutorialIdx.end()) {
            // Only one tutorial is started; FinishCurrentTutorial calls PlayNextTutorial again for
            // the one after it.
            PlayTutorial(type);
            return;
        }
}

void TutorialManager::PlayTutorial(TutorialType type) {
    auto it = std::find_if(TutorialToPlay.begin(), TutorialToPlay.end(),
                           [type](const TutorialObject& t) { return t.TutType == type; });
    if (it == TutorialToPlay.end()) {
        engine::Log::Warning("TutorialManager: there is no tutorial of type " +
                             std::to_string(int32_t(type)) + " to play");
        return;
    }
    CurrentTutorial = *it;
    // A tutorial played again after all were finished (the debug replay) hears the game's signals again.
    registered_ = true;
    StartCurrentTut();
}

void TutorialManager::StartCurrentTut() {
    SetBlocker(false);
    // The level is set before the scene is loaded, so that the loading scene finds the right one.
    if (TutorialGame* game = Game()) game->SetTutorialLevel(CurrentTutorial->LevelIdxToPlay);
    if (UITutorialCanvas) UITutorialCanvas->SetActive(true);
    if (!CurrentTutorial->PlayFromSceneName.empty()) {
        if (Loader* loader = Loader::GetInstance())
            loader->LoadScene(CurrentTutorial->PlayFromSceneName, true);
        else
            engine::SceneManager::LoadScene(CurrentTutorial->PlayFromSceneName);
    }
    // Reset before the first step is taken, because the handler starts a step only while this is
    // false.
    StepIsStarted = false;
    Steps.assign(CurrentTutorial->Steps.begin(), CurrentTutorial->Steps.end());
    ShowSkip(!CurrentTutorial->DoNotSkip && Game() && Game()->IsSkipTutorialEnabled());
    // A tutorial without steps counts as finished straight away and is saved as such.
    if (Steps.empty()) {
        FinishCurrentTutorial();
        return;
    }
    // The first step is taken without a look at its start conditions; those are tested in
    // TakeNextStep.
    CurrentStep = Steps.front();
    Steps.pop_front();
    currentStepIdx = 0;
    // A step with no TriggerIn starts now. Any other waits until the handler receives its event.
    if (CurrentStep->TriggerIn == TutorialEventType::None) PlayCurrentStep();
}

void TutorialManager::OnTutorialEventHandler(TutorialEventType e) {
    if (e == TutorialEventType::None || !registered_) return;
    if (CurrentStep) {
        // Both tests run for the same event, so a step whose TriggerIn equals its TriggerOut
        // starts and ends on one event. CurrentStep is tested again because the event raised by
        // PlayCurrentStep may already have ended the step.
        if (e == CurrentStep->TriggerIn && !StepIsStarted) PlayCurrentStep();
        if (CurrentStep && e == CurrentStep->TriggerOut) {
            FinishCurrentStep();
            // Cleared before the next step is taken, so that PlayCurrentStep can set it for that
            // step.
            StepIsStarted = false;
            if (Steps.empty())
                FinishCurrentTutorial();
            else
                TakeNextStep();
        }
        // In a ConfirmOut step the fail event does not end the step. The running dialogue is
        // replaced by the fail lines, and the last argument makes the focus start again after
        // them.
        if (CurrentStep && CurrentStep->ConfirmOut && e == CurrentStep->TriggerOutFail) {
            if (dialogueRoutine) StopRoutine(dialogueRoutine);
            dialogueRoutine = StartRoutine(DialogueRoutine(true, CurrentStep->DialogueToShowIfFail, true));
        }
    }
    // These events also make the game act in the player's place, even with no step current.
    // CurrentStep is read after the handling above, so if the event moved the tutorial on, the
    // element passed is that of the new step.
    switch (e) {
        case TutorialEventType::OnClickTower:
        case TutorialEventType::OnRemovePreBuilt:
        case TutorialEventType::OnClickButtonBuild:
        case TutorialEventType::OnClickButtonUpgrade:
        case TutorialEventType::OnClickButtonSell:
        case TutorialEventType::Menu_OnChooseUpgradeMg1:
        case TutorialEventType::Game_OnTapDamage:
            if (TutorialGame* game = Game()) game->Act(e, CurrentStep ? Element(CurrentStep->ElementToFocus) : nullptr);
            break;
        default: break;
    }
}

// Needs a non-empty queue, which the handler checks. Steps whose start conditions fail are passed
// over, but the last one is kept whatever its conditions say, since the loop ends when the queue
// is empty.
void TutorialManager::TakeNextStep() {
    bool dropped = false;
    CurrentStep = Steps.front();
    Steps.pop_front();
    ++currentStepIdx;
    while (!Steps.empty() && CurrentStep->IsStartCondition && !CheckConditionStart()) {
        CurrentStep = Steps.front();
        Steps.pop_front();
        // Passed-over steps are counted too, so the index stays the step's position in the
        // authored list: after step 0, with step 1 dropped, step 2 is reported as 2.
        ++currentStepIdx;
        dropped = true;
    }
    // After a drop the step starts at once, even if it names a TriggerIn.
    if (CurrentStep->TriggerIn == TutorialEventType::None || dropped) PlayCurrentStep();
}

void TutorialManager::PlayCurrentStep() {
    // Set before anything is raised, so that a repeated TriggerIn cannot start the step twice.
    StepIsStarted = true;
    const TutorialEventType start = CurrentStep->EventFireWhenStart;
    stepRoutine = StartRoutine(StepRoutine());
    // Raised after the routine has started, so if this event ends the step, FinishCurrentStep has
    // the routine's handle and can stop it.
    if (start != TutorialEventType::None) OnTutorialEvent.Invoke(start);
}

engine::Routine TutorialManager::StepRoutine() {
    // A copy, because the routine spans several waits and CurrentStep may change or be reset
    // during them.
    const TutorialStep step = *CurrentStep;
    // Input is blocked during the delay unless the step opts out; each order below lifts the block
    // at its own point.
    SetBlocker(!step.HideBlockerWhenStart);
    for (TutorialGameCanvas c : step.CanvasToHide)
        if (auto it = UICanvas.find(c); it != UICanvas.end() && it->second) it->second->gameObject()->SetActive(false);
    for (TutorialElementType t : step.ElementToHide)
        if (auto it = UIElements.find(t); it != UIElements.end() && it->second)
            it->second->gameObject()->SetActive(false);
    // Hiding comes before the delay and showing after it. The delay runs on game time, so it has
    // to pass before the pause below takes hold.
    if (step.DelayAction > 0) co_await engine::WaitSeconds{step.DelayAction};
    for (TutorialGameCanvas c : step.CanvasToShow)
        if (auto it = UICanvas.find(c); it != UICanvas.end() && it->second) it->second->gameObject()->SetActive(true);
    for (TutorialElementType t : step.ElementToShow)
        if (auto it = UIElements.find(t); it != UIElements.end() && it->second)
            it->second->gameObject()->SetActive(true);
    co_await engine::WaitNextFrame{};
    // Held until FinishCurrentStep, SkipTutorial or ClearCurrent releases it. The short fixed
    // waits from here on use real time, so the pause does not stretch them.
    if (step.IsPauseGame) pause_.Hold(PausedTimeScale);
    switch (step.Order) {
        case TutorialStepOrder::DialogueFirst: {
            // The block is lifted before the dialogue opens, so that the player's clicks can reach
            // it.
            SetBlocker(false);
            dialogueRoutine = StartRoutine(DialogueRoutine(true, step.DialogueToShow, false));
            co_await engine::WaitRoutine{dialogueRoutine};
            if (step.ElementToFocus != TutorialElementType::None) {
                focusRoutine = StartRoutine(FocusRoutine());
                co_await engine::WaitRoutine{focusRoutine};
            } else {
                // With nothing to focus there is no button to press, so the step raises the click
                // itself; OnClickButton is the default TriggerOut. It comes last because the event
                // may end the step and stop this routine.
                OnTutorialEvent.Invoke(TutorialEventType::OnClickButton);
            }
            break;
        }
        // The dialogue waits until the focus has ended and a further 0.1 seconds have passed; the
        // block is lifted just before it opens.
        case TutorialStepOrder::FocusFirst: {
            focusRoutine = StartRoutine(FocusRoutine());
            co_await engine::WaitRoutine{focusRoutine};
            co_await engine::WaitRealSeconds{0.1f};
            SetBlocker(false);
            dialogueRoutine = StartRoutine(DialogueRoutine(true, step.DialogueToShow, false));
            co_await engine::WaitRoutine{dialogueRoutine};
            break;
        }
        // The focus is awaited first here as well. The dialogue then opens without its background,
        // and this routine does not wait for it to end.
        case TutorialStepOrder::BothAtTheSameTime: {
            focusRoutine = StartRoutine(FocusRoutine());
            co_await engine::WaitRoutine{focusRoutine};
            dialogueRoutine = StartRoutine(DialogueRoutine(false, step.DialogueToShow, false));
            co_await engine::WaitRealSeconds{0.1f};
            SetBlocker(false);
            break;
        }
    }
}

engine::Routine TutorialManager::FocusRoutine() {
    if (!CurrentStep || CurrentStep->ElementToFocus == TutorialElementType::None) {
        // Returning at once lets a step without an element go straight on to its dialogue.
        if (UIFocus) UIFocus->Hide();
        co_return;
    }
    // This reference is used only before the first wait; afterwards CurrentStep may hold another
    // step or none.
    const TutorialStep& step = *CurrentStep;
    engine::GameObject* element = Element(step.ElementToFocus);
    if (!UIFocus) co_return;
    if (step.IsDrag)
        UIFocus->DragDrop(element, V(step.FocusMargin), V(step.FocusOffset), V(step.HandOffset),
                          Element(step.ElementEndDrag), step.DragTime, step.DragEase);
    else
        UIFocus->Focus(element, V(step.FocusMargin), V(step.FocusOffset), V(step.HandOffset), step.FocusHasAnimation,
                       step.FocusForceUseButton);
    // The predicate holds its own reference and treats a destroyed focus as ended, since otherwise
    // the wait would never finish.
    engine::Ref<UITutorialFocus> focus = UIFocus;
    engine::WaitUntil ended{[focus] { return !focus || focus->IsFocusEnd; }};
    co_await ended;
    co_await engine::WaitRealSeconds{0.1f};
}

// The lines are taken by value, because the caller passes a list belonging to CurrentStep, which
// may be gone before the routine ends.
engine::Routine TutorialManager::DialogueRoutine(bool showBg, std::vector<std::string> lines, bool restartFocus) {
    if (!CurrentStep || CurrentStep->DialogueToShow.empty() || !UIDialogue) {
        if (UIDialogue) UIDialogue->Hide();
        co_return;
    }
    UIDialogue->StartDialogue(lines, V(CurrentStep->NpcOffset), showBg);
    engine::Ref<UITutorialDialogue> dialogue = UIDialogue;
    engine::WaitUntil ended{[dialogue] { return !dialogue || dialogue->IsDialogueEnd; }};
    co_await ended;
    // Used after the fail lines: the step's own routine is stopped first, so that it does not go
    // on to open its focus or dialogue beside the restarted focus.
    if (restartFocus) {
        if (stepRoutine) StopRoutine(stepRoutine);
        focusRoutine = StartRoutine(FocusRoutine());
    }
}

// Stops whichever of the three routines have a handle and clears the handles, so a later call does
// not stop them again.
void TutorialManager::StopStepRoutines() {
    for (engine::RoutineHandle* h : {&stepRoutine, &focusRoutine, &dialogueRoutine})
        if (*h) {
            StopRoutine(*h);
            *h = {};
        }
}

// Needs a current step. It closes the step but does not choose the next one; the handler does
// that.
void TutorialManager::FinishCurrentStep() {
    if (TutorialGame* game = Game()) {
        int tutIdx = 0;
        for (size_t i = 0; i < TutorialToPlay.size(); ++i)
            if (CurrentTutorial && TutorialToPlay[i].TutType == CurrentTutorial->TutType) {
                tutIdx = int(i);
                break;
            }
        // Built from the tutorial's place in TutorialToPlay and the step index, both from 0: the
        // first step of the second tutorial gives "play_tut_1_0".
        game->ReportStep("play_tut_" + std::to_string(tutIdx) + "_" + std::to_string(currentStepIdx));
    }
    // The routines stop before the focus and the dialogue are hidden, so that none of them can
    // open either again.
    StopStepRoutines();
    if (UIFocus) UIFocus->Hide();
    if (UIDialogue) UIDialogue->Hide();
    const TutorialEventType finish = CurrentStep->EventFireWhenFinish;
    // Raised while the step is still current, so the handler can pass its focused element to Act.
    // For the same reason a step's EventFireWhenFinish must not be its own TriggerOut, which would
    // end the same step again from within.
    if (finish != TutorialEventType::None) OnTutorialEvent.Invoke(finish);
    pause_.Release();
    CurrentStep.reset();
}

void TutorialManager::FinishCurrentTutorial() {
    if (!CurrentTutorial) return;
    // A tutorial played again (the debug replay) is already on the list; it is kept there once.
    std::vector<TutorialType>& finished = tutData.FinishedTutorialIdx;
    if (std::find(finished.begin(), finished.end(), CurrentTutorial->TutType) == finished.end())
        finished.push_back(CurrentTutorial->TutType);
    // Saved before the next tutorial starts, so leaving the game during that one does not lose
    // this one.
    SaveUserData();
    // Must be reset before PlayNextTutorial, which returns at once while a tutorial is current.
    CurrentTutorial.reset();
    CurrentStep.reset();
    StepIsStarted = false;
    ShowSkip(false);
    SetBlocker(false);
    PlayNextTutorial();
    // Tested after the attempt to go on: the manager goes quiet when every type is finished, which
    // is also how a replay ends.
    if (!MustPlayTutorial()) {
        Unregister();
        if (UITutorialCanvas) UITutorialCanvas->SetActive(false);
    }
}

// All of the step's conditions must hold; an empty list counts as met.
bool TutorialManager::CheckConditionStart() const {
    if (!CurrentStep || CurrentStep->Conditions.empty()) return true;
    for (TutorialCondition c : CurrentStep->Conditions)
        if (!CheckCondition(c)) return false;
    return true;
}

bool TutorialManager::CheckCondition(TutorialCondition c) const {
    if (c == TutorialCondition::None) return true;
    TutorialGame* game = Game();
    // Without the game seam a condition counts as met, so no step is dropped for lack of an
    // answer.
    return game ? game->CheckCondition(c) : true;
}

void TutorialManager::AddUIObject(UITutorialElement* element) {
    // A later element of the same type replaces the earlier one in the map.
    if (element && element->ElementType != TutorialElementType::None) UIElements[element->ElementType] = element;
}

void TutorialManager::AddCanvasObject(UITutorialElement* element) {
    if (!element || element->CanvasType == TutorialGameCanvas::None) return;
    UICanvas[element->CanvasType] = element;
    // A canvas may register while a step is already under way, too late for StepRoutine to have
    // switched it. The step's lists are applied to it here, and a canvas in both lists ends up
    // shown because showing comes last.
    if (!CurrentStep) return;
    const auto& hide = CurrentStep->CanvasToHide;
    const auto& show = CurrentStep->CanvasToShow;
    if (std::find(hide.begin(), hide.end(), element->CanvasType) != hide.end()) element->gameObject()->SetActive(false);
    if (std::find(show.begin(), show.end(), element->CanvasType) != show.end()) element->gameObject()->SetActive(true);
}

// Prefers a registered element that is active, then asks the game to locate one, and as a last
// resort returns the registered element even though it is inactive. It gives null when none of
// these exists.
engine::GameObject* TutorialManager::Element(TutorialElementType type) {
    if (type == TutorialElementType::None) return nullptr;
    auto it = UIElements.find(type);
    if (it != UIElements.end() && it->second && it->second->gameObject()->activeInHierarchy())
        return it->second->gameObject();
    if (TutorialGame* game = Game())
        if (engine::GameObject* found = game->Locate(type)) {
            // The located object is registered so that the next lookup can find it in the map. A
            // marker that already has another type is left as it is, and the object is still
            // returned.
            UITutorialElement* marker = found->GetComponent<UITutorialElement>();
            if (!marker)
                marker = UITutorialElement::Mark(found, type);
            else if (marker->ElementType == type)
                AddUIObject(marker);
            return found;
        }
    // Looked up again because the call to Locate may have changed the map since the first search.
    it = UIElements.find(type);
    return it != UIElements.end() && it->second ? it->second->gameObject() : nullptr;
}

// The first tutorial for the level decides, and a negative index matches its positive level. On
// false `rewards` is left untouched. The early test relies on highestLvlInTut, which
// OnLoadSplashDone computes.
bool TutorialManager::GetTutorialRewards(int levelIdx, std::vector<ItemValue>& rewards) const {
    if (highestLvlInTut < levelIdx) return false;
    for (const TutorialObject& t : TutorialToPlay)
        if (std::abs(t.LevelIdxToPlay) == levelIdx) {
            rewards = t.Rewards;
            return true;
        }
    return false;
}

void TutorialManager::SkipTutorial() {
    const bool inBattle =
        engine::SceneManager::GetActiveScene() && engine::SceneManager::GetActiveScene()->name() == "GameScene";
    if (inBattle)
        if (TutorialGame* game = Game()) game->SkipInBattle();
    // Goes through the steps of all tutorials, not just the current one, because something hidden
    // by an earlier step may have been waiting for a later one to show it.
    for (const TutorialObject& t : TutorialToPlay)
        for (const TutorialStep& s : t.Steps) {
            for (TutorialElementType e : s.ElementToHide)
                if (auto it = UIElements.find(e); it != UIElements.end() && it->second)
                    it->second->gameObject()->SetActive(true);
            for (TutorialGameCanvas c : s.CanvasToHide)
                if (auto it = UICanvas.find(c); it != UICanvas.end() && it->second)
                    it->second->gameObject()->SetActive(true);
        }
    // Stops the events waiting in RaiseLater too, so none of them arrives after the skip.
    StopAllRoutines();
    stepRoutine = focusRoutine = dialogueRoutine = {};
    if (UIFocus) UIFocus->Hide();
    if (UIDialogue) UIDialogue->Hide();
    // A skip may come while a step holds the battle almost still: the battle goes on at its own pace.
    pause_.Release();
    StepIsStarted = false;
    CurrentStep.reset();
    CurrentTutorial.reset();
    Steps.clear();
    Unregister();
    if (UITutorialCanvas) UITutorialCanvas->SetActive(false);
    // Every type is marked as finished, so MustPlayTutorial is false from now on.
    tutData = TutorialData::GetFinishData();
    tutData.Skipped = true;
    SaveUserData();
}

void TutorialManager::SaveUserData() {
    TutorialGame* game = Game();
    // A failed save is only logged; tutData keeps the progress in memory, and the next save writes
    // the whole record again.
    if (!game || !game->SaveProgress(tutData))
        engine::Log::Error(std::string("TutorialManager: ") + tutorialSaveFile + " was not saved");
}

// Drops the running tutorial without adding it to the finished list or saving, so it stays due.
void TutorialManager::ClearCurrent() {
    StopStepRoutines();
    pause_.Release();
    CurrentTutorial.reset();
    CurrentStep.reset();
    StepIsStarted = false;
    Steps.clear();
    if (UIFocus) UIFocus->Hide();
    if (UIDialogue) UIDialogue->Hide();
}

// The event subscription remains; the flag alone makes the handler and the game's reports do
// nothing, and PlayTutorial sets it again.
void TutorialManager::Unregister() { registered_ = false; }

void TutorialManager::SetBlocker(bool on) {
    if (RaycastBlocker) RaycastBlocker->raycastTarget = on;
}

bool TutorialManager::blockerOn() const { return RaycastBlocker && RaycastBlocker->raycastTarget; }

void TutorialManager::ShowSkip(bool on) {
    if (btn_SkipAllTutorial) btn_SkipAllTutorial->gameObject()->SetActive(on);
    // Places the button at once instead of leaving it at its old position until the next frame.
    Update();
}

void TutorialManager::Update() {
    // The skip button sits below the battle's pause button, or in the menu's free top-left corner.
    if (!btn_SkipAllTutorial || !btn_SkipAllTutorial->gameObject()->activeSelf()) return;
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    // With no active scene the battle position is used.
    const bool inBattle = !scene || scene->name() == "GameScene";
    btn_SkipAllTutorial->transform()->SetLocalPosition(inBattle ? engine::Vector3{1286, 592, 0}
                                                                : engine::Vector3{90, 738, 0});
}

// The button's own flag is not enough, because it can stay on while the whole canvas is hidden.
bool TutorialManager::skipShown() const {
    return btn_SkipAllTutorial && btn_SkipAllTutorial->gameObject()->activeSelf() && UITutorialCanvas &&
           UITutorialCanvas->activeSelf();
}

void TutorialManager::OnCameraAnimComplete() {
    if (!registered_) return;
    if (CurrentTutorial)
        if (TutorialGame* game = Game()) game->RaiseGateLife(CurrentTutorial->FakeLevelHp);
    OnTutorialEvent.Invoke(TutorialEventType::OnCameraPlayFinishAnim);
}

void TutorialManager::OnNewWave() {
    if (!registered_) return;
    OnTutorialEvent.Invoke(TutorialEventType::OnNewWave);
    // From the first reported wave on the skip button is hidden; this comes after the event, so it
    // also overrides a ShowSkip made while the event was handled.
    ShowSkip(false);
}

void TutorialManager::OnRscChanged(const std::vector<int>& rsc) {
    if (!registered_ || rsc.empty()) return;
    const int before = currentRsc.empty() ? 0 : currentRsc[0];
    const int gold = rsc[0];
    // Stored before the events are raised, so a report that arrives during them is compared with
    // the new amount.
    currentRsc = rsc;
    // Each event marks a crossing, not a level: going from 90 to 160 raises both, 100 first, while
    // going from 100 to 120 raises neither.
    if (before < 100 && gold >= 100) OnTutorialEvent.Invoke(TutorialEventType::OnGoldReach100);
    if (before < 150 && gold >= 150) OnTutorialEvent.Invoke(TutorialEventType::OnGoldReach150);
}

void TutorialManager::OnLifeChanged(int life) {
    if (!registered_) return;
    const int before = currentLife;
    currentLife = life;
    // Fires when the life goes from above 5 to 5 or less: 6 to 5 raises it, a further drop from 5
    // to 3 does not.
    if (before > 5 && life <= 5) OnTutorialEvent.Invoke(TutorialEventType::OnHpFallBelow5);
}

void TutorialManager::OnDragDropTower(bool success) {
    if (!registered_) return;
    OnTutorialEvent.Invoke(success ? TutorialEventType::Game_OnDragDropTowerSuccess
                                   : TutorialEventType::Game_OnDragDropTowerFail);
}

void TutorialManager::OnSceneLoaded(const std::string& sceneName) {
    // A tutorial tied to a scene ends when a different scene loads; the load of its own scene,
    // started by StartCurrentTut, passes through here unharmed.
    if (!CurrentTutorial || CurrentTutorial->PlayFromSceneName.empty() ||
        CurrentTutorial->PlayFromSceneName == sceneName)
        return;
    engine::Log::Info("TutorialManager: the tutorial's scene was left unfinished; it plays again at the next start");
    ClearCurrent();
    ShowSkip(false);
    SetBlocker(false);
    Unregister();
    if (UITutorialCanvas) UITutorialCanvas->SetActive(false);
}

void TutorialManager::RaiseNextFrame(TutorialEventType e) {
    // The flag is tested when the event is requested, and the handler tests it again on delivery,
    // so an Unregister in between still silences it there.
    if (registered_ && e != TutorialEventType::None) StartRoutine(RaiseLater(e));
}

engine::Routine TutorialManager::RaiseLater(TutorialEventType e) {
    co_await engine::WaitNextFrame{};
    OnTutorialEvent.Invoke(e);
}

}  // namespace Tarvel

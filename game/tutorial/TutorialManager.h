#pragma once
// The tutorial runner. It lives from the splash on through every scene, with the tutorial canvas: the touch
// blocker, the skip button, the focus overlay and the dialogue box. The game's signals reach it as tutorial events
// (the composition forwards them, for every battle); the current step starts and finishes on such events, shows
// its dialogue and focus in its order, hides or shows parts of the interface, may hold the battle almost still,
// and may raise events of its own, some of which act on the game in the player's place. Progress is saved per
// tutorial type in "Tutorial.quor".
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/time/TimeScaleArbiter.h"
#include "game/data/GameRoot.h"
#include "game/tutorial/TutorialData.h"

namespace engine {
class Button;
class GameObject;
class Image;
}

namespace Tarvel {

class UITutorialDialogue;
class UITutorialElement;
class UITutorialFocus;

class TutorialManager : public engine::Component {
public:
    static constexpr const char* tutorialSaveFile = "Tutorial.quor";
    static constexpr const char* TemplatePath = "Managers/TutorialManager";
    static constexpr const char* ObjectName = "TutorialManager";
    static constexpr float PausedTimeScale = 0.001f;

    // The recorded manager; when none is recorded, the one among the loaded objects (recorded then). A search
    // that finds none is not repeated in the same battle until a manager is made (the battle asks on every coin).
    static TutorialManager* GetInstance();
    // The manager of this run: built from its template with its canvas, kept across scene loads (once).
    static TutorialManager* GetOrCreate();
    // A manager with its canvas that plays `tutorials`, kept across scene loads.
    static TutorialManager* Create(std::vector<TutorialObject> tutorials);
    // True while a manager is recorded and a tutorial is current.
    static bool IsPlaying();
    // Raises `e` on the recorded manager's channel; nothing without one.
    static void Raise(TutorialEventType e);
    static void RegisterType();

    TutorialManager();
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Visit(engine::FieldVisitor& v) override;

    // The splash's loading is done: the first-time set-up (progress read, or written new), the canvas shown when
    // a tutorial is due.
    void OnLoadSplashDone();
    bool MustPlayTutorial() const;
    void PlayNextTutorial();
    void PlayTutorial(TutorialType type);
    void OnTutorialEventHandler(TutorialEventType e);
    void AddUIObject(UITutorialElement* element);
    void AddCanvasObject(UITutorialElement* element);
    // The rewards of the first win of level `levelIdx` when a tutorial plays it.
    bool GetTutorialRewards(int levelIdx, std::vector<ItemValue>& rewards) const;
    void SkipTutorial();
    bool Skipped() const { return tutData.Skipped; }
    void SaveUserData();
    // Forgets the current tutorial and step and hides the overlays (the debug page's replay does so first).
    void ClearCurrent();

    // The game's signals, turned into tutorial events.
    void OnCameraAnimComplete();
    void OnNewWave();
    void OnRscChanged(const std::vector<int>& rsc);
    void OnLifeChanged(int life);
    void OnDragDropTower(bool success);
    // A scene was loaded: a tutorial that plays in another scene and is left unfinished (the player quit its battle)
    // is put aside until the next start, which plays it again; the game no longer behaves as in a tutorial.
    void OnSceneLoaded(const std::string& sceneName);
    // Raises `e` one frame later (a popup shown, as its opening settles).
    void RaiseNextFrame(TutorialEventType e);

    bool registered() const { return registered_; }
    bool stepStarted() const { return StepIsStarted; }
    const TutorialStep* currentStep() const { return CurrentStep ? &*CurrentStep : nullptr; }
    const TutorialObject* currentTutorial() const { return CurrentTutorial ? &*CurrentTutorial : nullptr; }
    const TutorialData& data() const { return tutData; }
    bool skipShown() const;
    bool blockerOn() const;
    // The element registered under `type`; when none is, the one the game finds for it (registered then).
    engine::GameObject* Element(TutorialElementType type);

    std::vector<TutorialObject> TutorialToPlay;
    engine::Ref<engine::GameObject> UITutorialCanvas;
    engine::Ref<UITutorialFocus> UIFocus;
    engine::Ref<UITutorialDialogue> UIDialogue;
    engine::Ref<engine::Image> RaycastBlocker;
    engine::Ref<engine::Button> btn_SkipAllTutorial;
    engine::Event<TutorialEventType> OnTutorialEvent;

private:
    struct State {
        // Reads as none once the manager is gone, also one destroyed before it ever woke (its scene unloaded).
        engine::Ref<TutorialManager> instance;
    };
    static State& S() { return GameScope().State<State>(); }
    // The battle's memory of a search among the loaded objects that found no manager.
    struct Search {
        bool foundNone = false;
    };
    static void ForgetSearch();

    void BuildCanvas();
    void StartCurrentTut();
    void PlayCurrentStep();
    void FinishCurrentStep();
    void FinishCurrentTutorial();
    void TakeNextStep();
    bool CheckConditionStart() const;
    bool CheckCondition(TutorialCondition c) const;
    void Unregister();
    void SetBlocker(bool on);
    void ShowSkip(bool on);
    void StopStepRoutines();
    engine::Routine StepRoutine();
    engine::Routine FocusRoutine();
    engine::Routine DialogueRoutine(bool showBg, std::vector<std::string> lines, bool restartFocus);
    engine::Routine RaiseLater(TutorialEventType e);

    std::optional<TutorialObject> CurrentTutorial;
    bool StepIsStarted = false;
    std::optional<TutorialStep> CurrentStep;
    int currentStepIdx = -1;
    std::deque<TutorialStep> Steps;
    std::map<TutorialElementType, engine::Ref<UITutorialElement>> UIElements;
    std::map<TutorialGameCanvas, engine::Ref<UITutorialElement>> UICanvas;
    TutorialData tutData;
    int highestLvlInTut = 0;
    engine::TimeScaleRequest pause_;
    engine::RoutineHandle stepRoutine, focusRoutine, dialogueRoutine;
    std::vector<int> currentRsc{0};
    int currentLife = 0;
    bool lifeKnown_ = false;
    bool registered_ = false;
    bool setUp_ = false;
    engine::EventToken handlerToken_;
};

}  // namespace Tarvel

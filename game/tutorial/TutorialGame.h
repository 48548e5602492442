#pragma once
// What the tutorial runner asks of the rest of the game: the saved progress, the level it plays, the remote skip
// switch, its step conditions, and the actions some of its events take in the player's place (tap a platform,
// press a build-menu button, sell the pre-built towers, open a tower's upgrade screen, a tap shot).
#include <optional>
#include <string>

#include "game/tutorial/TutorialData.h"

namespace engine {
class GameObject;
}

namespace Tarvel {

struct TutorialGame {
    static constexpr const char* SeamName = "TutorialGame";
    virtual ~TutorialGame() = default;

    // "Tutorial.quor": absent when missing or unreadable.
    virtual std::optional<TutorialData> ReadProgress() = 0;
    virtual bool SaveProgress(const TutorialData& data) = 0;
    // The playing level becomes `levelIdx`; the saved highest level is raised to it, never lowered.
    virtual void SetTutorialLevel(int levelIdx) = 0;
    virtual bool IsSkipTutorialEnabled() = 0;
    virtual bool CheckCondition(TutorialCondition c) = 0;
    // The game action of event `e` (tap a platform, build-menu presses, pre-built sale, tower card, tap shot);
    // `focused` is the element registered for the current step's focus, if any.
    virtual void Act(TutorialEventType e, engine::GameObject* focused) = 0;
    // The gate's life cap and life raised to `fakeLevelHp` when lower.
    virtual void RaiseGateLife(int fakeLevelHp) = 0;
    // A skip in the battle: full life, and a tutorial battle goes on as its campaign level.
    virtual void SkipInBattle() = 0;
    // The live object the running scene shows for element `type` (the scenes' marks are found this way when the
    // runner asks for them); none when the scene has none.
    virtual engine::GameObject* Locate(TutorialElementType type) = 0;
    // A sound of the interface by name ("BtnClick").
    virtual void PlaySound(const std::string& name) = 0;
    // The once-only analytics action of a finished step.
    virtual void ReportStep(const std::string& action) = 0;
};

}  // namespace Tarvel

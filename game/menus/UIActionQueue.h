#pragma once
// The menu action of every mission: where the player goes to advance it. The "go" buttons of the mission lists run
// one at once; a screen of the battle stores one as the pending action, and the next menu start runs it.
#include <functional>
#include <map>

#include "game/data/GameRoot.h"
#include "game/progress/MissionID.h"

namespace Tarvel {

class MenuScene;

class UIActionQueue {
public:
    // Builds the table with actions on the current menu controller.
    static void Init();
    static void AddAction(MissionID missionID) { pendingAction() = missionID; }
    // The pending action, which is cleared.
    static MissionID GetAction();
    static void Invoke(MissionID id);

    // The running game's pending action.
    static MissionID& pendingAction() { return S().pendingAction; }

private:
    // The action table that Init builds and Invoke reads: nothing outside sets it.
    static std::map<MissionID, std::function<void()>>& missionUIAction() { return S().missionUIAction; }
    struct QueueState {
        MissionID                                 pendingAction = MissionID::None;
        std::map<MissionID, std::function<void()>> missionUIAction;
    };
    static QueueState& S() { return GameScope().State<QueueState>(); }
};

}  // namespace Tarvel

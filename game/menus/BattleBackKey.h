#pragma once
// The battle's own menus (the build menu over a platform or tower) for the back key: the popup manager asks it
// once no popup of its own is open, before it does the battle's usual back-key step.

namespace Tarvel {

struct BattleBackKey {
    static constexpr const char* SeamName = "BattleBackKey";
    virtual ~BattleBackKey() = default;
    // Closes the topmost of the battle's open menus; false when none is open.
    virtual bool CloseTopmostMenu() = 0;
};

}  // namespace Tarvel

#pragma once
// What the popups ask of the battle being played: whether it is playing (the back key then opens the in-game
// settings), and resuming it when a confirm box closes.
namespace Tarvel {

struct BattlePause {
    static constexpr const char* SeamName = "BattlePause";
    virtual ~BattlePause() = default;
    virtual bool IsGamePlaying() = 0;
    virtual void UnpauseGame() = 0;
};

}  // namespace Tarvel

#pragma once
// The topmost popup of the menus, which the player-data root closes after a restore.
namespace Tarvel {

struct CurrentPopup {
    static constexpr const char* SeamName = "CurrentPopup";
    virtual ~CurrentPopup() = default;
    virtual void CloseCurrentPopup() = 0;
};

}  // namespace Tarvel

#pragma once
// What the reward presenter leaves to the screens above it: the contents of a chest and the presentation of
// earned items (the claim overlay: reveal cards, the summary grid, the double-reward offer, coins flying to the
// currency bar). Everything handed over here has already been earned and saved.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/data/ItemID.h"
#include "game/data/ItemSourceEarn.h"
#include "game/data/ItemValue.h"

namespace engine {
class Camera;
}

namespace Tarvel {

// One claim to show: the final items (chests opened) in order, which of them the player held none of before.
struct RewardShow {
    std::vector<ItemValue> items;
    std::vector<bool>      isNew;
    std::string            location;
    std::function<void()>  done;
    bool                   tapToClose = true;
    std::function<void()>  x2Reward;
    float                  delay = 0;
    int32_t                chestID = 9999;  // the chest whose opening plays; 9999 for none
    bool                   saved = true;    // false: the items could not be written to the player's file
};

struct RewardPresentation {
    static constexpr const char* SeamName = "RewardPresentation";
    virtual ~RewardPresentation() = default;
    // A fresh contents list of a chest; none: the chest is earned as an item.
    virtual std::optional<std::vector<ItemValue>> chestContents(ItemID chest) = 0;
    // Shows a claim; runs `show.done` once it has been shown (at once without tap-to-close, else at Close).
    virtual void present(RewardShow show) = 0;
    // Flies one more item in (a double reward), then runs `landed`; `saved` false: it could not be written.
    virtual void presentBonus(const ItemValue& item, bool isNew, bool saved, std::string_view location,
                              int32_t chestID, std::function<void()> landed) = 0;
    // Appends a card to the summary grid.
    virtual void addCard(const ItemValue& item) = 0;
    // Flies the coins of an amount, one share each, from `from` to the currency bar, then runs `done`.
    virtual void flyCoins(ItemID item, const std::vector<int32_t>& shares, std::string_view location,
                          engine::Vector3 from, float duration, std::function<void()> done) = 0;
    // Binds the overlay to the camera that draws the interface.
    virtual void setupCamera(engine::Camera* camera) = 0;
};

}  // namespace Tarvel

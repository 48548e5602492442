#pragma once
// The tutorial's saved progress, the file "Tutorial.quor".
#include <cstdint>
#include <vector>

#include "engine/core/Field.h"

namespace Tarvel {

// Identifies a tutorial; progress is saved per type.
enum class TutorialType : int32_t {
    None = 0,
    BuildTower = 1,
    UseBooster = 2,
    UpgradeTower = 3,
};

}  // namespace Tarvel

ENGINE_ENUM_NAMES(Tarvel::TutorialType, "Tarvel.TutorialType", None, BuildTower, UseBooster, UpgradeTower);

namespace Tarvel {

// Whether the player skipped the tutorial and which tutorials are finished, in the order they were finished.
struct TutorialData {
    static constexpr std::string_view TypeName = "Tarvel.TutorialData";

    // A record with every tutorial type finished, in declaration order, and not skipped.
    static TutorialData GetFinishData();

    void Visit(engine::FieldVisitor& v) {
        v.Field("Skipped", Skipped);
        v.Field("FinishedTutorialIdx", FinishedTutorialIdx);
    }

    bool                      Skipped = false;
    std::vector<TutorialType> FinishedTutorialIdx;
};

}  // namespace Tarvel

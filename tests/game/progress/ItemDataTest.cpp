#include "game/progress/ItemData.h"

#include <gtest/gtest.h>

namespace Tarvel {
namespace {

// A creep is new once: the first meeting adds its template id, later ones find it.
TEST(ItemData, IsNewZombieAddsAnIdTheFirstTimeOnly) {
    ItemData data;
    data.ZombiesEncountered = {3};
    struct Case { int32_t id; bool isNew; };
    for (auto [id, isNew] : std::vector<Case>{{5, true}, {5, false}, {3, false}, {0, true}, {-1, true}, {0, false}})
        EXPECT_EQ(data.IsNewZombie(id), isNew) << id;
    EXPECT_EQ(data.ZombiesEncountered, (std::vector<int32_t>{3, 5, 0, -1}));
}

}  // namespace
}  // namespace Tarvel

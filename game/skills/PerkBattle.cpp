#include "game/skills/PerkBattle.h"

#include "game/data/GameRoot.h"

namespace Dravik {

namespace {

// Outside a battle a perk changes nothing of it.
struct NoBattle final : PerkBattle {
    int32_t HighestLevelID() const override { return 0; }
    int32_t CurrentWaveIndex() const override { return 0; }
    void    InvalidAction(std::string_view) override {}
    void    GainLife(int32_t) override {}
    void    ModifyLifeCap(int32_t) override {}
    void    ModifyLifeRegen(float) override {}
    void    ModifyLifeRegenMultiplier(float) override {}
    void    AddBuildable(int32_t, int32_t) override {}
    int32_t ResourceCount() const override { return DefaultResourceCount; }
    // Goes with the empty SpendRsc: every price counts as affordable and nothing is taken.
    bool    HasSufficientRsc(const std::vector<float>&) const override { return true; }
    void    SpendRsc(const std::vector<float>&) override {}
    void    GainRsc(const std::vector<float>&) override {}
    void    ModifyRegenModRate(const std::vector<float>&) override {}
    void    ModifyRegenMulRate(const std::vector<float>&) override {}
};

}  // namespace

PerkBattle& PerkBattle::Get() {
    static NoBattle none;
    Tarvel::GameRoot& root = Tarvel::GameRoot::Current();
    if (root.HasBattle())
        if (PerkBattle* battle = root.Battle().Find<PerkBattle>()) return *battle;
    return none;
}

}  // namespace Dravik

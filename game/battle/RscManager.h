#pragma once
// The in-battle resources (gold at index 0, gems at index 1, in the order of the resource database): every price,
// refund and reward of a battle goes through here. Fractional amounts round to the nearest whole number with ties
// to even; gains pass the perk rules of their kind first; every change is announced on the battle hub, and gems
// won from kills are earned into the player's items as well.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Field.h"
#include "engine/ui/Sprite.h"
#include "game/combat/UnitDB.h"
#include "game/data/GameMode.h"
#include "game/data/ItemSourceEarn.h"

namespace Dravik {

enum class RscManager_GainType : int32_t { Generic = 0, CreepKilled = 1, WaveCleared = 2, RscTower = 3 };

class RscManager : public engine::Component {
public:
    using GainType = RscManager_GainType;

    static bool Init();
    static RscManager* GetInstance() { return Battle().instance; }
    static std::vector<int>& GetResourceList();
    static int GetResourceCount();
    static std::string GetRscName(int idx);
    static const engine::Sprite* GetRscIcon(int idx);
    static float GetSellMultiplier();

    static void GainRsc(const std::vector<int>& list, GainType type = GainType::Generic);
    static void GainRsc(std::vector<float> list, GainType type = GainType::Generic);
    static bool SpendRsc(const std::vector<int>& list);
    static bool SpendRsc(const std::vector<float>& list);
    static bool HasSufficientRsc(const std::vector<int>& list);
    static bool HasSufficientRsc(const std::vector<float>& list);
    static void CachedRsc();
    static void ModifyRegenModRate(const std::vector<float>& list);
    static void ModifyRegenMulRate(const std::vector<float>& list);

    static std::vector<int>& MatchRscList(std::vector<int>& list, int value);
    static std::vector<float>& MatchRscList(std::vector<float>& list, float value);
    static std::vector<int>& ApplyModifier(std::vector<int>& list, const std::vector<float>& mod);
    static std::vector<float>& ApplyModifier(std::vector<float>& list, const std::vector<float>& mod);
    static std::vector<float>& ApplyMultiplier(std::vector<float>& list, const std::vector<float>& mul);
    static std::vector<float>& ApplyMultiplier(std::vector<float>& list, float mul);
    static std::vector<int>& ApplyMultiplier(std::vector<int>& list, float mul);
    static std::vector<float> IntToFloatList(const std::vector<int>& list);
    // Nearest whole number, ties to even.
    // The nearest int, saturating at the ends of int; 0 for NaN.
    static int Round(float v);
    // a + b, saturating at the ends of int.
    static int Add(int a, int b);
    // A level's start amounts, each brought into 0..MaxResourceStart (the shipped levels start with at most a
    // few thousand gold); a value outside is logged as an error naming `level`, the entry and the value used.
    static constexpr int MaxResourceStart = 1000000;
    void SetStart(const std::vector<int32_t>& start, const std::string& level);

    int earn_coin_ingame() const { return Add(rscList.empty() ? 0 : rscList[0], spend_coin_ingame); }
    // The source the gems of this battle's kills are earned under: its play mode's.
    Tarvel::ItemSourceEarn KillGemSource() const;

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Visit(engine::FieldVisitor& v) override;
    static void RegisterType();

    bool carryOver = false;
    float sellValueMultiplier = 1;
    bool regenerateRsc = false;
    std::vector<float> regenModList;
    std::vector<float> regenMulList;
    std::vector<float> regenCachedList;
    std::vector<int> rscList{100};
    int spend_coin_ingame = 0;
    // The play mode of the battle, which names the source of gems earned from kills.
    // The battle's play mode (the battle sets it from the level data): the source of the gems its kills earn.
    Tarvel::GameMode playMode = Tarvel::GameMode::Campaign;

    // The battle's resource manager and its resource kinds, as the database lists them when it woke.
    struct BattleState {
        RscManager* instance = nullptr;
        std::vector<RscItem> rscItemList;
    };
    // The resources a battle carries over to the next one of the run (-1: none of that kind).
    struct RunState {
        std::vector<int> cachedList;
    };
    static BattleState& Battle();
    static RunState& Run();

private:
    bool VerifyRscList(size_t count) const;
    void GainRscImpl(std::vector<float>& list, GainType type);
    bool HasSufficientRscImpl(const std::vector<float>& list) const;
    bool SpendRscImpl(const std::vector<float>& list);
};

}  // namespace Dravik

ENGINE_ENUM_NAMES(Dravik::RscManager_GainType, "Dravik.RscManager+_GainType", Generic, CreepKilled, WaveCleared,
                  RscTower);

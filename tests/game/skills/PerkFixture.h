#pragma once
// A battle scene for perk tests: a catalogue of the test's own perks, the perk service made from it with the
// scene-object settings the test picks, and a recording battle wired as the perks' battle.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/data/GameRoot.h"
#include "game/skills/AbilityManager.h"
#include "game/skills/PerkBattle.h"
#include "game/skills/PerkDB.h"
#include "game/skills/PerkManager.h"

namespace Dravik {

// A perk of the catalogue. Its effect starts neutral for its kind of values (two resources), as the effect rows of
// perks are authored: a modifier adds nothing to the crit factors or the upgrade levels.
inline Perk MakePerk(int32_t id, PerkType type, Perk_EffType effType = Perk_EffType::Modifier) {
    Perk p;
    p.prefabID = id;
    p.name = "Perk" + std::to_string(id);
    p.type = type;
    p.effType = effType;
    p.effect.effType = effType == Perk_EffType::Multiplier ? Effect_EffType::Multiplier : Effect_EffType::Modifier;
    p.effect.Reset(2);
    if (effType == Perk_EffType::Modifier) {
        p.effect.stats.creepCrit = p.effect.stats.bossCrit = p.effect.stats.flyingCreepCrit = 0.0f;
        p.effect.stats.upgradeIngame = 0;
    }
    return p;
}

// The battle as perks see it: answers the test sets, and a line of text for each change a perk makes to it.
struct RecordingPerkBattle final : PerkBattle {
    int32_t                         highest = 0;
    int32_t                         wave = 0;
    bool                            enough = true;
    std::vector<std::string>        calls;
    std::vector<std::string>        invalid;
    mutable std::vector<std::vector<float>> askedCost;
    std::vector<std::vector<float>>         spent;

    static std::string List(const std::vector<float>& l) {
        std::string s;
        for (float v : l) s += (s.empty() ? "" : ";") + std::to_string(int(v * 10));
        return s;
    }
    int32_t HighestLevelID() const override { return highest; }
    int32_t CurrentWaveIndex() const override { return wave; }
    void    InvalidAction(std::string_view text) override { invalid.emplace_back(text); }
    void    GainLife(int32_t v) override { calls.push_back("life " + std::to_string(v)); }
    void    ModifyLifeCap(int32_t v) override { calls.push_back("cap " + std::to_string(v)); }
    void    ModifyLifeRegen(float v) override { calls.push_back("regen+ " + std::to_string(int(v * 10))); }
    void    ModifyLifeRegenMultiplier(float v) override { calls.push_back("regenx " + std::to_string(int(v * 10))); }
    void    AddBuildable(int32_t a, int32_t b) override {
        calls.push_back("tower " + std::to_string(a) + " " + std::to_string(b));
    }
    int32_t ResourceCount() const override { return DefaultResourceCount; }
    bool    HasSufficientRsc(const std::vector<float>& cost) const override {
        askedCost.push_back(cost);
        return enough;
    }
    void SpendRsc(const std::vector<float>& cost) override { spent.push_back(cost); }
    void GainRsc(const std::vector<float>& l) override { calls.push_back("gold " + List(l)); }
    void ModifyRegenModRate(const std::vector<float>& l) override { calls.push_back("rsc regen+ " + List(l)); }
    void ModifyRegenMulRate(const std::vector<float>& l) override { calls.push_back("rsc regenx " + List(l)); }
};

class PerkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        PerkManager::ClearCache();
        Tarvel::BattleScope().Wire<PerkBattle>(battle);
        PerkManager::S().onPerkRscChanged.Clear();
        PerkManager::S().onPerkRscChanged.Subscribe([this](int32_t v) { rscEvents.push_back(v); });
    }
    void TearDown() override {
        engine::Engine::Reset();
        PerkManager::S().onPerkRscChanged.Clear();
        Tarvel::BattleScope().Unwire<PerkBattle>(&battle);
        PerkManager::ClearCache();
    }

    // The catalogue, in position order.
    void Catalogue(std::vector<Perk> perks) {
        db = engine::GameObject::Create("PerkDB")->AddComponent<PerkDB>();
        db->perkList = std::move(perks);
        PerkDB::Use(db);
    }

    // A new battle: the previous battle scene ends, the service is created with `configure`'s settings and started.
    PerkManager* Battle(const std::function<void(PerkManager&)>& configure = {}) {
        if (service != nullptr) engine::Object::DestroyImmediate(service->gameObject());
        engine::GameObject* go = engine::GameObject::Create("PerkManager");
        go->SetActive(false);
        service = go->AddComponent<PerkManager>();
        if (configure) configure(*service);
        go->SetActive(true);
        engine::Engine::Frame(0.02f);
        return service;
    }

    // Buys the perk at `index` and says whether it was bought.
    static bool Buy(int32_t index, bool useRsc = true) { return PerkManager::PurchasePerk(index, useRsc, false); }

    RecordingPerkBattle       battle;
    PerkDB*                   db = nullptr;
    PerkManager*              service = nullptr;
    std::vector<std::string>& invalid = battle.invalid;
    std::vector<int32_t>      rscEvents;
};

}  // namespace Dravik

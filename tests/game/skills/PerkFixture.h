#pragma once
// A battle scene for perk tests: a catalogue of the test's own perks, the perk service made from it with the
// scene-object settings the test picks, and recording battle hooks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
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

class PerkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        PerkBattle::Clear();
        PerkDB::ResetForTests();
        PerkBattle::invalidAction = [this](std::string_view text) { invalid.emplace_back(text); };
        PerkManager::S().onPerkRscChanged.Subscribe([this](int32_t v) { rscEvents.push_back(v); });
    }
    void TearDown() override {
        engine::Engine::Reset();
        PerkManager::S().onPerkRscChanged.Clear();
        PerkBattle::Clear();
        PerkDB::ResetForTests();
    }

    // The catalogue, in position order.
    void Catalogue(std::vector<Perk> perks) {
        db = engine::GameObject::Create("PerkDB")->AddComponent<PerkDB>();
        db->perkList = std::move(perks);
        PerkDB::instance = db;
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

    PerkDB*                  db = nullptr;
    PerkManager*             service = nullptr;
    std::vector<std::string> invalid;
    std::vector<int32_t>     rscEvents;
};

}  // namespace Dravik

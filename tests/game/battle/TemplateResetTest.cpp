// A pooled object's next life starts as a fresh copy of its template: for every template the game ships, a copy
// whose every field was changed and then reset from its template equals a fresh copy field by field, its
// references into its own tree pointing at its own objects.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Ref.h"
#include "game/battle/BattleWorld.h"
#include "game/skills/AbilityDB.h"
#include "game/skills/PerkDB.h"
#include "game/startup/GameManagers.h"
#include "tests/game/TestResources.h"

namespace {
using namespace engine;
namespace fs = std::filesystem;

// Every shipped template: the JSON files of the resources that describe an object tree.
std::vector<std::string> ShippedTemplates() {
    std::vector<std::string> out;
    const fs::path root = TARVEL_RESOURCES_DIR;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (!j.is_object() || !(j.contains("components") || j.contains("children"))) continue;
        out.push_back(fs::relative(entry.path(), root).replace_extension().generic_string());
    }
    return out;
}

// Changes every value a field holds, so a reset that skips any field leaves it visibly wrong.
void Scramble(FieldRef ref, int depth = 0) {
    const TypeDesc* t = ref.type;
    if (!t || depth > 16) return;
    switch (t->kind) {
        case FieldKind::Bool: *static_cast<bool*>(ref.ptr) = !*static_cast<bool*>(ref.ptr); break;
        case FieldKind::Int32: *static_cast<int32_t*>(ref.ptr) += 7; break;
        case FieldKind::Int64: *static_cast<int64_t*>(ref.ptr) += 7; break;
        case FieldKind::Float: *static_cast<float*>(ref.ptr) += 1.25f; break;
        case FieldKind::Double: *static_cast<double*>(ref.ptr) += 1.25; break;
        case FieldKind::String: *static_cast<std::string*>(ref.ptr) += "~"; break;
        case FieldKind::DateTime: static_cast<DateTime*>(ref.ptr)->ticks += 1; break;
        case FieldKind::Enum: t->setEnum(ref.ptr, t->getEnum(ref.ptr) + 1); break;
        case FieldKind::Record:
            for (auto& f : CollectFields(ref)) Scramble(f.ref, depth + 1);
            break;
        case FieldKind::List:
            if (t->at)
                for (size_t i = 0; i < t->count(ref.ptr); ++i) Scramble({t->at(ref.ptr, i), t->elem}, depth + 1);
            if (t->resize) t->resize(ref.ptr, t->count(ref.ptr) + 1);
            break;
        case FieldKind::Dictionary:
            if (t->clear) t->clear(ref.ptr);
            break;
        case FieldKind::ObjectRef: static_cast<const RefAccess*>(t->refInfo)->set(ref.ptr, nullptr); break;
    }
}

void ScrambleTree(GameObject* root) {
    std::vector<GameObject*> tree;
    root->CollectTree(tree, true);
    for (GameObject* go : tree)
        for (auto& c : go->components()) {
            for (auto& f : CollectFields(*c)) Scramble(f.ref);
            if (typeid(*c) == typeid(Transform)) {
                Transform* t = go->transform();
                t->SetLocalPosition(t->localPosition() + Vector3{1, 2, 3});
                t->SetLocalScale(t->localScale() * 2.0f);
            }
        }
}

// Where a reference points, told apart from the copy it is in: "in:<place>" inside the copy's own tree, else the
// object itself.
std::string Where(Object* target, const std::vector<GameObject*>& tree) {
    if (!target) return "none";
    for (size_t i = 0; i < tree.size(); ++i) {
        if (target == tree[i]) return "in:" + std::to_string(i);
        const auto& cs = tree[i]->components();
        for (size_t j = 0; j < cs.size(); ++j)
            if (target == cs[j].get()) return "in:" + std::to_string(i) + "." + std::to_string(j);
    }
    return "out:" + std::to_string(target->GetInstanceID());
}

// The differences between two values of the same type, each named by where it is.
void Compare(FieldRef a, FieldRef b, const std::vector<GameObject*>& treeA, const std::vector<GameObject*>& treeB,
             const std::string& at, std::vector<std::string>& diffs, int depth = 0) {
    const TypeDesc* t = a.type;
    if (!t || depth > 16) return;
    switch (t->kind) {
        case FieldKind::ObjectRef: {
            auto* access = static_cast<const RefAccess*>(t->refInfo);
            std::string wa = Where(access->get(a.ptr), treeA), wb = Where(access->get(b.ptr), treeB);
            if (wa != wb) diffs.push_back(at + ": " + wb + " instead of " + wa);
            return;
        }
        case FieldKind::Record: {
            auto fa = CollectFields(a), fb = CollectFields(b);
            if (fa.size() != fb.size()) diffs.push_back(at + ": a different field count");
            for (size_t i = 0; i < std::min(fa.size(), fb.size()); ++i)
                Compare(fa[i].ref, fb[i].ref, treeA, treeB, at + "." + fa[i].name, diffs, depth + 1);
            return;
        }
        case FieldKind::List:
            if (t->count(a.ptr) != t->count(b.ptr)) {
                diffs.push_back(at + ": " + std::to_string(t->count(b.ptr)) + " items instead of " +
                                std::to_string(t->count(a.ptr)));
                return;
            }
            if (t->at)
                for (size_t i = 0; i < t->count(a.ptr); ++i)
                    Compare({t->at(a.ptr, i), t->elem}, {t->at(b.ptr, i), t->elem}, treeA, treeB,
                            at + "[" + std::to_string(i) + "]", diffs, depth + 1);
            return;
        default:
            if (DebugString(a) != DebugString(b)) diffs.push_back(at + ": " + DebugString(b) + " instead of " + DebugString(a));
    }
}

std::vector<std::string> Differences(GameObject* fresh, GameObject* reset) {
    std::vector<GameObject*> treeA, treeB;
    fresh->CollectTree(treeA, true);
    reset->CollectTree(treeB, true);
    std::vector<std::string> diffs;
    if (treeA.size() != treeB.size()) return {"a different tree"};
    for (size_t i = 0; i < treeA.size(); ++i) {
        const auto &ca = treeA[i]->components(), &cb = treeB[i]->components();
        if (ca.size() != cb.size()) return {treeA[i]->name() + ": different components"};
        for (size_t j = 0; j < ca.size(); ++j) {
            auto fa = CollectFields(*ca[j]), fb = CollectFields(*cb[j]);
            const std::string at = treeA[i]->name() + "/" + typeid(*ca[j]).name();
            for (size_t k = 0; k < std::min(fa.size(), fb.size()); ++k)
                Compare(fa[k].ref, fb[k].ref, treeA, treeB, at + "." + fa[k].name, diffs);
        }
    }
    return diffs;
}

class TemplateReset : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Templates::Clear();
        Tarvel::UseResourceRoots({TARVEL_RESOURCES_DIR});
        // Every component type the templates name.
        Dravik::BattleWorld::RegisterTypes();
        Tarvel::GameManagers::RegisterComponentTypes();
        Dravik::AbilityDB::RegisterType();
        Dravik::PerkDB::RegisterType();
    }
    void TearDown() override {
        Engine::Reset();
        Templates::Clear();
        Tarvel::DropResourceRoots();
    }
};
}  // namespace

TEST_F(TemplateReset, EveryShippedTemplateResetsToAFreshCopy) {
    const std::vector<std::string> paths = ShippedTemplates();
    ASSERT_GT(paths.size(), 50u) << "the shipped templates are found";
    // Copies wait under an inactive shelf, as a pool's ready instances do: no hook runs on them.
    GameObject* shelf = GameObject::Create("Shelf");
    shelf->SetActive(false);
    int checked = 0;
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        GameObject* tpl = Templates::Load(path);
        ASSERT_NE(tpl, nullptr);
        GameObject* fresh = Instantiate(tpl, shelf->transform());
        GameObject* reused = Instantiate(tpl, shelf->transform());
        ASSERT_TRUE(fresh && reused);
        ScrambleTree(reused);
        if (Differences(fresh, reused).empty()) continue;  // nothing a life could change
        ResetFromTemplate(reused, tpl);
        EXPECT_EQ(Differences(fresh, reused), std::vector<std::string>{});
        // A second reset, through the plans the first one made, gives the same.
        ScrambleTree(reused);
        ResetFromTemplate(reused, tpl);
        EXPECT_EQ(Differences(fresh, reused), std::vector<std::string>{});
        ++checked;
    }
    EXPECT_GT(checked, 50);
}

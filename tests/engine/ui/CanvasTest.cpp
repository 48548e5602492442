#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// The canvases a search of the loaded objects finds that are enabled on active objects, in the search's order:
// what the list of canvases must give without the search.
std::vector<Canvas*> Searched() {
    std::vector<Canvas*> out;
    for (Canvas* c : GameObject::FindObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

std::string Names(const std::vector<Canvas*>& canvases) {
    std::string out;
    for (Canvas* c : canvases) out += c->gameObject()->name() + " ";
    return out;
}

GameObject* Make(const char* name, GameObject* parent, int canvases = 1) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    for (int i = 0; i < canvases; ++i) go->AddComponent<Canvas>();
    return go;
}

}  // namespace

// Canvases nested, side by side, two on one object, switched off, moved, kept across loads, in another scene, in a
// template and destroyed: after each change the list gives what the search gives, in the same order.
TEST(Canvas, ActiveCanvasesAreWhatASearchOfTheLoadedObjectsFinds) {
    Engine::Reset();
    SceneManager::CreateScene("Test");
    GameObject* a = Make("A", nullptr);
    GameObject* b = Make("B", nullptr, 0);
    GameObject* b1 = Make("B1", b);
    GameObject* b2 = Make("B2", b, 2);
    GameObject* b2a = Make("B2a", b2);
    GameObject* c = Make("C", nullptr);
    (void)b2a;
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    for (auto& step : std::vector<Step>{
             {"as made", [] {}},
             {"a child moved before its older sibling", [&] { b2->transform()->SetSiblingIndex(0); }},
             {"a root moved first", [&] { c->transform()->SetAsFirstSibling(); }},
             {"an object with canvases below switched off", [&] { b2->SetActive(false); }},
             {"it is switched on again", [&] { b2->SetActive(true); }},
             {"a canvas switched off", [&] { a->GetComponent<Canvas>()->SetEnabled(false); }},
             {"a root put under a child", [&] { c->transform()->SetParent(b1->transform(), false); }},
             {"a root kept across loads", [&] { SceneManager::DontDestroyOnLoad(b); }},
             {"a canvas in a template", [&] {
                  GameObject* t = GameObject::Create("InTemplate", SceneManager::TemplateScene());
                  t->AddComponent<Canvas>();
              }},
             {"a second scene with a canvas", [&] {
                  Scene* other = SceneManager::CreateScene("Other");
                  GameObject::Create("InOther", other)->AddComponent<Canvas>();
              }},
             {"a canvas destroyed", [&] { Object::DestroyImmediate(b1->GetComponent<Canvas>()); }},
             {"an object with canvases destroyed", [&] { Object::DestroyImmediate(b2); }},
         }) {
        step.change();
        std::vector<Canvas*> listed;
        Canvas::ActiveCanvases(listed);
        EXPECT_EQ(Names(listed), Names(Searched())) << step.what;
        EXPECT_EQ(listed, Searched()) << step.what;
    }
    Engine::Reset();
    std::vector<Canvas*> listed;
    Canvas::ActiveCanvases(listed);
    EXPECT_TRUE(listed.empty()) << Names(listed);
}

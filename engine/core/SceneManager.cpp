#include "engine/core/SceneManager.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/EngineState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
detail::SceneState& S() { return detail::State().scenes; }
void EnsureActive() {
    auto& s = S();
    if (!s.active) {
        s.loaded.push_back(std::make_unique<Scene>("Untitled", false));
        s.active = s.loaded.back().get();
    }
}
// Each frame of an asynchronous load moves it this far towards 0.9.
constexpr float kLoadStep = 0.3f;
}  // namespace

void SceneManager::RegisterScene(const std::string& name, Builder builder) { S().builders[name] = std::move(builder); }
bool SceneManager::HasScene(const std::string& name) { return S().builders.count(name) != 0; }

Scene* SceneManager::GetActiveScene() {
    EnsureActive();
    return S().active;
}

void SceneManager::SetActiveScene(Scene* scene) {
    if (scene && !scene->inert()) S().active = scene;
}

Scene* SceneManager::CreateScene(const std::string& name) {
    auto& s = S();
    s.loaded.push_back(std::make_unique<Scene>(name, false));
    if (!s.active) s.active = s.loaded.back().get();
    return s.loaded.back().get();
}

Scene* SceneManager::PersistentScene() {
    auto& s = S();
    if (!s.persistent) s.persistent = std::make_unique<Scene>("DontDestroyOnLoad", false);
    return s.persistent.get();
}

Scene* SceneManager::TemplateScene() {
    auto& s = S();
    if (!s.templates) s.templates = std::make_unique<Scene>("Templates", true);
    return s.templates.get();
}

void SceneManager::DontDestroyOnLoad(GameObject* go) {
    if (!go || go->scene() == PersistentScene()) return;
    Transform* root = go->transform()->root();
    if (root->gameObject()->scene()->inert()) return;
    root->SetParent(nullptr);
    Scene* from = root->gameObject()->scene();
    from->RemoveRoot(root->gameObject());
    root->MoveTreeToScene(PersistentScene());
    PersistentScene()->AddRoot(root->gameObject());
}

std::vector<Scene*> SceneManager::LiveScenes() {
    EnsureActive();
    std::vector<Scene*> out;
    for (auto& sc : S().loaded) out.push_back(sc.get());
    if (S().persistent) out.push_back(S().persistent.get());
    return out;
}

Scene* SceneManager::Switch(const std::string& name) {
    auto& s = S();
    // The old scenes go first, with their hooks, as the new one replaces them.
    auto old = std::move(s.loaded);
    s.loaded.clear();
    s.active = nullptr;
    if (detail::DestroyInProgress()) {
        for (auto& sc : old) s.retired.push_back(std::move(sc));
    } else {
        for (auto& sc : old) sc->DestroyAll();
    }
    old.clear();
    s.loaded.push_back(std::make_unique<Scene>(name, false));
    Scene* scene = s.loaded.back().get();
    s.active = scene;
    auto it = s.builders.find(name);
    if (it == s.builders.end()) Log::Error("Scene '" + name + "' couldn't be loaded: no such scene");
    else it->second(*scene);
    auto listeners = s.sceneLoaded;
    for (auto& l : listeners) l(scene);
    return scene;
}

Scene* SceneManager::LoadScene(const std::string& name) {
    // Inside a frame the hook that asked is still running on an object of the old scene: the switch waits
    // for the frame's scene step.
    if (S().inFrame) {
        S().deferredLoad = name;
        return nullptr;
    }
    return Switch(name);
}

void SceneManager::SetInFrame(bool inFrame) { S().inFrame = inFrame; }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName_ = name;
    S().pending.push_back(op);
    return op;
}

void SceneManager::Step() {
    auto& s = S();
    if (!s.deferredLoad.empty()) {
        std::string name = std::move(s.deferredLoad);
        s.deferredLoad.clear();
        Switch(name);
        return;
    }
    if (s.pending.empty()) return;
    // Loads finish in the order they were asked for; one switch per frame at most.
    auto op = s.pending.front();
    if (op->progress_ < 0.9f) {
        op->progress_ = std::min(0.9f, op->progress_ + kLoadStep);
        return;
    }
    if (!op->allowSceneActivation) return;
    s.pending.erase(s.pending.begin());
    Switch(op->sceneName_);
    op->progress_ = 1.0f;
    op->done_ = true;
}

namespace detail {
void DestroyRetiredScenes() {
    auto& s = S();
    while (!s.retired.empty()) {
        auto scenes = std::move(s.retired);
        s.retired.clear();
        for (auto& sc : scenes) sc->DestroyAll();
    }
}
}  // namespace detail

void SceneManager::Reset() {
    auto& s = S();
    s.pending.clear();
    s.deferredLoad.clear();
    s.inFrame = false;
    detail::DestroyRetiredScenes();
    auto old = std::move(s.loaded);
    s.loaded.clear();
    s.active = nullptr;
    for (auto& sc : old) sc->DestroyAll();
    if (s.persistent) s.persistent->DestroyAll();
    s.persistent.reset();
    if (s.templates) s.templates->DestroyAll();
    s.templates.reset();
    s.sceneLoaded.clear();
}

std::vector<std::function<void(Scene*)>>& SceneManager::sceneLoaded() { return S().sceneLoaded; }

namespace detail {
// Leaving without a reset: the loaded scenes go before the persistent and template ones, as in a reset but
// without hooks (each scene frees its objects when it is destroyed).
SceneState::~SceneState() {
    pending.clear();
    retired.clear();
    loaded.clear();
    active = nullptr;
    persistent.reset();
    templates.reset();
}
}  // namespace detail

}  // namespace engine

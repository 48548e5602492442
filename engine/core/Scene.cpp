#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/ListGaps.h"

namespace engine {

Scene::Scene(std::string name, bool inert) : name_(std::move(name)), inert_(inert) {}

Scene::~Scene() {
    // Objects still here are freed without hooks (shutdown); DestroyAll runs them first where it matters.
    roots_.clear();
    for (auto& [go, owned] : owned_) owned->transform()->children_.clear();
    owned_.clear();
}

GameObject* Scene::Adopt(std::unique_ptr<GameObject> go) {
    GameObject* raw = go.get();
    raw->scene_ = this;
    ++detail::hierarchyChanges;
    owned_[raw] = std::move(go);
    AddRoot(raw);
    return raw;
}

std::unique_ptr<GameObject> Scene::Release(GameObject* go) {
    auto it = owned_.find(go);
    if (it == owned_.end()) return nullptr;
    auto out = std::move(it->second);
    owned_.erase(it);
    RemoveRoot(go);
    return out;
}

void Scene::CloseRootGaps() const {
    if (!rootGaps_) return;
    // Each root's place is its index: the roots that stay put are not touched.
    detail::CloseGaps(roots_, static_cast<GameObject*>(nullptr),
                      [](GameObject* go, size_t place) { go->transform()->listIndex_ = int(place); });
    rootGaps_ = 0;
}

const std::vector<GameObject*>& Scene::GetRootGameObjects() const {
    CloseRootGaps();
    return roots_;
}

bool Scene::IsRoot(const GameObject* go) const {
    int i = go->transform()->listIndex_;
    return !go->transform()->parent() && i >= 0 && size_t(i) < roots_.size() && roots_[size_t(i)] == go;
}

void Scene::AddRoot(GameObject* go, int index) {
    if (IsRoot(go)) return;
    Transform* t = go->transform();
    if (index < 0 || index >= int(roots_.size() - rootGaps_)) {
        t->listIndex_ = int(roots_.size());
        roots_.push_back(go);
        return;
    }
    CloseRootGaps();
    roots_.insert(roots_.begin() + index, go);
    for (size_t i = size_t(index); i < roots_.size(); ++i) roots_[i]->transform()->listIndex_ = int(i);
}

void Scene::RemoveRoot(GameObject* go) {
    if (!go->transform()->parent()) LeaveRoots(go);
}

void Scene::GrowRoots(GameObject* go) { roots_.push_back(go); }

void Scene::DestroyAll() {
    // A hook that creates objects here is handled by the next round.
    for (;;) {
        CloseRootGaps();
        if (roots_.empty()) return;
        std::vector<std::pair<GameObject*, detail::Liveness>> round;
        for (GameObject* go : roots_) round.emplace_back(go, go->Alive());
        for (auto& [go, life] : round) {
            if (!life.alive() || go->scene() != this || !IsRoot(go)) continue;
            go->DestroyTree();
            // One already being destroyed further up the stack leaves the roots now.
            if (life.alive() && IsRoot(go)) RemoveRoot(go);
        }
    }
}

}  // namespace engine

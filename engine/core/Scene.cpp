#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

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
    owned_[raw] = std::move(go);
    roots_.push_back(raw);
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

void Scene::AddRoot(GameObject* go, int index) {
    if (std::find(roots_.begin(), roots_.end(), go) != roots_.end()) return;
    if (index < 0 || index > int(roots_.size())) roots_.push_back(go);
    else roots_.insert(roots_.begin() + index, go);
}

void Scene::RemoveRoot(GameObject* go) { roots_.erase(std::remove(roots_.begin(), roots_.end(), go), roots_.end()); }

void Scene::DestroyAll() {
    while (!roots_.empty()) {
        GameObject* root = roots_.front();
        root->DestroyTree();
        // A hook that re-created objects here is handled by the next pass.
        if (!roots_.empty() && roots_.front() == root) roots_.erase(roots_.begin());
    }
}

}  // namespace engine

#pragma once
// A scene owns its game objects and keeps its root objects in order. An inert scene holds templates:
// its objects never run hooks.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, bool inert);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    bool inert() const { return inert_; }
    const std::vector<GameObject*>& GetRootGameObjects() const;
    size_t objectCount() const { return owned_.size(); }
    // Destroys every object at once, running their hooks.
    void DestroyAll();

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    GameObject* Adopt(std::unique_ptr<GameObject> go);  // a new root
    std::unique_ptr<GameObject> Release(GameObject* go);
    void AddRoot(GameObject* go, int index = -1);
    void RemoveRoot(GameObject* go);
    // AddRoot(go) for an object that is none of the roots (it has just left its parent): it joins their end. Inline
    // (defined with Transform), as each pooled spawn takes it.
    inline void AppendRoot(GameObject* go);
    void GrowRoots(GameObject* go);
    // RemoveRoot(go) for an object with no parent. Inline, as each pooled return takes it.
    inline void LeaveRoots(GameObject* go);
    bool IsRoot(const GameObject* go) const;
    void CloseRootGaps() const;

    std::string name_;
    bool inert_;
    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> owned_;
    // In order, with none where a root left (rootGaps_ of them) until the order is next read.
    mutable std::vector<GameObject*> roots_;
    mutable size_t rootGaps_ = 0;
};

}  // namespace engine

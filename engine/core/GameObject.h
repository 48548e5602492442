#pragma once
// A named object in a scene: a transform, components, an own active flag and the effective one.
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Scene;
class Transform;
struct Quaternion;
struct Vector3;

namespace detail {
// One address per type: the key of a component lookup.
template <class T> struct TypeKey { static inline const char key = 0; };
// Raised whenever an object whose shape is watched changes its shape: while it stays the same, every watched object
// is shaped as it was when it was last read.
inline uint64_t watchedReshapes = 0;
// Raised whenever an object's layer changes: a sync that sees it unchanged knows every layer is as it last read.
inline uint64_t layerChanges = 0;
}  // namespace detail

// Factories of component types, so copies and templates can create components by type or by name.
class ComponentRegistry {
public:
    using Factory = Component* (*)();
    template <class T> static void Register(std::string_view name = {});
    static Component* Create(std::type_index type);
    static bool CanCreate(std::type_index type);
    static Component* Create(std::string_view name);
    static std::string_view NameOf(std::type_index type);

private:
    static void Add(std::type_index type, std::string_view name, Factory f);
};

// A tree's objects listed flat, as a pooled instance's kept match lists them: each object and then its transform,
// the objects in walk order (depth first, this one first, children in order), then every component but the
// transforms, object by object in that order. Right after the items come where the handle table keeps each one's
// generation, by the same index. It holds while every listed object has kept its shape since. Small enough to be
// passed in registers.
struct FlatTree {
    Object* const* items = nullptr;  // none: the tree is not listed
    uint32_t nodes = 0;              // objects, two items each
    uint32_t components = 0;         // the items after the objects'
    // Each item's generation by the item's index: `steps` slots from the first item's when steps are given (the
    // table's chunk holds them all, and the list after the items is not read), where that list says otherwise.
    struct Generations {
        uint32_t* first;
        const int8_t* steps;
        uint32_t* const* listed;
        uint32_t& operator[](size_t i) const { return steps ? first[steps[i]] : *listed[i]; }
    };
    // Read while the first item lives.
    Generations gens(const int8_t* steps) const {
        if (steps) return {&detail::GenAt(items[0]->HandleIndex()), steps, nullptr};
        return {nullptr, nullptr, reinterpret_cast<uint32_t* const*>(items + 2 * nodes + components)};
    }
};

class GameObject final : public Object {
public:
    // A new active object at the root of `scene` (by default the active scene).
    static GameObject* Create(std::string name = "GameObject", Scene* scene = nullptr);
    ~GameObject() override;

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    inline bool activeInHierarchy() const;
    void SetActive(bool on);
    // In a scene whose objects run hooks (not a template).
    inline bool HooksLive() const;

    int layer() const { return layer_; }
    void SetLayer(int layer) {
        if (layer != layer_) ++detail::layerChanges;
        layer_ = layer;
    }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    template <class T, class... Args> T* AddComponent(Args&&... args);
    Component* AddComponent(std::unique_ptr<Component> component);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // Depth first, this object first; inactive objects only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Objects of every loaded scene, in scene and hierarchy order.
    template <class T> static T* FindObjectOfType(bool includeInactive = false);
    template <class T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    static GameObject* Find(std::string_view name);  // first active object of that name

    // Every object of this subtree, this one first (depth first).
    void CollectTree(std::vector<GameObject*>& out, bool includeInactive = true) const;

    // References taken so far to this object, its descendants and their components read as none from now
    // on; the objects themselves live on. A pool calls this when an instance is given back.
    void Recycle();
    // What a pool does as it takes an instance back: SetActive(false), its transform's MoveInUnder(holder), then
    // Recycle. When switching the tree off runs no code of a component's own (no OnDisable, no routine to stop),
    // the switching off and the recycling are one walk of the tree.
    void SwitchOffUnder(Transform* holder);
    // The same for a tree listed flat in `tree` (this object first), which it reads in place of walking the tree;
    // `genSteps` as FlatTree::gens takes them.
    inline void SwitchOffUnder(Transform* holder, FlatTree tree, const int8_t* genSteps);  // in GameObjectSwitch.h
    // What a pool does as it hands an instance out: its transform's MoveOutToRoot, SetPosition(position),
    // SetRotation(rotation), then SetActive(true). When the tree is listed flat in `tree` (this object first), this
    // object is switched off itself under a parent in a live scene and waking the tree runs no code of a
    // component's own, the list is woken in place of walking the tree.
    inline void SwitchOnAtRoot(FlatTree tree, const Vector3& position, const Quaternion& rotation);  // in GameObjectSwitch.h

    // Renaming an object also changes its parent's shape (its children's names are part of it).
    void SetName(std::string name) override;
    // Raised whenever the list of components, the list of children (members or order) or a child's name changes:
    // what a reset from a template matches by. Unchanged, the object is shaped as it was when it was last read.
    uint32_t shape() const { return shape_; }
    // Counts this object's shape changes in detail::watchedReshapes from now on: what a kept match relies on.
    void WatchShape() const { shapeWatched_ = true; }

private:
    friend class Scene;
    friend class Transform;
    friend class Object;
    friend class Engine;
    explicit GameObject(std::string name);
    void Activate();
    void Deactivate();
    // The same for a tree listed flat (this object first) whose objects below this one are switched on themselves:
    // the same steps in the same order, the list read in place of walking the tree.
    void ActivateListed(FlatTree tree);
    void DeactivateListed(FlatTree tree);
    // Activate's and Deactivate's steps for the objects they listed in the work list from `base` on.
    static void WakeListed(size_t base);
    static void DisableListed(size_t base);
    // SwitchOffUnder(holder) for such a tree switched on in the hierarchy of a live scene: it is switched off
    // (running the hooks that are due), moved under the holder and recycled, through the list while the hooks leave
    // the tree's shape as it was.
    [[gnu::noinline]] void SwitchOffListedUnder(Transform* holder, FlatTree tree, const int8_t* genSteps);
    // What Activate does to this object when waking it runs no code of a component's own (Awake, OnEnable), and
    // whether it would run some.
    static inline void WakeTransform(Transform* t);  // in GameObjectSwitch.h
    bool WakeRunsCode() const;
    void WakePlain();
    // Wakes this object and the active ones below it, in Activate's order, as long as that runs no code of a
    // component's own and the tree is no deeper than `depth`: false once it stopped short.
    bool ActivatePlain(int depth);
    // Whether switching this active object off would call an OnDisable of a component's own or stop routines; also
    // true for a tree deeper than `depth` below this object.
    bool DeactivationRunsCode(int depth) const;
    // The same for this object alone, and what Deactivate does to it when that runs none.
    bool DisableRunsCode() const;
    void DisablePlain();
    void DisablePlainAndRecycle();
    // The same for this object alone.
    void DisablePlainAndRecycleSelf();
    void DestroyTree();
    template <class Keep, class RunsCode, class Plain>
    static void WalkPlainFirst(const Transform* top, Keep keep, RunsCode runsCode, Plain plain);
    // The same over a tree listed flat, every object of which is kept.
    template <class RunsCode, class Plain>
    static void ListPlainFirst(FlatTree tree, RunsCode runsCode, Plain plain);

    // Forgets the answers of GetComponent: called whenever the list of components changes.
    void ForgetLookups() const { lookups_.clear(); }
    void Reshaped() {
        ++shape_;
        if (shapeWatched_) ++detail::watchedReshapes;
    }

    // What switching, moving and resetting an object read sits together, ahead of the rest.
    Transform* transform_ = nullptr;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    mutable bool shapeWatched_ = false;
    uint32_t shape_ = 0;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;  // freed by the destructor, while the lookups live
    int layer_ = 0;
    // GetComponent's answers by type (none included), so a lookup repeated every frame casts nothing.
    struct Lookup {
        const void* type;
        void* found;
    };
    mutable std::vector<Lookup> lookups_;
    std::string tag_ = "Untagged";
};

namespace detail {
void ForEachLoadedObject(bool includeInactive, bool (*visit)(GameObject*, void*), void* ctx);
// The object of the parent transform, or none at a root.
GameObject* ParentObject(const GameObject* go);
// Spans the hooks of a destroy. While any is open, a scene load keeps the scenes it replaces (their objects
// may be the ones whose hooks are running) and destroys them when the outermost closes.
struct DestroyScope {
    DestroyScope();
    ~DestroyScope();
    DestroyScope(const DestroyScope&) = delete;
    DestroyScope& operator=(const DestroyScope&) = delete;
};
bool DestroyInProgress();
void DestroyRetiredScenes();  // SceneManager's side
}

}  // namespace engine

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

bool GameObject::HooksLive() const { return scene_ && !scene_->inert(); }

template <class T>
void ComponentRegistry::Register(std::string_view name) {
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        Add(std::type_index(typeid(T)), name, []() -> Component* {
            T* made = new T();
            made->template TakeHooksOf<T>();
            return made;
        });
    else
        Add(std::type_index(typeid(T)), name, nullptr);
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    ComponentRegistry::Register<T>();
    auto made = std::make_unique<T>(std::forward<Args>(args)...);
    made->template TakeHooksOf<T>();
    return static_cast<T*>(AddComponent(std::move(made)));
}

template <class T>
T* GameObject::GetComponent() const {
    const void* key = &detail::TypeKey<T>::key;
    for (const Lookup& l : lookups_)
        if (l.type == key) return static_cast<T*>(l.found);
    T* found = nullptr;
    for (auto& c : components_)
        if ((found = dynamic_cast<T*>(c.get()))) break;
    lookups_.push_back({key, found});
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<GameObject*> tree;
    CollectTree(tree, includeInactive);
    for (GameObject* go : tree)
        if (auto* t = go->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<GameObject*> tree;
    CollectTree(tree, includeInactive);
    std::vector<T*> out;
    for (GameObject* go : tree)
        for (auto* t : go->GetComponents<T>()) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* go = this; go; go = detail::ParentObject(go))
        if (auto* c = go->GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    // Each object answers through its remembered lookups: a search repeated every step casts nothing.
    detail::ForEachLoadedObject(includeInactive, [](GameObject* go, void* ctx) {
        if (auto* t = go->GetComponent<T>()) { *static_cast<T**>(ctx) = t; return false; }
        return true;
    }, &found);
    return found;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    detail::ForEachLoadedObject(includeInactive, [](GameObject* go, void* ctx) {
        for (auto& c : go->components_)
            if (auto* t = dynamic_cast<T*>(c.get())) static_cast<std::vector<T*>*>(ctx)->push_back(t);
        return true;
    }, &found);
    return found;
}

}  // namespace engine

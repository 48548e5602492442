#include "engine/core/GameObject.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/GameObjectSwitch.h"
#include "engine/core/TransformLinks.h"

namespace engine {

// ---- component factories ----
namespace {
struct RegistryData {
    std::unordered_map<std::type_index, std::pair<std::string, ComponentRegistry::Factory>> byType;
    std::unordered_map<std::string, ComponentRegistry::Factory> byName;
};
RegistryData& Registry() {
    static RegistryData data;
    return data;
}
}  // namespace

void ComponentRegistry::Add(std::type_index type, std::string_view name, Factory f) {
    auto& r = Registry();
    auto& entry = r.byType[type];
    if (!entry.second) entry.second = f;
    if (!name.empty()) {
        entry.first = std::string(name);
        r.byName[std::string(name)] = f;
    }
}

Component* ComponentRegistry::Create(std::type_index type) {
    auto& r = Registry();
    auto it = r.byType.find(type);
    return it != r.byType.end() && it->second.second ? it->second.second() : nullptr;
}

bool ComponentRegistry::CanCreate(std::type_index type) {
    auto& r = Registry();
    auto it = r.byType.find(type);
    return it != r.byType.end() && it->second.second;
}

Component* ComponentRegistry::Create(std::string_view name) {
    auto& r = Registry();
    auto it = r.byName.find(std::string(name));
    return it != r.byName.end() && it->second ? it->second() : nullptr;
}

std::string_view ComponentRegistry::NameOf(std::type_index type) {
    auto& r = Registry();
    auto it = r.byType.find(type);
    return it != r.byType.end() ? std::string_view(it->second.first) : std::string_view();
}

// ---- game objects ----
namespace detail {
Object* ComponentOfType(Object* obj, bool (*fits)(Object*)) {
    auto* go = dynamic_cast<GameObject*>(obj);
    if (!go) return nullptr;
    for (auto& c : go->components())
        if (fits(c.get())) return c.get();
    return nullptr;
}

GameObject* ParentObject(const GameObject* go) {
    Transform* p = go->transform()->parent();
    return p ? p->gameObject() : nullptr;
}

void ForEachLoadedObject(bool includeInactive, bool (*visit)(GameObject*, void*), void* ctx) {
    std::vector<GameObject*> tree;
    for (Scene* scene : SceneManager::LiveScenes()) {
        for (GameObject* root : std::vector<GameObject*>(scene->GetRootGameObjects())) {
            tree.clear();
            if (!includeInactive && !root->activeSelf()) continue;
            root->CollectTree(tree, includeInactive);
            for (GameObject* go : tree)
                if (!visit(go, ctx)) return;
        }
    }
}
}  // namespace detail

GameObject::GameObject(std::string name) : Object(std::move(name)) {
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    t->SetName(this->name());
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    MarkDead();
    ForgetLookups();
    // The components go first, as their destructors may still look components up.
    components_.clear();
}

GameObject* GameObject::Create(std::string name, Scene* scene) {
    if (!scene) scene = SceneManager::GetActiveScene();
    return scene->Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
}

namespace {
// Trees deeper than this below an object are switched on and off by Activate and Deactivate (and recycled by
// Recycle), whose walks keep their own lists.
constexpr int kPlainDepth = 16;
}  // namespace

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    bool was = activeInHierarchy();
    activeSelf_ = on;
    ++detail::hierarchyChanges;
    bool now = activeInHierarchy();
    if (was == now || !HooksLive()) return;
    // Waking a tree mostly runs no code of a component's own: the objects up to the first that would (in
    // Activate's order) are woken as Activate wakes them, and only when there is one does Activate run, finding
    // those woken already (waking them again does nothing).
    if (now) {
        if (!ActivatePlain(kPlainDepth)) Activate();
    } else {
        Deactivate();
    }
}

void GameObject::CollectTree(std::vector<GameObject*>& out, bool includeInactive) const {
    // Depth first without recursion: deep hierarchies never exhaust the stack.
    std::vector<const Transform*> stack{transform_};
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        GameObject* go = t->gameObject_;
        if (!includeInactive && !go->activeSelf_) continue;
        out.push_back(go);
        for (auto it = t->children_.rbegin(); it != t->children_.rend(); ++it)
            if (*it) stack.push_back(*it);
    }
}

namespace {
// Work lists of activation and deactivation, kept between calls so that switching objects on and off
// allocates nothing. Hooks may switch other objects inside a call: each call works above the part of a list
// its caller uses and gives it back when it returns.
struct Scratch {
    std::vector<std::pair<GameObject*, detail::Liveness>> objects;
    std::vector<std::pair<Component*, detail::Liveness>> components;
    std::vector<const Transform*> walk;
};
// Made on first use and kept for the whole run: objects freed at exit may still use it. A plain pointer, so a
// use needs no guard of a static.
constinit Scratch* work = nullptr;
Scratch& Work() {
    if (!work) [[unlikely]] work = new Scratch;
    return *work;
}
template <class V>
struct Mark {
    V& list;
    size_t base;
    explicit Mark(V& l) : list(l), base(l.size()) {}
    ~Mark() { list.resize(base); }
    Mark(const Mark&) = delete;
    Mark& operator=(const Mark&) = delete;
};

}  // namespace

// Walks the subtree from `top` depth first, this object first, visiting (and descending into) the objects `keep`
// accepts, and does `plain` to each as long as `runsCode` says that what is to be done to it runs no code but the
// engine's: until then nothing can change the hierarchy, so each object is as it was when the walk began. The first
// object for which it says otherwise and every one visited after it are put on the work list with their liveness,
// for the loop that checks again after each hook.
template <class Keep, class RunsCode, class Plain>
void GameObject::WalkPlainFirst(const Transform* top, Keep keep, RunsCode runsCode, Plain plain) {
    auto& w = Work();
    const size_t base = w.walk.size();
    bool listing = false;
    // An object's first child is taken next at once; its other children wait on the list, the last one lowest.
    for (const Transform* t = top;;) {
        GameObject* go = t->gameObject();
        const Transform* next = nullptr;
        if (keep(go)) {
            if (listing || (listing = runsCode(go))) w.objects.emplace_back(go, go->Alive());
            else plain(go);
            const auto& kids = t->children_;
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
                if (!*it) continue;
                if (next) w.walk.push_back(next);
                next = *it;
            }
        }
        if (next) {
            t = next;
            continue;
        }
        if (w.walk.size() == base) break;
        t = w.walk.back();
        w.walk.pop_back();
    }
}

template <class RunsCode, class Plain>
void GameObject::ListPlainFirst(FlatTree tree, RunsCode runsCode, Plain plain) {
    auto& w = Work();
    bool listing = false;
    for (Object* const* at = tree.items, *const* end = at + 2 * tree.nodes; at != end; at += 2) {
        auto* go = static_cast<GameObject*>(at[0]);
        if (listing || (listing = runsCode(go))) w.objects.emplace_back(go, go->Alive());
        else plain(go);
    }
}

namespace {
// The components of an object with their liveness, taken before hooks run: a hook may add, remove or
// destroy components and objects, so the loops below never touch one that is gone.
void PushComponents(const std::vector<std::unique_ptr<Component>>& components, size_t from = 0) {
    auto& list = Work().components;
    for (size_t i = from; i < components.size(); ++i) list.emplace_back(components[i].get(), components[i]->Alive());
}
// Calls `visit` on an object's components after its transform, as they are listed now (hooks may change the list),
// until it answers false. A single component needs no copy of the list: it is all of it.
template <class Visit>
void VisitComponents(const std::vector<std::unique_ptr<Component>>& list, Visit visit) {
    if (list.size() < 2) return;
    if (list.size() == 2) {
        visit(list[1].get(), list[1]->Alive());
        return;
    }
    auto& w = Work();
    Mark comps(w.components);
    PushComponents(list, 1);
    for (size_t j = comps.base; j < w.components.size(); ++j)
        if (!visit(w.components[j].first, w.components[j].second)) return;
}
// Whether what was alive when a walk listed it still is: while no hook has changed the hierarchy since the walk
// read `listed`, it is, without a look at its handle.
bool AliveSince(uint64_t listed, detail::Liveness life) {
    return listed == detail::hierarchyChanges ? life.aliveWhenTaken() : life.alive();
}
}  // namespace

// Transforms override none of the hooks switching runs and are never listed in the frame loop, so switching one
// on or off only sets its flags; an object with nothing but its transform needs no list of components.
static_assert(detail::InheritedHook(&Transform::Awake) && detail::InheritedHook(&Transform::OnEnable) &&
              detail::InheritedHook(&Transform::OnDisable));

bool GameObject::WakeRunsCode() const {
    for (size_t j = 1; j < components_.size(); ++j) {
        const Component* c = components_[j].get();
        if (c->destroying_) continue;
        if (!c->awoken_ && (c->lifeHooks_ & Component::kAwake)) return true;
        if (c->enabled_ && !c->enableHooked_ && (c->lifeHooks_ & Component::kOnEnable)) return true;
    }
    return false;
}

void GameObject::WakePlain() {
    WakeTransform(transform_);
    for (size_t j = 1; j < components_.size(); ++j) {
        Component* c = components_[j].get();
        if (c->destroying_) continue;
        c->awoken_ = true;
        // WakeRunsCode found no OnEnable of a component's own to call.
        if (c->enabled_ && !c->enableHooked_) c->EnablePlain();
    }
}

bool GameObject::ActivatePlain(int depth) {
    // WakeRunsCode and WakePlain component by component: stopping at a component that would run code leaves the
    // ones before it woken, as Activate would have woken them before that one.
    WakeTransform(transform_);
    for (size_t j = 1; j < components_.size(); ++j) {
        Component* c = components_[j].get();
        if (c->destroying_) continue;
        const bool enabling = c->enabled_ && !c->enableHooked_;
        if ((!c->awoken_ && (c->lifeHooks_ & Component::kAwake)) || (enabling && (c->lifeHooks_ & Component::kOnEnable)))
            return false;
        c->awoken_ = true;
        if (enabling) c->EnablePlain();
    }
    for (const Transform* child : transform_->children_) {
        if (!child || !child->gameObject_->activeSelf_) continue;
        if (depth == 0 || !child->gameObject_->ActivatePlain(depth - 1)) return false;
    }
    return true;
}

void GameObject::Activate() {
    auto& w = Work();
    Mark objects(w.objects);
    auto keep = [](GameObject* go) { return go->activeSelf_; };
    auto runsCode = [](GameObject* go) { return go->WakeRunsCode(); };
    auto plain = [](GameObject* go) { go->WakePlain(); };
    WalkPlainFirst(transform_, keep, runsCode, plain);
    WakeListed(objects.base);
}

void GameObject::ActivateListed(FlatTree tree) {
    auto& w = Work();
    Mark objects(w.objects);
    // Every object is kept, as each is switched on itself.
    ListPlainFirst(tree, [](GameObject* go) { return go->WakeRunsCode(); }, [](GameObject* go) { go->WakePlain(); });
    WakeListed(objects.base);
}

void GameObject::WakeListed(size_t base) {
    auto& w = Work();
    // The listed objects are active in the hierarchy (this one is, and each below was listed through its parent):
    // until a hook changes the hierarchy, each check below has the answer it had when they were listed.
    const uint64_t listed = detail::hierarchyChanges;
    auto active = [listed](GameObject* go, detail::Liveness life) {
        return listed == detail::hierarchyChanges ? life.aliveWhenTaken() : life.alive() && go->activeInHierarchy();
    };
    auto alive = [listed](detail::Liveness life) { return AliveSince(listed, life); };
    for (size_t i = base; i < w.objects.size(); ++i) {
        auto [go, life] = w.objects[i];
        if (!active(go, life)) continue;
        // The transform comes first in every object's list and cannot be removed.
        WakeTransform(go->transform_);
        // False once the object is gone or switched off by a hook: its later components are left.
        auto wake = [&, life = life, go = go](Component* c, detail::Liveness clife) {
            // A hook may deactivate or destroy things: check again before each call.
            if (!active(go, life)) return false;
            if (!alive(clife) || c->destroying_) return true;
            if (!c->awoken_) c->RunAwake();
            if (!alive(life) || !alive(clife)) return true;
            if (c->enabled_ && !c->enableHooked_ && active(go, life)) c->RunEnable();
            return true;
        };
        VisitComponents(go->components_, wake);
    }
}

bool GameObject::DisableRunsCode() const {
    if (transform_->hostedRoutines_) return true;
    for (size_t j = 1; j < components_.size(); ++j) {
        const Component* c = components_[j].get();
        if ((c->enableHooked_ && (c->lifeHooks_ & Component::kOnDisable)) || c->hostedRoutines_) return true;
    }
    return false;
}

void GameObject::DisablePlain() {
    transform_->enableHooked_ = false;
    for (size_t j = 1; j < components_.size(); ++j)
        if (Component* c = components_[j].get(); c->enableHooked_) c->RunDisable();
}

void GameObject::Deactivate() {
    auto& w = Work();
    Mark objects(w.objects);
    // The objects that were active below this one: their own flags are on.
    auto keep = [this](GameObject* go) { return go == this || go->activeSelf_; };
    // Whether switching the object off would call an OnDisable of a component's own or stop routines (which ends
    // their frames, and so may run code of theirs).
    auto runsCode = [](GameObject* go) { return go->DisableRunsCode(); };
    auto plain = [](GameObject* go) { go->DisablePlain(); };
    WalkPlainFirst(transform_, keep, runsCode, plain);
    DisableListed(objects.base);
}

void GameObject::DeactivateListed(FlatTree tree) {
    auto& w = Work();
    Mark objects(w.objects);
    // Every object is kept, as each below this one is switched on itself.
    ListPlainFirst(
        tree, [](GameObject* go) { return go->DisableRunsCode(); }, [](GameObject* go) { go->DisablePlain(); });
    DisableListed(objects.base);
}

void GameObject::DisableListed(size_t base) {
    auto& w = Work();
    const uint64_t listed = detail::hierarchyChanges;
    auto alive = [listed](detail::Liveness life) { return AliveSince(listed, life); };
    // Only a component that ever started a routine can have one to stop.
    auto stopRoutines = [](Component* c) {
        if (c->hostedRoutines_) RoutineScheduler::Get().StopAll(c);
    };
    for (size_t i = base; i < w.objects.size(); ++i) {
        auto [go, life] = w.objects[i];
        if (!alive(life)) continue;
        Transform* t = go->transform_;
        t->enableHooked_ = false;
        stopRoutines(t);
        VisitComponents(go->components_, [&](Component* c, detail::Liveness clife) {
            if (!alive(clife)) return true;
            if (c->enableHooked_) c->RunDisable();
            if (alive(clife)) stopRoutines(c);
            return true;
        });
    }
}

void GameObject::Recycle() {
    // No hook runs here, so the walk needs no list of the objects first, and the order it takes them in does not
    // matter: an object's first child is taken next at once, and only its other children wait on the list.
    auto& walk = Work().walk;
    const size_t base = walk.size();
    for (const Transform* t = transform_;;) {
        GameObject* go = t->gameObject_;
        go->RaiseGeneration();
        for (auto& c : go->components_) c->RaiseGeneration();
        const Transform* next = nullptr;
        for (Transform* child : t->children_) {
            if (!child) continue;
            if (next) walk.push_back(child);
            else next = child;
        }
        if (next) {
            t = next;
            continue;
        }
        if (walk.size() == base) break;
        t = walk.back();
        walk.pop_back();
    }
}

bool GameObject::DeactivationRunsCode(int depth) const {
    // The objects Deactivate visits: this one and, through active parents, the active ones below it.
    if (DisableRunsCode()) return true;
    for (const Transform* child : transform_->children_)
        if (child && child->gameObject_->activeSelf_ && (depth == 0 || child->gameObject_->DeactivationRunsCode(depth - 1)))
            return true;
    return false;
}

// Deactivate's plain part and Recycle for this object, then the same for the objects below it in Deactivate's order
// (depth first, children in order); a child switched off already is only recycled.
void GameObject::DisablePlainAndRecycle() {
    DisablePlainAndRecycleSelf();
    for (const Transform* child : transform_->children_) {
        if (!child) continue;
        GameObject* go = child->gameObject_;
        if (!go->activeSelf_) go->Recycle();
        else if (child->children_.empty()) go->DisablePlainAndRecycleSelf();  // all there is below it
        else go->DisablePlainAndRecycle();
    }
}

// DisablePlain (no component has an OnDisable of its own here, so RunDisable is its first half alone), and the
// recycling of each component as it is switched off.
inline void GameObject::DisablePlainAndRecycleSelf() {
    transform_->enableHooked_ = false;
    RaiseGeneration();
    transform_->RaiseGeneration();
    for (size_t j = 1; j < components_.size(); ++j) {
        Component* c = components_[j].get();
        if (c->enableHooked_) c->LeaveFrameLoop();
        c->RaiseGeneration();
    }
}

void GameObject::SwitchOffUnder(Transform* holder) {
    // Only switching off an object active in the hierarchy of a live scene runs Deactivate.
    if (!activeSelf_ || !HooksLive() || !activeInHierarchy() || DeactivationRunsCode(kPlainDepth)) {
        SetActive(false);
        transform_->MoveInUnder(holder);
        Recycle();
        return;
    }
    activeSelf_ = false;
    ++detail::hierarchyChanges;
    // No code of a component's own runs, so nothing tells recycling each object as it is switched off from recycling
    // them all afterwards, and moving a switched-off object runs no hook either.
    DisablePlainAndRecycle();
    transform_->MoveInUnder(holder);
}

void GameObject::SwitchOffListedUnder(Transform* holder, FlatTree tree, const int8_t* genSteps) {
    // Found while this object surely lives: the hooks below may destroy it.
    const FlatTree::Generations gen = tree.gens(genSteps);
    // SetActive(false): this object is active in the hierarchy of a live scene.
    activeSelf_ = false;
    ++detail::hierarchyChanges;
    // While no watched object changes its shape, every listed object is still alive and in the tree.
    const uint64_t shapes = detail::watchedReshapes;
    DeactivateListed(tree);
    transform_->MoveInUnder(holder);
    if (detail::watchedReshapes != shapes) {
        Recycle();
        return;
    }
    // Recycle over the list: each listed object's generation raised where the list says it is kept.
    for (size_t i = 0, n = 2 * size_t(tree.nodes) + tree.components; i < n; ++i) detail::Bump(gen[i]);
}

void GameObject::SetName(std::string name) {
    Object::SetName(std::move(name));
    if (Transform* p = transform_ ? transform_->parent() : nullptr) p->gameObject()->Reshaped();
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    c->SetName(name());
    components_.push_back(std::move(component));
    ForgetLookups();
    Reshaped();
    if (HooksLive() && activeInHierarchy()) {
        // Awake may destroy the component or its object.
        auto life = c->Alive();
        auto self = Alive();
        c->RunAwake();
        if (!life.alive() || !self.alive()) return nullptr;
        if (c->enabled_ && activeInHierarchy() && !c->enableHooked_) c->RunEnable();
        if (!life.alive()) return nullptr;
    }
    return c;
}

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    struct Ctx { std::string_view name; GameObject** out; } ctx{name, &found};
    detail::ForEachLoadedObject(false, [](GameObject* go, void* p) {
        auto* c = static_cast<Ctx*>(p);
        if (go->name() == c->name) { *c->out = go; return false; }
        return true;
    }, &ctx);
    return found;
}

namespace {
int destroyDepth = 0;
}

namespace detail {
DestroyScope::DestroyScope() { ++destroyDepth; }
DestroyScope::~DestroyScope() {
    // Scenes replaced while a destroy's hooks ran go now, once no hook of theirs is on the stack.
    if (--destroyDepth == 0) DestroyRetiredScenes();
}
bool DestroyInProgress() { return destroyDepth > 0; }
}  // namespace detail

void GameObject::DestroyTree() {
    if (destroyPending_) return;  // already being destroyed (a hook asked again)
    detail::DestroyScope scope;
    std::vector<GameObject*> tree;
    std::vector<detail::Liveness> lives;
    std::vector<GameObject*> fresh;
    CollectTree(fresh, true);
    // Hooks may parent more objects under the dying tree: they die with it (hooks and all), so no survivor
    // is left with a freed parent.
    while (!fresh.empty()) {
        size_t first = tree.size();
        for (GameObject* go : fresh) {
            go->destroyPending_ = true;
            tree.push_back(go);
            lives.push_back(go->Alive());
        }
        auto& w = Work();
        for (size_t i = first; i < tree.size(); ++i) {
            if (!lives[i].alive() || !tree[i]->HooksLive()) continue;
            Mark comps(w.components);
            PushComponents(tree[i]->components_);
            for (size_t j = comps.base; j < w.components.size(); ++j) {
                auto [c, life] = w.components[j];
                if (!life.alive()) continue;
                c->destroying_ = true;
                ++detail::hierarchyChanges;
                if (c->enableHooked_) c->RunDisable();
            }
        }
        for (size_t i = first; i < tree.size(); ++i) {
            if (!lives[i].alive() || !tree[i]->HooksLive()) continue;
            Mark comps(w.components);
            PushComponents(tree[i]->components_);
            for (size_t j = comps.base; j < w.components.size(); ++j) {
                auto [c, life] = w.components[j];
                if (life.alive() && c->awoken_) c->OnDestroy();
            }
        }
        fresh.clear();
        std::vector<GameObject*> below;
        for (size_t i = 0; i < tree.size(); ++i) {
            if (!lives[i].alive()) continue;
            for (Transform* t : tree[i]->transform_->children_)
                if (t && !t->gameObject_->destroyPending_) t->gameObject_->CollectTree(below, true);
        }
        for (GameObject* go : below)
            if (!go->destroyPending_) fresh.push_back(go);
    }
    for (size_t i = 0; i < tree.size(); ++i) {
        if (!lives[i].alive()) continue;
        for (auto& c : tree[i]->components_) RoutineScheduler::Get().StopAll(c.get());
    }
    if (!lives[0].alive()) return;
    // A hook may have moved any of these under a survivor or into another scene: unlink each one from
    // wherever it is now, then free children first.
    for (size_t i = 0; i < tree.size(); ++i)
        if (lives[i].alive()) tree[i]->transform_->SetParentRaw(nullptr);
    std::vector<std::unique_ptr<GameObject>> owned;
    for (size_t i = tree.size(); i-- > 0;)
        if (lives[i].alive())
            if (auto go = tree[i]->scene_->Release(tree[i])) owned.push_back(std::move(go));
    owned.clear();
}

}  // namespace engine

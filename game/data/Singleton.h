#pragma once
// The one shared way to reach a manager that exists once per scene or once per run. The first component of a
// type that wakes up registers itself; a later one stays unregistered. A lookup with nothing registered searches
// the loaded active objects, then every object under the active scene's roots (inactive ones too), and keeps
// what it finds. It never creates a component. The registration is the running game's (its root's game scope), held
// by a weak handle, so it reads as none once the component is gone and a new game starts with none.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "game/data/GameRoot.h"

namespace Tarvel {

template <class T>
class Singleton : public engine::Component {
public:
    using engine::Object::Destroy;

    // Inline: what is registered is answered at once; the search is out of line.
    static T* Instance() {
        if (T* registered = Registered().get()) [[likely]]
            return registered;
        return Search();
    }
    // Whether a live component is registered; does not search.
    static bool HasInstance() { return bool(Registered()); }
    // The registered component, without a search: none until one registers (or the first lookup finds one).
    static T* IfRegistered() { return Registered().get(); }

    // Registers this component when no other is registered. A subclass that overrides this without calling
    // it is registered by the first lookup instead.
    void Awake() override;
    void OnDestroy() override { Destroy(); }

protected:
    // Clears the registration if it is this component's.
    void Destroy();

    // The registered component of the running game. The registration looked up last is kept with its scope, so a
    // lookup repeated in the same game reads the scope's table of states only once; no scope is kept without it.
    static engine::Ref<T>& Registered() {
        RootScope& scope = Tarvel::GameScope();
        if (&scope != lastScope_) [[unlikely]] {
            last_ = &scope.State<Registration>();
            lastScope_ = &scope;
        }
        return last_->instance;
    }

private:
    // Instance's search, which keeps what it finds.
    [[gnu::noinline]] static T* Search();
    // Lives as long as its scope; the kept one is forgotten as it goes, so a scope made later at the same address
    // never reads it.
    struct Registration {
        Registration() = default;
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;
        ~Registration() {
            if (last_ == this) {
                last_ = nullptr;
                lastScope_ = nullptr;
            }
        }
        engine::Ref<T> instance;
    };
    static inline Registration* last_ = nullptr;
    static inline const RootScope* lastScope_ = nullptr;
};

template <class T>
T* Singleton<T>::Search() {
    engine::Ref<T>& instance = Registered();
    instance = engine::GameObject::FindObjectOfType<T>();
    if (!instance) {
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
            if (T* found = root->GetComponentInChildren<T>(true)) {
                instance = found;
                break;
            }
    }
    return instance.get();
}

template <class T>
void Singleton<T>::Awake() {
    engine::Ref<T>& instance = Registered();
    if (!instance) instance = static_cast<T*>(this);
}

template <class T>
void Singleton<T>::Destroy() {
    engine::Ref<T>& instance = Registered();
    if (instance.get() == static_cast<T*>(this)) instance.Reset();
}

}  // namespace Tarvel

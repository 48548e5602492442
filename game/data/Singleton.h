#pragma once
// The one shared way to reach a manager that exists once per scene or once per run. The first component of a
// type that wakes up registers itself; a later one stays unregistered. A lookup with nothing registered searches
// the loaded active objects, then every object under the active scene's roots (inactive ones too), and keeps
// what it finds. It never creates a component.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"

namespace Tarvel {

template <class T>
class Singleton : public engine::Component {
public:
    using engine::Object::Destroy;

    static T* Instance();
    // Whether a live component is registered; does not search.
    static bool HasInstance() { return bool(instance); }

    // Registers this component when no other is registered. A subclass that overrides this without calling
    // it is registered by the first lookup instead.
    void Awake() override;
    void OnDestroy() override { Destroy(); }

protected:
    // Clears the registration if it is this component's.
    void Destroy();

    static inline engine::Ref<T> instance;
};

template <class T>
T* Singleton<T>::Instance() {
    if (instance) return instance.get();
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
    if (!instance) instance = static_cast<T*>(this);
}

template <class T>
void Singleton<T>::Destroy() {
    if (instance.get() == static_cast<T*>(this)) instance.Reset();
}

}  // namespace Tarvel

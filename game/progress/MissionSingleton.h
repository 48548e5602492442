#pragma once
// Instance() of a mission list: the stored instance, or else the first loaded component of its type, stored
// for later. Never creates one.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Tarvel {

template <class T>
class MissionSingleton {
public:
    static T* Instance() {
        if (!instance) instance = engine::GameObject::FindObjectOfType<T>();
        return instance.get();
    }

private:
    static inline engine::Ref<T> instance;
};

}  // namespace Tarvel

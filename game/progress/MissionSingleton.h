#pragma once
// Instance() of a mission list: the stored instance, or else the first loaded component of its type, stored
// for later. Never creates one.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/data/GameRoot.h"

namespace Tarvel {

template <class T>
class MissionSingleton {
public:
    static T* Instance() {
        engine::Ref<T>& instance = GameScope().State<Registration>().instance;
        if (!instance) instance = engine::GameObject::FindObjectOfType<T>();
        return instance.get();
    }

private:
    // The running game's one, held in its root.
    struct Registration {
        engine::Ref<T> instance;
    };
};

}  // namespace Tarvel

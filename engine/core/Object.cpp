#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
std::atomic<uint64_t> nextObjectId{1};
}

Object::Object(std::string name) : name_(std::move(name)), id_(nextObjectId++) {}

Object::~Object() { MarkDead(); }

void Object::Destroy(Object* obj, float delay) {
    if (!obj) return;
    Engine::ScheduleDestroy(obj, delay);
}

void Object::DestroyImmediate(Object* obj) {
    if (!obj || !obj->life_->alive) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        go->DestroyTree();
        return;
    }
    auto* c = dynamic_cast<Component*>(obj);
    if (!c) return;
    if (dynamic_cast<Transform*>(c)) {
        Log::Error("Destroying a transform is not allowed; destroy its game object instead");
        return;
    }
    GameObject* owner = c->gameObject();
    if (!owner || c->destroying_) return;
    c->destroying_ = true;
    detail::DestroyScope scope;
    // The hooks may destroy the owner (and with it this component) at once.
    auto ownerLife = owner->LifeBlock();
    auto life = c->LifeBlock();
    if (c->enableHooked_) c->RunDisable();
    if (life->alive && c->awoken_) c->OnDestroy();
    if (!ownerLife->alive || !life->alive) return;
    c->StopAllRoutines();
    auto& list = owner->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            list.erase(it);
            break;
        }
}

}  // namespace engine

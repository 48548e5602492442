#include "engine/core/Object.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
std::atomic<uint64_t> nextObjectId{1};

// Free slots are chained through nextFree (index + 1; 0 ends the chain). Slot 0 is never handed out, so a
// default reference (index 0, generation 0) never matches.
struct HandleTable {
    uint32_t size = 1;
    uint32_t freeHead = 0;
};
HandleTable table;

uint32_t AllocateHandle() {
    if (table.freeHead) {
        uint32_t index = table.freeHead - 1;
        table.freeHead = detail::LifeAt(index).nextFree;
        return index;
    }
    uint32_t index = table.size++;
    auto& chunk = detail::genChunks[index >> detail::kHandleChunkBits];
    if (!chunk) {
        chunk = new uint32_t[detail::kHandleChunk];
        std::fill_n(chunk, detail::kHandleChunk, 1u);
        detail::lifeChunks[index >> detail::kHandleChunkBits] = new detail::HandleLife[detail::kHandleChunk];
        detail::coldChunks[index >> detail::kHandleChunkBits] = new detail::ColdSlot[detail::kHandleChunk];
    }
    return index;
}

void FreeHandle(uint32_t index) {
    detail::LifeAt(index).nextFree = table.freeHead;
    table.freeHead = index + 1;
}
}  // namespace

Object::Object(std::string name) : handle_(AllocateHandle()), id_(nextObjectId++) {
    detail::ColdAt(handle_).name = std::move(name);
}

Object::~Object() {
    MarkDead();
    // The slot goes back clean: the next object given it starts with no name and no life block.
    detail::ColdSlot& cold = detail::ColdAt(handle_);
    std::string().swap(cold.name);
    cold.life.reset();
    FreeHandle(handle_);
}

const std::shared_ptr<Object::Life>& Object::LifeBlock() const {
    auto& life = detail::ColdAt(handle_).life;
    if (!life) life = std::make_shared<Life>(Life{!dead_});
    return life;
}

void Object::MarkDead() {
    if (dead_) return;
    dead_ = true;
    ++detail::hierarchyChanges;
    detail::Bump(detail::GenAt(handle_));
    detail::Bump(detail::LifeAt(handle_).life);
    if (auto& life = detail::ColdAt(handle_).life) life->alive = false;
}

void Object::Destroy(Object* obj, float delay) {
    if (!obj) return;
    Engine::ScheduleDestroy(obj, delay);
}

void Object::DestroyImmediate(Object* obj) {
    if (!obj || !obj->IsAlive()) return;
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
    ++detail::hierarchyChanges;
    detail::DestroyScope scope;
    // The hooks may destroy the owner (and with it this component) at once.
    auto ownerLife = owner->Alive();
    auto life = c->Alive();
    if (c->enableHooked_) c->RunDisable();
    if (life.alive() && c->awoken_) c->OnDestroy();
    if (!ownerLife.alive() || !life.alive()) return;
    c->StopAllRoutines();
    auto& list = owner->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            // Lookups made while the component is taken apart are forgotten with it.
            owner->ForgetLookups();
            list.erase(it);
            owner->ForgetLookups();
            owner->Reshaped();
            break;
        }
}

}  // namespace engine

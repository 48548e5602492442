#pragma once
// Copies of objects and templates. The whole tree is copied with its serialized fields; references that
// point inside the original tree are remapped to the copies (also inside lists, records and dictionaries),
// references outside it are kept. The copy's root is named "<original>(Clone)" and placed in the active scene
// (or under `parent`). Hooks of the copy run as it becomes active, after every field is set. A tree holding a
// component whose type is not registered is not copied at all (logged; none is returned).
#include <vector>

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

// The copy of a component's whole object; returns the copy's matching component.
template <class T>
T* Instantiate(const T* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr) {
    if (!original) return nullptr;
    GameObject* copy = Instantiate(original->gameObject(), position, rotation, parent);
    return copy ? copy->template GetComponent<T>() : nullptr;
}

// Sets every serialized field of `instance`'s tree (components and transforms' local poses) back to the values
// of the template it was copied from, remapping references inside the template to the instance's own objects.
// Objects and components are matched by place (children by index and name, components by type in order);
// what the instance has beyond the template is left as it is. Allocates nothing once warmed up.
void ResetFromTemplate(GameObject* instance, const GameObject* original);

namespace detail {
struct TypePlan;
// One step of a reset through a kept match, at the places of the matched objects' fields.
struct ResetStep {
    enum Op : uint8_t { kPose, kBytes, kRef, kValue, kComponent, kCheck };
    Op op;
    uint32_t size;  // kBytes: how many bytes; kCheck: how many steps of its component follow
    const void* from;
    void* to;
    const void* what;  // kRef, kValue: the field's TypeDesc; kComponent, kCheck: the component type's TypePlan
    // kRef: the template's target copied last and what it was mapped to then (a match that holds maps the same
    // target the same way).
    const Object* lastTarget = nullptr;
    Object* lastMapped = nullptr;
};
}  // namespace detail
// What a reset of one instance from its template matched: the pairs of objects and components, and the shape of
// every matched object on both sides then. While no matched object has changed its shape, a reset through it
// matches nothing again and does what the plain reset does; otherwise it matches afresh.
class TemplateMatch {
public:
    // Whether the match holds for these two trees as they are now.
    bool Holds(const GameObject* instance, const GameObject* original) const;

private:
    friend void ResetFromTemplate(GameObject* instance, const GameObject* original, TemplateMatch& match);
    struct Node {
        const GameObject* original;
        GameObject* instance;
        uint32_t originalShape;
        uint32_t instanceShape;
    };
    // What a reset that matches nothing again reads comes first, together.
    uint64_t instanceId_ = 0;
    uint64_t originalId_ = 0;
    std::vector<Node> nodes_;  // each after its parent's
    // The copy of the first reset through this match laid out flat, made once every pair's plan is known; none
    // until then.
    std::vector<detail::ResetStep> steps_;
    // Each matched object and then its transform, followed by the matched components, as the plain reset pairs them.
    std::vector<std::pair<const Object*, Object*>> pairs_;
    std::vector<const detail::TypePlan*> plans_;  // by pair; none until that pair is first copied
};
// The same reset as above, matching through `match` (kept by the caller for this instance).
void ResetFromTemplate(GameObject* instance, const GameObject* original, TemplateMatch& match);

// The named fields a record or component lists in Visit, in order.
struct NamedField {
    const char* name;
    FieldRef ref;
    FieldFlags flags;
};
std::vector<NamedField> CollectFields(FieldRef record);
std::vector<NamedField> CollectFields(Component& component);

// Copies src into dst (same type), remapping references through `remap` (original -> copy) where it has them.
void CopyField(FieldRef src, FieldRef dst, const std::unordered_map<const Object*, Object*>* remap);

}  // namespace engine

#pragma once
// Copies of objects and templates. The whole tree is copied with its serialized fields; references that
// point inside the original tree are remapped to the copies (also inside lists, records and dictionaries),
// references outside it are kept. The copy's root is named "<original>(Clone)" and placed in the active scene
// (or under `parent`). Hooks of the copy run as it becomes active, after every field is set. A tree holding a
// component whose type is not registered is not copied at all (logged; none is returned).
#include <cstdint>
#include <memory>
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
struct ResetScript;
}  // namespace detail
// What a reset of one instance from its template matched: the pairs of objects and components, and the shape of
// every matched object on both sides then. While no matched object has changed its shape, a reset through it
// matches nothing again and does what the plain reset does; otherwise it matches afresh. The copy laid out flat
// (the script) is shared by every match of the same template that paired the same way, so a match itself keeps
// only the instance's side: what many instances reset one after another read stays small.
class TemplateMatch {
public:
    TemplateMatch();
    ~TemplateMatch();
    TemplateMatch(TemplateMatch&&) noexcept;
    TemplateMatch& operator=(TemplateMatch&&) noexcept;

    // Whether the match holds for these two trees as they are now.
    bool Holds(const GameObject* instance, const GameObject* original) const;
    // The instance's tree listed flat, when the match pairs all of it and the instance's side has kept its shape
    // since it was matched; none listed otherwise.
    inline FlatTree Flat(const GameObject* instance) const;
    // Where the generations of that list lie from the first one's, as FlatTree::gens takes them; none when the
    // list after the items says.
    const int8_t* GenSteps() const { return genNear_ ? genSteps_ : nullptr; }
    // Fetches into the cache what a reset and a switch of the instance read and write of its objects as matched
    // (they need not be alive): an object's first fields (which may reach into a second line), a transform's first
    // line and its pose on the next, and a component's first two lines, where its own fields start. Reads only the
    // list of the objects.
    void Prefetch() const {
        const char* const* const objects = reinterpret_cast<const char* const*>(Words());
        for (uint32_t n = 0; n < nodes_; ++n) {
            __builtin_prefetch(objects[2 * n]);
            __builtin_prefetch(objects[2 * n] + 47);  // the last byte of what a switch reads of an object
            __builtin_prefetch(objects[2 * n + 1]);
            __builtin_prefetch(objects[2 * n + 1] + 64);
        }
        for (uint32_t p = 2 * nodes_; p < pairs_; ++p) {
            __builtin_prefetch(objects[p]);
            __builtin_prefetch(objects[p] + 64);
        }
    }

private:
    friend void ResetFromTemplate(GameObject* instance, const GameObject* original, TemplateMatch& match);
    friend FlatTree ResetFromTemplateToPlace(GameObject* instance, const GameObject* original, TemplateMatch& match);
    friend struct detail::ResetScript;
    // What Holds answers, for the reset to ask inline.
    bool Unchanged(const GameObject* instance, const GameObject* original) const;
    // The instance's matched object or component of each pair (by the script's order of pairs).
    Object* const* Objects() const { return reinterpret_cast<Object* const*>(Words()); }
    const uintptr_t* Words() const { return onHeap_ ? heap_.data() : inline_; }
    // The instance's tree as listed from `objects` (what Objects() answers), for when the whole tree is paired and
    // kept its shape: the objects and their transforms, then the components; the generations' places follow.
    FlatTree Listed(Object* const* objects) const { return {objects, nodes_, pairs_ - 2 * nodes_}; }

    uint64_t instanceId_ = 0;
    uint64_t originalId_ = 0;
    // detail::watchedReshapes when both trees were last found shaped as matched (every matched object's shape is
    // watched): while it reads the same, they still are.
    mutable uint64_t checkedAt_ = ~uint64_t(0);
    std::shared_ptr<detail::ResetScript> script_;  // none until the first reset
    uint32_t nodes_ = 0;
    uint32_t pairs_ = 0;
    bool onHeap_ = false;
    bool wholeTree_ = false;  // every object and component of the instance's tree is paired
    // Whether every pair's generation lies in the handle table's chunk of the first pair's, within a step of it that
    // genSteps_ holds: a tree copied at once mostly has its handles side by side, and a return then raises the
    // generations without reading where they are kept. Held in the room left before the block of words.
    static constexpr size_t kNearPairs = 5;
    bool genNear_ = false;
    int8_t genSteps_[kNearPairs] = {};
    // The instance's side of every pair, then where the handle table keeps each one's generation, then the shape of
    // each matched object of the instance (as the script orders them): one block, held here for a small tree and on
    // the heap for a larger one. A reset reads the objects, a return the objects and the generations, and either
    // reads the shapes only after some watched object changed its shape: the objects come first, on the line after
    // the match's first fields.
    uint32_t* const* Gens() const { return reinterpret_cast<uint32_t* const*>(Words() + pairs_); }
    const uintptr_t* Shapes() const { return Words() + 2 * size_t(pairs_); }
    static constexpr size_t kInlineWords = 12;
    uintptr_t inline_[kInlineWords] = {};
    std::vector<uintptr_t> heap_;
};
// The same reset as above, matching through `match` (kept by the caller for this instance).
void ResetFromTemplate(GameObject* instance, const GameObject* original, TemplateMatch& match);
// The same for two distinct live objects, leaving the local position and rotation of the instance's root as they are
// (or setting them to the template's): for a caller that sets both next, as a pool's spawn does. Returns what
// match.Flat(instance) answers after the reset, which a kept match that held knows without looking again.
FlatTree ResetFromTemplateToPlace(GameObject* instance, const GameObject* original, TemplateMatch& match);

// Checked from the root down: an object whose parent kept its shape is still that parent's child, so it is alive
// when its shape is read.
FlatTree TemplateMatch::Flat(const GameObject* instance) const {
    if (!wholeTree_) return {};
    Object* const* objects = Objects();
    if (objects[0] != instance) return {};
    if (checkedAt_ != detail::watchedReshapes) {
        const uintptr_t* shapes = Shapes();
        for (uint32_t n = 0; n < nodes_; ++n)
            if (static_cast<const GameObject*>(objects[2 * n])->shape() != uint32_t(shapes[n])) return {};
    }
    return Listed(objects);
}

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

#include "engine/core/Instantiate.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <tuple>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {
class Collector : public FieldVisitor {
public:
    explicit Collector(std::vector<NamedField>& out) : fields(out) {}
    std::vector<NamedField>& fields;
    void OnField(const char* name, FieldRef ref, FieldFlags flags) override { fields.push_back({name, ref, flags}); }
    void OnListBase(FieldRef items) override { fields.push_back({"$items", items, FieldFlags::None}); }
};

// Whether a value of this type may hold references (then it is copied piece by piece). A record type is
// asked once, through the fields of a fresh value; a type that cannot be made is taken to hold some.
bool MayHoldRefs(const TypeDesc* t, int depth = 0) {
    if (!t || depth > 8) return false;
    switch (t->kind) {
        case FieldKind::ObjectRef: return true;
        case FieldKind::List: return MayHoldRefs(t->elem, depth + 1);
        case FieldKind::Dictionary: return MayHoldRefs(t->key, depth + 1) || MayHoldRefs(t->elem, depth + 1);
        case FieldKind::Record: {
            if (t->holdsRefs >= 0) return t->holdsRefs != 0;
            bool holds = true;
            if (t->create && t->destroy && t->assign && t->visit) {
                void* value = t->create();
                std::vector<NamedField> fields;
                Collector c(fields);
                t->visit(value, c);
                holds = false;
                for (auto& f : fields) holds = holds || MayHoldRefs(f.ref.type, depth + 1);
                t->destroy(value);
            }
            t->holdsRefs = holds ? 1 : 0;
            return holds;
        }
        default: return false;
    }
}

// Where a reference of the original goes in the copy; none keeps the reference as it is. With `exactTypes`, every
// object maps to one of its own type, so a reference fits its mapped target as it fitted the original one.
struct Remap {
    explicit Remap(bool exact) : exactTypes(exact) {}
    virtual ~Remap() = default;
    virtual Object* Map(Object* target) const = 0;
    bool exactTypes;
};

struct MapRemap : Remap {
    const std::unordered_map<const Object*, Object*>* map;
    MapRemap(const std::unordered_map<const Object*, Object*>* m, bool exact) : Remap(exact), map(m) {}
    Object* Map(Object* target) const override {
        if (!map) return nullptr;
        auto it = map->find(target);
        return it == map->end() ? nullptr : it->second;
    }
};

// Field lists of records being copied, kept between calls; each level of a nested copy works above its
// caller's part and gives it back.
std::vector<NamedField>& FieldScratch() {
    static auto* fields = new std::vector<NamedField>;  // for the whole run
    return *fields;
}

void CopyValue(FieldRef src, FieldRef dst, const Remap& remap);
// Copies a record that may hold references field by field at the places its type's plan learned; false when its
// fields do not sit at the same places in every record of the type (then it is copied through its Visit).
bool CopyRecordByPlan(const TypeDesc* t, void* src, void* dst, const Remap& remap);

// The fields `visitA` lists and then those `visitB` lists, added to the scratch list: `visitA`'s from `base` to
// `mid`, `visitB`'s from `mid` to `end`. The caller cuts the list back to `base`.
struct FieldPairs {
    size_t base, mid, end;
};
template <class VisitA, class VisitB>
FieldPairs CollectPairs(VisitA&& visitA, VisitB&& visitB) {
    auto& scratch = FieldScratch();
    FieldPairs at{scratch.size(), 0, 0};
    Collector c(scratch);
    visitA(c);
    at.mid = scratch.size();
    visitB(c);
    at.end = scratch.size();
    return at;
}

// Copies the fields `visitSrc` lists into those `visitDst` lists, pairing them by order.
template <class VisitSrc, class VisitDst>
void CopyFieldsOf(VisitSrc visitSrc, VisitDst visitDst, const Remap& remap) {
    auto& scratch = FieldScratch();
    const auto [base, mid, end] = CollectPairs(visitSrc, visitDst);
    for (size_t i = 0; base + i < mid && mid + i < end; ++i) {
        FieldRef a = scratch[base + i].ref, b = scratch[mid + i].ref;
        CopyValue(a, b, remap);
    }
    scratch.resize(base);
}

// A reference: to the copy of its target where the target has one, else to the same target.
inline void CopyRef(const TypeDesc* t, const void* src, void* dst, const Remap& remap) {
    auto* info = static_cast<const RefAccess*>(t->refInfo);
    Object* target = info->get(src);
    Object* mapped = target ? remap.Map(target) : nullptr;
    // The original's target, and a mapped one of the same type, fit the reference as they are.
    if (!mapped || remap.exactTypes) info->setExact(dst, mapped ? mapped : target);
    else info->set(dst, mapped);
}

// Whether CopyValue copies a value of this type whole, by its assignment (when it has one): a type that holds no
// reference, or one whose parts it cannot reach one by one.
bool AssignedWhole(const TypeDesc* t) {
    switch (t->kind) {
        case FieldKind::ObjectRef: return false;
        case FieldKind::List: return !(MayHoldRefs(t->elem) && t->at);
        case FieldKind::Dictionary:
            return !((MayHoldRefs(t->key) || MayHoldRefs(t->elem)) && t->key->create && t->elem->create && t->insert);
        case FieldKind::Record: return !MayHoldRefs(t);
        default: return true;
    }
}

void CopyValue(FieldRef src, FieldRef dst, const Remap& remap) {
    const TypeDesc* t = src.type;
    if (!t || t != dst.type) return;
    if (AssignedWhole(t)) {
        if (t->assign) t->assign(dst.ptr, src.ptr);
        return;
    }
    // What may hold references, part by part.
    switch (t->kind) {
        case FieldKind::ObjectRef: CopyRef(t, src.ptr, dst.ptr, remap); return;
        case FieldKind::List: {
            size_t n = t->count(src.ptr);
            t->resize(dst.ptr, n);
            for (size_t i = 0; i < n; ++i) CopyValue({t->at(src.ptr, i), t->elem}, {t->at(dst.ptr, i), t->elem}, remap);
            return;
        }
        case FieldKind::Dictionary: {
            if (src.ptr == dst.ptr) return;
            t->clear(dst.ptr);
            size_t n = t->count(src.ptr);
            void* k = t->key->create();
            void* v = t->elem->create();
            for (size_t i = 0; i < n; ++i) {
                CopyValue({t->at(src.ptr, i), t->key}, {k, t->key}, remap);
                CopyValue({t->valueAt(src.ptr, i), t->elem}, {v, t->elem}, remap);
                t->insert(dst.ptr, k, v);
            }
            t->key->destroy(k);
            t->elem->destroy(v);
            return;
        }
        case FieldKind::Record:
            if (src.ptr != dst.ptr && CopyRecordByPlan(t, src.ptr, dst.ptr, remap)) return;
            CopyFieldsOf([&](FieldVisitor& v) { t->visit(src.ptr, v); }, [&](FieldVisitor& v) { t->visit(dst.ptr, v); },
                         remap);
            return;
        default: return;  // every other kind is assigned whole
    }
}
}  // namespace

std::vector<NamedField> CollectFields(FieldRef record) {
    std::vector<NamedField> out;
    Collector c(out);
    if (record.type && record.type->visit) record.type->visit(record.ptr, c);
    return out;
}

std::vector<NamedField> CollectFields(Component& component) {
    std::vector<NamedField> out;
    Collector c(out);
    component.Visit(c);
    return out;
}

void CopyField(FieldRef src, FieldRef dst, const std::unordered_map<const Object*, Object*>* remap) {
    CopyValue(src, dst, MapRemap(remap, false));
}

namespace {
GameObject* CopyTree(const GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    std::vector<GameObject*> tree;
    original->CollectTree(tree, true);
    // A partial copy would be a different object: refuse the whole copy instead.
    for (const GameObject* o : tree)
        for (auto& oc : o->components())
            if (!dynamic_cast<Transform*>(oc.get()) && !ComponentRegistry::CanCreate(std::type_index(typeid(*oc)))) {
                Log::Error("Instantiate: " + original->name() + " cannot be copied: a component of " + o->name() +
                           " has a type that is not registered");
                return nullptr;
            }
    Scene* scene = parent ? parent->gameObject()->scene() : SceneManager::GetActiveScene();
    std::unordered_map<const Object*, Object*> remap;
    std::vector<GameObject*> copies;
    copies.reserve(tree.size());
    for (size_t i = 0; i < tree.size(); ++i) {
        const GameObject* o = tree[i];
        GameObject* c = GameObject::Create(i == 0 ? o->name() + "(Clone)" : o->name(), scene);
        // The root stays inactive until every field is set, so no hook sees a half-made copy.
        c->SetActive(i == 0 ? false : o->activeSelf());
        c->SetLayer(o->layer());
        c->SetTag(o->tag());
        Transform* ct = c->transform();
        Transform* ot = o->transform();
        if (i == 0) {
            if (parent) ct->SetParent(parent, false);
        } else {
            ct->SetParent(static_cast<GameObject*>(remap.at(ot->parent()->gameObject()))->transform(), false);
        }
        ct->SetLocalPosition(ot->localPosition());
        ct->SetLocalRotation(ot->localRotation());
        ct->SetLocalScale(ot->localScale());
        remap[o] = c;
        remap[ot] = ct;
        copies.push_back(c);
    }
    // Components first, then their fields, so references to later components remap too.
    std::vector<std::pair<Component*, Component*>> pairs;
    for (size_t i = 0; i < tree.size(); ++i) {
        for (auto& oc : tree[i]->components()) {
            if (dynamic_cast<Transform*>(oc.get())) continue;
            Component* cc = ComponentRegistry::Create(std::type_index(typeid(*oc)));
            cc->SetEnabled(oc->enabled());
            copies[i]->AddComponent(std::unique_ptr<Component>(cc));
            remap[oc.get()] = cc;
            pairs.emplace_back(oc.get(), cc);
        }
    }
    // Each copy is made as the type of its original.
    MapRemap map(&remap, true);
    for (auto& [oc, cc] : pairs)
        CopyFieldsOf([oc = oc](FieldVisitor& v) { oc->Visit(v); }, [cc = cc](FieldVisitor& v) { cc->Visit(v); }, map);
    return copies.front();
}

}  // namespace

namespace detail {
// How a reset copies the fields of one component type: each field by its place inside the component, so a reset
// needs no visit of either side, and neighbouring plain values (numbers, flags, enums, records of plain values)
// as one block of bytes. A type whose fields do not sit at the same places in every component of it (a Visit that
// lists fields held elsewhere, or lists them by state) is copied through its Visit instead.
struct FieldAt {
    ptrdiff_t offset;  // from the component's address
    const TypeDesc* type;
};
struct FieldStep {
    enum Op : uint8_t { kBytes, kRef, kValue };
    Op op;
    uint32_t size;  // kBytes: how many
    ptrdiff_t offset;
    const TypeDesc* type;
};
struct TypePlan {
    bool made = false;
    bool isTransform = false;  // the type is Transform itself
    bool byVisit = false;
    std::vector<FieldAt> fields;  // as Visit lists them
    std::vector<FieldStep> steps;
};

}  // namespace detail

namespace {
using detail::FieldAt;
using detail::FieldStep;
using detail::TypePlan;

// A field's place inside the component or record at `base`.
ptrdiff_t OffsetIn(const void* base, const void* field) {
    return static_cast<const char*>(field) - static_cast<const char*>(base);
}

// Whether a copy of the value's bytes is what CopyValue does with it.
bool CopiedAsBytes(const TypeDesc* t) { return t->trivial && t->assign && !MayHoldRefs(t); }

void MakeSteps(TypePlan& plan) {
    for (const FieldAt& f : plan.fields) {
        const TypeDesc* t = f.type;
        if (t && CopiedAsBytes(t)) {
            FieldStep* last = plan.steps.empty() ? nullptr : &plan.steps.back();
            if (last && last->op == FieldStep::kBytes && last->offset + ptrdiff_t(last->size) == f.offset)
                last->size += uint32_t(t->size);
            else
                plan.steps.push_back({FieldStep::kBytes, uint32_t(t->size), f.offset, t});
        } else if (t && t->kind == FieldKind::ObjectRef) {
            plan.steps.push_back({FieldStep::kRef, 0, f.offset, t});
        } else {
            plan.steps.push_back({FieldStep::kValue, 0, f.offset, t});
        }
    }
}

// Whether the fields `fields[from, mid)` of `a` and `fields[mid, end)` of `b` are the same fields at the same places.
bool SamePlaces(const std::vector<NamedField>& fields, size_t from, size_t mid, size_t end, const void* a,
                const void* b) {
    if (mid - from != end - mid) return false;
    for (size_t i = 0; from + i < mid; ++i) {
        const NamedField &x = fields[from + i], &y = fields[mid + i];
        if (x.ref.type != y.ref.type || OffsetIn(a, x.ref.ptr) != OffsetIn(b, y.ref.ptr)) return false;
    }
    return true;
}

#ifndef NDEBUG
// Whether `plan` lists exactly the fields that `visit` lists now of the component or record at `at`.
template <class Visit>
bool PlanFits(const TypePlan& plan, const void* at, Visit&& visit) {
    auto& scratch = FieldScratch();
    const size_t base = scratch.size();
    Collector collect(scratch);
    visit(collect);
    bool fits = scratch.size() - base == plan.fields.size();
    for (size_t i = 0; fits && i < plan.fields.size(); ++i)
        fits = scratch[base + i].ref.type == plan.fields[i].type &&
               OffsetIn(at, scratch[base + i].ref.ptr) == plan.fields[i].offset;
    scratch.resize(base);
    return fits;
}
#endif

// Makes `plan` from the fields a first pair lists, `visitA` of the one at `a` and `visitB` of the one at `b`: their
// places when both list the same fields at the same places, and a copy through Visit otherwise.
template <class VisitA, class VisitB>
void LearnPlan(TypePlan& plan, const void* a, VisitA&& visitA, const void* b, VisitB&& visitB) {
    plan.made = true;
    auto& scratch = FieldScratch();
    const auto [base, mid, end] = CollectPairs(visitA, visitB);
    if (SamePlaces(scratch, base, mid, end, a, b)) {
        plan.fields.reserve(mid - base);
        for (size_t i = base; i < mid; ++i) plan.fields.push_back({OffsetIn(a, scratch[i].ref.ptr), scratch[i].ref.type});
    } else {
        plan.byVisit = true;
    }
    scratch.resize(base);
    if (!plan.byVisit) MakeSteps(plan);
}

// The plan of the type asked for last: a template's instances reset the same types over and over. A map's entries
// stay where they are, so the address stays good.
const std::type_info* lastPlanType = nullptr;
TypePlan* lastPlan = nullptr;

TypePlan& FindPlan(const std::type_info& type) {
    static auto& plans = *new std::unordered_map<const std::type_info*, TypePlan>;  // for the whole run
    auto [found, added] = plans.try_emplace(&type);
    if (added) found->second.isTransform = type == typeid(Transform);
    lastPlanType = &type;
    lastPlan = &found->second;
    return found->second;
}

// The plan of a type, made or not yet.
inline TypePlan& PlanEntry(const std::type_info& type) {
    return &type == lastPlanType ? *lastPlan : FindPlan(type);
}

// The plan of `original`'s type, made from the first pair of components of that type that is reset.
const TypePlan& PlanOf(Component& original, Component& instance) {
    TypePlan& plan = PlanEntry(typeid(original));
    if (!plan.made)
        LearnPlan(plan, &original, [&](FieldVisitor& v) { original.Visit(v); }, &instance,
                  [&](FieldVisitor& v) { instance.Visit(v); });
    return plan;
}

// A short run as two copies that may overlap (the two sides never do); a long one by memcpy.
inline void CopyBytes(void* to, const void* from, uint32_t n) {
    auto* d = static_cast<char*>(to);
    auto* s = static_cast<const char*>(from);
    if (n >= 8 && n <= 16) {
        std::memcpy(d, s, 8);
        std::memcpy(d + n - 8, s + n - 8, 8);
    } else if (n >= 4 && n < 8) {
        std::memcpy(d, s, 4);
        std::memcpy(d + n - 4, s + n - 4, 4);
    } else {
        std::memcpy(d, s, n);
    }
}

// The plan's steps from the component or record at `src` to the one at `dst`.
inline void CopyBySteps(const TypePlan& plan, void* src, void* dst, const Remap& remap) {
    auto* from = static_cast<char*>(src);
    auto* to = static_cast<char*>(dst);
    for (const FieldStep& f : plan.steps) {
        switch (f.op) {
            case FieldStep::kBytes: CopyBytes(to + f.offset, from + f.offset, f.size); break;
            case FieldStep::kRef: CopyRef(f.type, from + f.offset, to + f.offset, remap); break;
            case FieldStep::kValue: CopyValue({from + f.offset, f.type}, {to + f.offset, f.type}, remap); break;
        }
    }
}

void CopyComponentFields(Component& original, Component& instance, const Remap& remap, const TypePlan& plan) {
    bool byVisit = plan.byVisit;
#ifndef NDEBUG
    // Debug builds hold every plan to what the two components visit now.
    if (!byVisit && !(PlanFits(plan, &original, [&](FieldVisitor& v) { original.Visit(v); }) &&
                      PlanFits(plan, &instance, [&](FieldVisitor& v) { instance.Visit(v); }))) {
        Log::Error(std::string("ResetFromTemplate: the fields of ") + typeid(original).name() +
                   " moved; copied through Visit");
        const_cast<TypePlan&>(plan).byVisit = byVisit = true;
    }
#endif
    if (byVisit) {
        CopyFieldsOf([&](FieldVisitor& v) { original.Visit(v); }, [&](FieldVisitor& v) { instance.Visit(v); }, remap);
        return;
    }
    CopyBySteps(plan, &original, &instance, remap);
}

// The plans of record types, learned like those of component types from the first pair of records copied: the
// offsets are from the record's address.
const TypeDesc* lastRecordType = nullptr;
TypePlan* lastRecordPlan = nullptr;

bool CopyRecordByPlan(const TypeDesc* t, void* src, void* dst, const Remap& remap) {
    if (t != lastRecordType) {
        static auto& plans = *new std::unordered_map<const TypeDesc*, TypePlan>;  // for the whole run
        lastRecordType = t;
        lastRecordPlan = &plans[t];
    }
    TypePlan& plan = *lastRecordPlan;
    auto visitSrc = [&](FieldVisitor& v) { t->visit(src, v); };
    auto visitDst = [&](FieldVisitor& v) { t->visit(dst, v); };
    if (!plan.made) LearnPlan(plan, src, visitSrc, dst, visitDst);
#ifndef NDEBUG
    if (!plan.byVisit && !(PlanFits(plan, src, visitSrc) && PlanFits(plan, dst, visitDst))) {
        Log::Error("ResetFromTemplate: the fields of a record moved; copied through Visit");
        plan.byVisit = true;
    }
#endif
    if (plan.byVisit) return false;
    CopyBySteps(plan, src, dst, remap);
    return true;
}

// Pairs of a template's objects and components with an instance's: each matched object and then its transform,
// followed by the matched components. A reference to a paired object of the template maps to its partner.
using Pairs = std::vector<std::pair<const Object*, Object*>>;
struct PairRemap : Remap {
    explicit PairRemap(const Pairs& p) : Remap(true), pairs(p) {}
    const Pairs& pairs;
    Object* Map(Object* target) const override {
        for (auto& [from, to] : pairs)
            if (from == target) return to;
        return nullptr;
    }
};

// Matches the components of a matched pair of objects by type in order, each with the first one of its type after
// the last match (from the instance's first component on).
void MatchComponents(Pairs& pairs, const GameObject* o, GameObject* i) {
    const auto& ocs = o->components();
    const auto& ics = i->components();
    // The usual instance has the template's types in the template's order: then each is matched with the one in
    // its place, unless the template's first after its transform is a transform too (it matches the instance's own).
    bool inPlace = ocs.size() == ics.size() && ocs[0].get() == o->transform() && ics[0].get() == i->transform() &&
                   (ocs.size() < 2 || !PlanEntry(typeid(*ocs[1])).isTransform);
    for (size_t j = 1; inPlace && j < ocs.size(); ++j) inPlace = &typeid(*ocs[j]) == &typeid(*ics[j]);
    if (inPlace) {
        for (size_t j = 1; j < ocs.size(); ++j) pairs.emplace_back(ocs[j].get(), ics[j].get());
        return;
    }
    const Transform* ot = o->transform();
    size_t from = 0;
    for (auto& oc : ocs) {
        if (oc.get() == ot) continue;
        const std::type_info& type = typeid(*oc);
        for (size_t j = from; j < ics.size(); ++j)
            if (const std::type_info& found = typeid(*ics[j]); &found == &type || found == type) {
                pairs.emplace_back(oc.get(), ics[j].get());
                from = j + 1;
                break;
            }
    }
}

// Objects matched by place: the i-th child of a matched object with the i-th child of its match, when the names
// agree. Returns how many of the pairs are objects and their transforms.
size_t MatchTrees(GameObject* instance, const GameObject* original, Pairs& pairs) {
    static auto& walk = *new std::vector<std::pair<const Transform*, Transform*>>;  // for the whole run
    pairs.clear();
    walk.clear();
    const Transform* ot = original->transform();
    Transform* it = instance->transform();
    for (;;) {
        pairs.emplace_back(ot->gameObject(), it->gameObject());
        pairs.emplace_back(ot, it);
        const auto& ok = ot->children();
        const auto& ik = it->children();
        for (size_t i = std::min(ok.size(), ik.size()); i-- > 0;)
            if (ok[i]->gameObject()->name() == ik[i]->gameObject()->name()) walk.emplace_back(ok[i], ik[i]);
        if (walk.empty()) break;
        std::tie(ot, it) = walk.back();
        walk.pop_back();
    }
    const size_t objectPairs = pairs.size();
    for (size_t p = 0; p < objectPairs; p += 2)
        MatchComponents(pairs, static_cast<const GameObject*>(pairs[p].first), static_cast<GameObject*>(pairs[p].second));
    return objectPairs;
}

// The template's values copied along the pairs: the transforms first, then the other components. With `plans`,
// each pair's plan is looked up once and kept there.
void CopyMatched(const Pairs& pairs, size_t objectPairs, const TypePlan** plans) {
    const PairRemap remap(pairs);
    auto planOf = [plans](size_t p, Component& o, Component& i) -> const TypePlan& {
        if (!plans) return PlanOf(o, i);
        if (!plans[p]) plans[p] = &PlanOf(o, i);
        return *plans[p];
    };
    for (size_t p = 1; p < objectPairs; p += 2) {
        auto* ot = const_cast<Transform*>(static_cast<const Transform*>(pairs[p].first));
        auto* it = static_cast<Transform*>(pairs[p].second);
        if (typeid(*it) == typeid(Transform)) {
            // A plain transform's fields are its local pose; setting it also marks its world pose stale.
            it->SetLocalPose(ot->localPosition(), ot->localRotation(), ot->localScale());
            continue;
        }
        CopyComponentFields(*ot, *it, remap, planOf(p, *ot, *it));
    }
    for (size_t p = objectPairs; p < pairs.size(); ++p) {
        auto& oc = *const_cast<Component*>(static_cast<const Component*>(pairs[p].first));
        auto& ic = *static_cast<Component*>(pairs[p].second);
        CopyComponentFields(oc, ic, remap, planOf(p, oc, ic));
    }
}

}  // namespace

namespace detail {
// The copy of CopyMatched laid out flat for one template and one way of pairing its tree, shared by every match
// that paired so: each step names its pair and the place inside it, and a match supplies the instance's side.
struct ResetScript {
    // A step is small, as a reset reads all of its template's steps: what only some kinds need is kept apart, in
    // `extras`.
    struct Step {
        enum Op : uint8_t { kPose, kBytes, kRef, kValue, kAssign, kComponent, kCheck };
        Op op;
        uint32_t size;    // kBytes: how many bytes; every kind but kPose and kBytes: its entry in `extras`
        uint32_t pair;    // the pair whose instance side is written
        uint32_t offset;  // kBytes, kRef, kValue, kAssign: the field's place inside its component
        const void* from;  // the template's field (kPose, kComponent, kCheck: the template's transform or component)
    };
    struct Extra {
        // kRef, kValue, kAssign: the field's TypeDesc; kComponent, kCheck: the component type's TypePlan.
        const void* what = nullptr;
        uint32_t follows = 0;  // kCheck: how many steps of its component follow
        // kRef: the template's target copied last and the pair it was mapped through then (-1: none, kept as it is).
        // The same target maps through the same pair in every match of the script.
        int32_t lastMappedPair = -1;
        const Object* lastTarget = nullptr;
        // kRef: the template's reference as it read then (its target as the reference's type), and how far that
        // address lies from the target as an object: the same for its partner, which is of the same type.
        const void* lastRaw = nullptr;
        ptrdiff_t rawFromObject = 0;
    };

    // Made for the pairs `pairs` with the plans CopyMatched kept for them; `nodes` of them are objects (with their
    // transforms, so twice as many pairs).
    ResetScript(const Pairs& pairs, size_t nodes, const TypePlan* const* plans);
    // Whether this script lays out what a match of `pairs` and `plans` would, with the template's objects shaped as
    // they are now.
    bool Fits(const Pairs& pairs, size_t nodes, const TypePlan* const* plans) const;
    // Does what CopyMatched does along the match's pairs (`objects`, the instance's side). False
    // when a step found its plan no longer fitting (debug builds): that component was copied through its Visit and
    // the script is to be made again. Steps before `first` are left out.
    bool Run(Object* const* objects, size_t first = 0);
    // The pair whose template side is `target`; -1 for none.
    int32_t PairOf(const Object* target) const;
    // What a reset through a match does when the match no longer holds: matches the trees afresh, copies along
    // the new pairs and keeps them in the match. Out of line, so that the reset through a kept match stays small.
    [[gnu::noinline]] static void MatchAfresh(GameObject* instance, const GameObject* original, TemplateMatch& match);
    // Forgets the match's script once a step found a plan no longer fitting: the next reset matches afresh.
    [[gnu::noinline]] static void Drop(TemplateMatch& match);

    std::vector<const Object*> originals;  // the template's side of each pair
    std::vector<uint32_t> originalShapes;  // of each matched object of the template, as they were when matched
    std::vector<const TypePlan*> plans;    // by pair; none for a plain transform
    std::vector<Step> steps;
    std::vector<Extra> extras;
    // The first step sets the instance root's local pose: its transform is a plain one.
    bool rootPoseFirst = false;
};

namespace {
// Maps a template's object to its partner among a match's pairs, as PairRemap does.
struct ScriptRemap : Remap {
    ScriptRemap(const ResetScript& s, Object* const* o) : Remap(true), script(s), objects(o) {}
    const ResetScript& script;
    Object* const* objects;
    Object* Map(Object* target) const override {
        const int32_t p = script.PairOf(target);
        return p < 0 ? nullptr : objects[p];
    }
};

inline char* BytesOf(Object* o) { return static_cast<char*>(static_cast<void*>(static_cast<Component*>(o))); }
inline const char* BytesOf(const Object* o) {
    return static_cast<const char*>(static_cast<const void*>(static_cast<const Component*>(o)));
}
// Where an object starts, whatever its type.
inline const char* AddressOf(const Object* o) { return reinterpret_cast<const char*>(o); }
}  // namespace

ResetScript::ResetScript(const Pairs& pairs, size_t nodes, const TypePlan* const* plans_) {
    originals.reserve(pairs.size());
    for (auto& pair : pairs) originals.push_back(pair.first);
    for (size_t n = 0; n < nodes; ++n) originalShapes.push_back(static_cast<const GameObject*>(pairs[2 * n].first)->shape());
    plans.assign(plans_, plans_ + pairs.size());
    auto add = [this](Step::Op op, uint32_t size, size_t pair, uint32_t offset, const void* from, const void* what) {
        if (op != Step::kPose && op != Step::kBytes) {
            extras.push_back({what});
            size = uint32_t(extras.size() - 1);
        }
        steps.push_back({op, size, uint32_t(pair), offset, from});
    };
    auto addComponent = [&](size_t p, const TypePlan* plan) {
        const Object* o = pairs[p].first;
        if (plan->byVisit) {
            add(Step::kComponent, 0, p, 0, o, plan);
            return;
        }
#ifndef NDEBUG
        const size_t check = steps.size();
        add(Step::kCheck, 0, p, 0, o, plan);
#endif
        const char* from = BytesOf(o);
        for (const FieldStep& f : plan->steps) {
            Step::Op op = f.op == FieldStep::kBytes ? Step::kBytes : f.op == FieldStep::kRef ? Step::kRef : Step::kValue;
            // A value CopyValue copies whole is assigned directly; one with no assignment is left as it is.
            if (op == Step::kValue && f.type && AssignedWhole(f.type)) {
                if (!f.type->assign) continue;
                if (f.type->refresh) op = Step::kAssign;
            }
            add(op, f.size, p, uint32_t(f.offset), from + f.offset, f.type);
        }
#ifndef NDEBUG
        extras[steps[check].size].follows = uint32_t(steps.size() - check - 1);
#endif
    };
    const size_t objectPairs = nodes * 2;
    for (size_t p = 1; p < objectPairs; p += 2) {
        if (!plans[p]) add(Step::kPose, 0, p, 0, pairs[p].first, nullptr);
        else addComponent(p, plans[p]);
    }
    for (size_t p = objectPairs; p < pairs.size(); ++p) addComponent(p, plans[p]);
    rootPoseFirst = !steps.empty() && steps[0].op == Step::kPose && steps[0].pair == 1;
}

bool ResetScript::Fits(const Pairs& pairs, size_t nodes, const TypePlan* const* plans_) const {
    if (pairs.size() != originals.size() || nodes != originalShapes.size()) return false;
    for (size_t p = 0; p < pairs.size(); ++p)
        if (pairs[p].first != originals[p] || plans_[p] != plans[p]) return false;
    for (size_t n = 0; n < nodes; ++n)
        if (static_cast<const GameObject*>(originals[2 * n])->shape() != originalShapes[n]) return false;
    return true;
}

int32_t ResetScript::PairOf(const Object* target) const {
    for (size_t p = 0; p < originals.size(); ++p)
        if (originals[p] == target) return int32_t(p);
    return -1;
}

// Inline in the reset through a kept match, its one caller on the way of every spawn.
[[gnu::always_inline]] inline bool ResetScript::Run(Object* const* objects, size_t first) {
    bool fits = true;
    // No step changes the list: Visit only lists fields.
    Step* const end = steps.data() + steps.size();
    for (Step* at = steps.data() + first; at != end; ++at) {
        Step& step = *at;
        switch (step.op) {
            case Step::kPose: {
                auto* ot = static_cast<const Transform*>(static_cast<const Object*>(step.from));
                auto* it = static_cast<Transform*>(objects[step.pair]);
                it->SetLocalPose(ot->localPosition(), ot->localRotation(), ot->localScale());
                break;
            }
            case Step::kBytes: CopyBytes(BytesOf(objects[step.pair]) + step.offset, step.from, step.size); break;
            case Step::kRef: {
                // Both sides read and written as the reference's stored parts; the template's target is looked up
                // through its RefAccess only when it is not the one read last.
                RefBits from;
                std::memcpy(&from, step.from, sizeof from);
                Extra& ref = extras[step.size];
                const bool holds = from.Holds();
                if (!holds || from.ptr != ref.lastRaw) {
                    auto* info = static_cast<const RefAccess*>(static_cast<const TypeDesc*>(ref.what)->refInfo);
                    Object* target = info->get(step.from);
                    if (target != ref.lastTarget) {
                        ref.lastTarget = target;
                        ref.lastMappedPair = target ? PairOf(target) : -1;
                    }
                    ref.lastRaw = target ? from.ptr : nullptr;
                    ref.rawFromObject = target ? static_cast<const char*>(from.ptr) - AddressOf(target) : 0;
                    if (!target) from = RefBits{};
                }
                // A target outside the tree (or none) is kept as it is; every object of a kept match is alive, and its
                // generation is looked up by the handle read from it, not from the match's list, which a reset leaves
                // unread.
                RefBits to = from;
                if (from.ptr && ref.lastMappedPair >= 0) {
                    const Object* mapped = objects[ref.lastMappedPair];
                    const uint32_t handle = mapped->HandleIndex();
                    to = {AddressOf(mapped) + ref.rawFromObject, handle, detail::GenAt(handle)};
                }
                std::memcpy(BytesOf(objects[step.pair]) + step.offset, &to, sizeof to);
                break;
            }
            // The copies that may look up a target map it through the match's pairs.
            case Step::kValue: {
                auto* t = static_cast<const TypeDesc*>(extras[step.size].what);
                const ScriptRemap remap(*this, objects);
                CopyValue({const_cast<void*>(step.from), t}, {BytesOf(objects[step.pair]) + step.offset, t}, remap);
                break;
            }
            // What CopyValue does with a value that holds no reference, leaving one that already holds the same.
            case Step::kAssign: {
                auto* t = static_cast<const TypeDesc*>(extras[step.size].what);
                t->refresh(BytesOf(objects[step.pair]) + step.offset, step.from);
                break;
            }
            case Step::kComponent: {
                auto& oc = *const_cast<Component*>(static_cast<const Component*>(static_cast<const Object*>(step.from)));
                auto& ic = *static_cast<Component*>(objects[step.pair]);
                const ScriptRemap remap(*this, objects);
                CopyComponentFields(oc, ic, remap, *static_cast<const TypePlan*>(extras[step.size].what));
                break;
            }
            case Step::kCheck: {
#ifndef NDEBUG
                const ScriptRemap remap(*this, objects);
                auto& oc = *const_cast<Component*>(static_cast<const Component*>(static_cast<const Object*>(step.from)));
                auto& ic = *static_cast<Component*>(objects[step.pair]);
                const auto& plan = *static_cast<const TypePlan*>(extras[step.size].what);
                // Copied as CopyComponentFields copies it, which holds the plan to both components as they are now.
                if (!plan.byVisit && PlanFits(plan, &oc, [&](FieldVisitor& v) { oc.Visit(v); }) &&
                    PlanFits(plan, &ic, [&](FieldVisitor& v) { ic.Visit(v); }))
                    break;
                CopyComponentFields(oc, ic, remap, plan);
                at += extras[step.size].follows;
                fits = false;
#endif
                break;
            }
            default: __builtin_unreachable();  // every step is one of the above
        }
    }
    return fits;
}

namespace {
// The script made last for each template (by the template's id), handed to the next match that pairs the same way.
using ScriptTable = std::unordered_map<uint64_t, std::shared_ptr<ResetScript>>;
ScriptTable& Scripts() {
    static auto& scripts = *new ScriptTable;  // for the whole run
    return scripts;
}
// Forgets the scripts no match holds any more (every instance of their templates is gone), once the table has
// doubled since it was last swept, so templates that come and go leave nothing behind.
void SweepScripts() {
    static size_t sweepAt = 64;
    ScriptTable& scripts = Scripts();
    if (scripts.size() < sweepAt) return;
    std::erase_if(scripts, [](const auto& entry) { return entry.second.use_count() == 1; });
    sweepAt = std::max<size_t>(64, scripts.size() * 2);
}
}  // namespace
}  // namespace detail

void ResetFromTemplate(GameObject* instance, const GameObject* original) {
    if (!instance || !original || instance == original) return;
    static auto& pairs = *new Pairs;  // for the whole run
    const size_t objectPairs = MatchTrees(instance, original, pairs);
    CopyMatched(pairs, objectPairs, nullptr);
}

TemplateMatch::TemplateMatch() = default;
TemplateMatch::~TemplateMatch() = default;
TemplateMatch::TemplateMatch(TemplateMatch&&) noexcept = default;
TemplateMatch& TemplateMatch::operator=(TemplateMatch&&) noexcept = default;

// Checked from the roots down: a matched object whose parent kept its shape is still that parent's child, so it
// is alive when its shape is read.
inline bool TemplateMatch::Unchanged(const GameObject* instance, const GameObject* original) const {
    // An id is never given to another object, so the two roots are the ones matched, where they were then.
    if (!script_ || instanceId_ != instance->GetInstanceID() || originalId_ != original->GetInstanceID()) return false;
    if (checkedAt_ == detail::watchedReshapes) return true;
    const detail::ResetScript& s = *script_;
    Object* const* objects = Objects();
    for (uint32_t n = 0; n < nodes_; ++n)
        if (static_cast<const GameObject*>(s.originals[2 * n])->shape() != s.originalShapes[n] ||
            static_cast<const GameObject*>(objects[2 * n])->shape() != uint32_t(Shapes()[n]))
            return false;
    checkedAt_ = detail::watchedReshapes;
    return true;
}

bool TemplateMatch::Holds(const GameObject* instance, const GameObject* original) const {
    return Unchanged(instance, original);
}

void ResetFromTemplate(GameObject* instance, const GameObject* original, TemplateMatch& match) {
    if (!instance || !original || instance == original) return;
    if (!match.Unchanged(instance, original)) [[unlikely]]
        detail::ResetScript::MatchAfresh(instance, original, match);
    else if (!match.script_->Run(match.Objects())) [[unlikely]]
        detail::ResetScript::Drop(match);
}

FlatTree ResetFromTemplateToPlace(GameObject* instance, const GameObject* original, TemplateMatch& match) {
    // The root's pose step sets its scale alone: its position and rotation are the caller's to set.
    if (match.Unchanged(instance, original) && match.script_->rootPoseFirst) [[likely]] {
        detail::ResetScript& script = *match.script_;
        Object* const* objects = match.Objects();
        const auto* ot = static_cast<const Transform*>(static_cast<const Object*>(script.steps[0].from));
        static_cast<Transform*>(objects[1])->SetLocalScale(ot->localScale());
        if (!script.Run(objects, 1)) [[unlikely]] {
            detail::ResetScript::Drop(match);
            return match.Flat(instance);
        }
        // What Flat answers while no watched object has changed its shape since the match was found holding: its
        // first object is the instance, whose id it holds.
        if (!match.wholeTree_ || match.checkedAt_ != detail::watchedReshapes) [[unlikely]]
            return match.Flat(instance);
        return match.Listed(objects);
    }
    ResetFromTemplate(instance, original, match);
    return match.Flat(instance);
}

// Made again, with the plan that no longer fitted copied through Visit, by the next reset's match.
void detail::ResetScript::Drop(TemplateMatch& match) {
    auto& scripts = detail::Scripts();
    if (auto it = scripts.find(match.originalId_); it != scripts.end() && it->second == match.script_) scripts.erase(it);
    match.script_.reset();
}

void detail::ResetScript::MatchAfresh(GameObject* instance, const GameObject* original, TemplateMatch& match) {
    static auto& pairs = *new Pairs;                     // for the whole run
    static auto& plans = *new std::vector<const detail::TypePlan*>;  // for the whole run
    const size_t objectPairs = MatchTrees(instance, original, pairs);
    const size_t nodes = objectPairs / 2;
    plans.assign(pairs.size(), nullptr);
    CopyMatched(pairs, objectPairs, plans.data());
    auto& script = detail::Scripts()[original->GetInstanceID()];
    const bool fits = script && script->Fits(pairs, nodes, plans.data());
    if (!fits) script = std::make_shared<detail::ResetScript>(pairs, nodes, plans.data());
    match.script_ = script;
    if (!fits) detail::SweepScripts();
    match.instanceId_ = instance->GetInstanceID();
    match.originalId_ = original->GetInstanceID();
    match.nodes_ = uint32_t(nodes);
    const size_t count = nodes + 2 * pairs.size();
    match.onHeap_ = count > TemplateMatch::kInlineWords;
    if (match.onHeap_) match.heap_.resize(count);
    uintptr_t* words = match.onHeap_ ? match.heap_.data() : match.inline_;
    for (size_t p = 0; p < pairs.size(); ++p) {
        // A live object keeps its handle slot, and the table's chunks never move.
        words[p] = reinterpret_cast<uintptr_t>(pairs[p].second);
        words[pairs.size() + p] = reinterpret_cast<uintptr_t>(&detail::GenAt(pairs[p].second->HandleIndex()));
    }
    for (size_t n = 0; n < nodes; ++n)
        words[2 * pairs.size() + n] = static_cast<const GameObject*>(pairs[2 * n].second)->shape();
    const uint32_t first = pairs[0].second->HandleIndex();
    match.genNear_ = pairs.size() <= TemplateMatch::kNearPairs;
    for (size_t p = 0; p < pairs.size() && match.genNear_; ++p) {
        const uint32_t handle = pairs[p].second->HandleIndex();
        const int64_t step = int64_t(handle) - int64_t(first);
        match.genNear_ = (handle >> detail::kHandleChunkBits) == (first >> detail::kHandleChunkBits) &&
                         step >= INT8_MIN && step <= INT8_MAX;
        match.genSteps_[p] = int8_t(step);
    }
    match.pairs_ = uint32_t(pairs.size());
    // The whole tree is paired when every child of a paired object is (they are its children, so as many as all
    // the children), and the components, object by object, are each object's own after its transform.
    size_t children = 0, at = objectPairs;
    bool whole = true;
    for (size_t n = 0; n < nodes && whole; ++n) {
        const auto* go = static_cast<const GameObject*>(pairs[2 * n].second);
        children += size_t(go->transform()->childCount());
        const auto& components = go->components();
        for (size_t j = 1; j < components.size() && whole; ++j)
            whole = at < pairs.size() && pairs[at++].second == components[j].get();
    }
    match.wholeTree_ = whole && at == pairs.size() && children + 1 == nodes;
    for (size_t n = 0; n < nodes; ++n) {
        static_cast<const GameObject*>(pairs[2 * n].first)->WatchShape();
        static_cast<const GameObject*>(pairs[2 * n].second)->WatchShape();
    }
    match.checkedAt_ = detail::watchedReshapes;
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    GameObject* copy = CopyTree(original, nullptr);
    if (!copy) return nullptr;
    Transform* ct = copy->transform();
    const Transform* ot = original->transform();
    if (ot->parent()) {
        // A copy of an object inside a tree starts where the original stands in the world.
        ct->SetPosition(ot->position());
        ct->SetRotation(ot->rotation());
        ct->SetLocalScale(ot->lossyScale());
    }
    if (parent) ct->SetParent(parent, worldPositionStays);
    copy->SetActive(original->activeSelf());
    return copy;
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    GameObject* copy = CopyTree(original, nullptr);
    if (!copy) return nullptr;
    if (parent) copy->transform()->SetParent(parent, false);
    copy->transform()->SetPosition(position);
    copy->transform()->SetRotation(rotation);
    copy->SetActive(original->activeSelf());
    return copy;
}

}  // namespace engine

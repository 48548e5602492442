#include "engine/core/Instantiate.h"

#include <typeindex>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {
class Collector : public FieldVisitor {
public:
    std::vector<NamedField> fields;
    void OnField(const char* name, FieldRef ref, FieldFlags flags) override { fields.push_back({name, ref, flags}); }
    void OnListBase(FieldRef items) override { fields.push_back({"$items", items, FieldFlags::None}); }
};

// Whether a value of this type may hold references (then it is copied piece by piece).
bool MayHoldRefs(const TypeDesc* t, int depth = 0) {
    if (!t || depth > 8) return false;
    switch (t->kind) {
        case FieldKind::ObjectRef: return true;
        case FieldKind::List: return MayHoldRefs(t->elem, depth + 1);
        case FieldKind::Record: return true;  // cheap enough to walk
        default: return false;
    }
}
}  // namespace

std::vector<NamedField> CollectFields(FieldRef record) {
    Collector c;
    if (record.type && record.type->visit) record.type->visit(record.ptr, c);
    return std::move(c.fields);
}

std::vector<NamedField> CollectFields(Component& component) {
    Collector c;
    component.Visit(c);
    return std::move(c.fields);
}

void CopyField(FieldRef src, FieldRef dst, const std::unordered_map<const Object*, Object*>* remap) {
    const TypeDesc* t = src.type;
    if (!t || t != dst.type) return;
    switch (t->kind) {
        case FieldKind::ObjectRef: {
            auto* info = static_cast<const RefAccess*>(t->refInfo);
            Object* target = info->get(src.ptr);
            if (remap && target) {
                auto it = remap->find(target);
                if (it != remap->end()) target = it->second;
            }
            info->set(dst.ptr, target);
            return;
        }
        case FieldKind::List:
            if (MayHoldRefs(t->elem) && t->at) {
                size_t n = t->count(src.ptr);
                t->resize(dst.ptr, n);
                for (size_t i = 0; i < n; ++i)
                    CopyField({t->at(src.ptr, i), t->elem}, {t->at(dst.ptr, i), t->elem}, remap);
                return;
            }
            break;
        case FieldKind::Record: {
            auto a = CollectFields(src), b = CollectFields(dst);
            for (size_t i = 0; i < a.size() && i < b.size(); ++i) CopyField(a[i].ref, b[i].ref, remap);
            return;
        }
        default: break;
    }
    if (t->assign) t->assign(dst.ptr, src.ptr);
}

namespace {
GameObject* CopyTree(const GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    Scene* scene = parent ? parent->gameObject()->scene() : SceneManager::GetActiveScene();
    std::vector<GameObject*> tree;
    original->CollectTree(tree, true);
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
            if (!cc) {
                Log::Error("Instantiate: component of " + tree[i]->name() + " cannot be copied (type not registered)");
                continue;
            }
            cc->SetEnabled(oc->enabled());
            copies[i]->AddComponent(std::unique_ptr<Component>(cc));
            remap[oc.get()] = cc;
            pairs.emplace_back(oc.get(), cc);
        }
    }
    for (auto& [oc, cc] : pairs) {
        auto a = CollectFields(*oc), b = CollectFields(*cc);
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) CopyField(a[i].ref, b[i].ref, &remap);
    }
    return copies.front();
}
}  // namespace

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

/*
 * Answers what the enabled groups on an object and its parents add up to, by walking from the
 * object to its root.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {
// Groups on `go` itself count too, and a disabled group is skipped without ending the walk.
template <class Fn>
void ForEachGroup(const GameObject* go, Fn fn) {
    for (; go; go = detail::ParentObject(go))
        for (auto* g : go->GetComponents<CanvasGroup>())
            if (g->enabled()) fn(*g);
}
}  // namespace

float CanvasGroup::AlphaOf(const GameObject* go) {
    // Two nested groups at 0.5 give 0.25; with no group it stays 1.
    float a = 1;
    ForEachGroup(go, [&](CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::BlocksRaycasts(const GameObject* go) {
    bool all = true;
    ForEachGroup(go, [&](CanvasGroup& g) { all = all && g.blocksRaycasts; });
    return all;
}

bool CanvasGroup::Interactable(const GameObject* go) {
    bool all = true;
    ForEachGroup(go, [&](CanvasGroup& g) { all = all && g.interactable; });
    return all;
}

void CanvasGroup::Visit(FieldVisitor& v) {
    v.Field("alpha", alpha);
    v.Field("interactable", interactable);
    v.Field("blocksRaycasts", blocksRaycasts);
}

}  // namespace engine

/*
 * Keeps a map from marker type to the live marker of that type, so that code holding just a type
 * can find the marked object and its place on screen. The map is state of the current game scope.
 * Mark and Awake both lead to Register, which fills the type's slot, and OnDestroy empties it.
 */
#include "game/tutorial/ObjectMarker.h"

#include <map>

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/data/GameRoot.h"

namespace Tarvel {

namespace {

// The size that turns an interface rectangle into 0 to 1 coordinates: a centre at (683, 384) gives
// (0.5, 0.5).
constexpr engine::Vector2 ScreenSize{1366, 768};

struct Markers {
    std::map<ObjectMarkerEnum, engine::Ref<ObjectMarker>> byType;
};
Markers& S() { return GameScope().State<Markers>(); }

std::string_view NameOf(ObjectMarkerEnum type) {
    for (auto& [name, value] : engine::EnumInfo<ObjectMarkerEnum>::Names())
        if (value == int32_t(type)) return name;
    return "?";
}

}  // namespace

ObjectMarker* ObjectMarker::Get(ObjectMarkerEnum objType) {
    // A lookup uses FindState and accepts null, so asking for a marker before one was registered
    // is answered with none.
    Markers* m = GameScope().FindState<Markers>();
    if (!m) return nullptr;
    auto it = m->byType.find(objType);
    return it == m->byType.end() ? nullptr : it->second.get();
}

ObjectMarker* ObjectMarker::Mark(engine::GameObject* go, ObjectMarkerEnum type) {
    if (!go || type == ObjectMarkerEnum::None) return nullptr;
    ObjectMarker* marker = go->GetComponent<ObjectMarker>();
    if (!marker) marker = go->AddComponent<ObjectMarker>();
    marker->MarkerType = type;
    // Called explicitly because an Awake run by AddComponent would still see the type None, which
    // Register ignores.
    marker->Register();
    return marker;
}

void ObjectMarker::Awake() { Register(); }

void ObjectMarker::Register() {
    if (MarkerType == ObjectMarkerEnum::None) return;
    engine::Ref<ObjectMarker>& slot = S().byType[MarkerType];
    // Awake and Mark may both register the same marker; the second call stops here and does not
    // warn about itself.
    if (slot.get() == this) return;
    // A marker whose object went back to its pool is simply taken over.
    if (slot && slot->gameObject()->activeInHierarchy())
        engine::Log::Warning("overriding existed marker " + std::string(NameOf(MarkerType)));
    slot = this;
}

void ObjectMarker::OnDestroy() {
    // Only this marker's own entry goes: a marker that replaced it stays findable.
    Markers* m = GameScope().FindState<Markers>();
    if (!m) return;
    auto it = m->byType.find(MarkerType);
    // An entry whose reference has gone empty is removed as well, so no dead slot stays behind.
    if (it != m->byType.end() && (!it->second || it->second.get() == this)) m->byType.erase(it);
}

engine::Vector2 ObjectMarker::ViewportPoint() const {
    if (auto* rect = gameObject()->GetComponent<engine::RectTransform>()) {
        engine::Rect r = rect->WorldBounds();
        return {(r.x + r.width / 2) / ScreenSize.x, (r.y + r.height / 2) / ScreenSize.y};
    }
    engine::Camera* cam = engine::Camera::main();
    // Without a main camera a scene object is reported at the middle of the screen.
    if (!cam) return {0.5f, 0.5f};
    engine::Vector3 vp = cam->WorldToViewportPoint(transform()->position());
    return {vp.x, vp.y};
}

void ObjectMarker::Visit(engine::FieldVisitor& v) {
    engine::Component::Visit(v);
    v.Field("MarkerType", MarkerType);
}


}  // namespace Tarvel

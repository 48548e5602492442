/*
 * Turns sampled pointers into handler calls on interface objects. Each frame Route raycasts every
 * pointer, keeps the topmost hit in that pointer's track, and passes the track's event data
 * through hover, press, drag and release. The track outlives the frame, so a release can be
 * matched with a press from frames before. Press by path or object uses the same press and release
 * steps with event data of its own, leaving the tracks alone.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// One pointer's state between frames; its `data` is the object handlers receive by reference.
struct PointerTrack {
    PointerEventData data;
    Ref<GameObject> hit;  // the raycast target under it at the last routing
};
std::map<int, PointerTrack>& Tracks() {
    static std::map<int, PointerTrack> t;
    return t;
}

bool IsRaycastTarget(const GameObject* go) {
    if (auto* img = go->GetComponent<Image>(); img && img->enabled() && img->raycastTarget) return true;
    if (auto* txt = go->GetComponent<Text>(); txt && txt->enabled() && txt->raycastTarget) return true;
    return false;
}

// The screen rectangle of an element: the bounds of its rect's corners (canvas space is screen space).
bool ScreenRect(const GameObject* go, Rect& out) {
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt) return false;
    out = rt->WorldBounds();
    return true;
}

// The first object from `go` up its parents with an enabled component of handler type H.
template <class H>
GameObject* HandlerOf(GameObject* go) {
    // An inactive or disabled handler does not stop the search, which goes on to the parents.
    for (; go; go = detail::ParentObject(go))
        for (auto& c : go->components())
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return go;
    return nullptr;
}

// Calls every enabled handler of type H on `go`; handlers may destroy or hide objects, so each is checked
// again before its call.
template <class H, class Fn>
bool Send(GameObject* go, Fn fn) {
    if (!go) return false;
    // The handlers are gathered as refs before the first call, so a handler that changes the
    // object's components does not disturb the loop.
    Ref<GameObject> alive(go);
    std::vector<Ref<Component>> handlers;
    for (auto& c : go->components())
        if (dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get());
    bool any = false;
    for (auto& h : handlers) {
        if (!alive || !h || !h->isActiveAndEnabled()) continue;
        fn(*dynamic_cast<H*>(h.get()));
        any = true;
    }
    return any;
}

// Compares handler objects, not elements: moving from a button's label to its image resolves to
// the same button both times and sends nothing.
void Hover(PointerTrack& t, GameObject* hit) {
    // Looked up before pointerEnter is replaced below; exit handlers already see the new element
    // in the event.
    GameObject* oldEnter = HandlerOf<IPointerExitHandler>(t.data.pointerEnter.get());
    GameObject* newEnter = HandlerOf<IPointerEnterHandler>(hit);
    GameObject* was = t.data.pointerEnter.get();
    t.data.pointerEnter.Reset(hit);
    if (was == hit) return;
    if (oldEnter != newEnter || !hit) Send<IPointerExitHandler>(oldEnter, [&](auto& h) { h.OnPointerExit(t.data); });
    if (oldEnter != newEnter) Send<IPointerEnterHandler>(newEnter, [&](auto& h) { h.OnPointerEnter(t.data); });
}

// Sets up the press before the down handlers run, so they see the object that took it.
void PressAt(PointerEventData& d, GameObject* target) {
    d.eligibleForClick = true;
    d.dragging = false;
    GameObject* down = HandlerOf<IPointerDownHandler>(target);
    GameObject* click = HandlerOf<IPointerClickHandler>(target);
    // An object that only handles clicks still records the press, since ReleaseAt compares the
    // click target with it.
    d.pointerPress.Reset(down ? down : click);
    d.pointerDrag.Reset(HandlerOf<IDragHandler>(target));
    Send<IPointerDownHandler>(down, [&](auto& h) { h.OnPointerDown(d); });
}

// The up goes to the object that took the press, wherever the pointer is now; the click follows
// only if the click handler under the release is that same object. The order is up, click, end of
// drag, then the press is cleared.
void ReleaseAt(PointerEventData& d, GameObject* target) {
    GameObject* press = d.pointerPress.get();
    Send<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(d); });
    GameObject* click = HandlerOf<IPointerClickHandler>(target);
    if (press && d.eligibleForClick && click == press)
        Send<IPointerClickHandler>(click, [&](auto& h) { h.OnPointerClick(d); });
    if (d.dragging) Send<IEndDragHandler>(d.pointerDrag.get(), [&](auto& h) { h.OnEndDrag(d); });
    d.pointerPress.Reset();
    d.pointerDrag.Reset();
    d.dragging = false;
    d.eligibleForClick = false;
}

// Does nothing until the pointer has moved far enough from the press, then begins the drag once
// and sends later moves.
void Drag(PointerEventData& d) {
    GameObject* drag = d.pointerDrag.get();
    if (!drag) return;
    if (!d.dragging) {
        Vector2 moved = d.position - d.pressPosition;
        // Compares squares to avoid a root. At the default threshold of 10, a move of (6, 8) gives
        // 100 and starts the drag, while (6, 7) gives 85 and does not.
        if (moved.x * moved.x + moved.y * moved.y < EventSystem::pixelDragThreshold * EventSystem::pixelDragThreshold)
            return;
        d.dragging = true;
        // If the pressed object is also the dragged one, it keeps the press and can still be
        // clicked on release.
        if (d.pointerPress.get() != drag) {
            // The drag takes the pointer from the pressed widget: it gets its release now and no click.
            Send<IPointerUpHandler>(d.pointerPress.get(), [&](auto& h) { h.OnPointerUp(d); });
            d.pointerPress.Reset();
            d.eligibleForClick = false;
        }
        Send<IBeginDragHandler>(drag, [&](auto& h) { h.OnBeginDrag(d); });
    }
    // Reads the ref again, since a begin handler may have destroyed the object. A still pointer
    // sends no drag.
    if (d.delta.x != 0 || d.delta.y != 0) Send<IDragHandler>(d.pointerDrag.get(), [&](auto& h) { h.OnDrag(d); });
}

}  // namespace

std::vector<RaycastHit2D> EventSystem::RaycastAll(Vector2 screen) {
    struct Found {
        RaycastHit2D hit;
        int order;
        size_t canvasIndex, elementIndex;
    };
    std::vector<Found> found;
    std::vector<Canvas*> canvases;
    Canvas::ActiveCanvases(canvases);
    for (size_t ci = 0; ci < canvases.size(); ++ci) {
        Canvas* canvas = canvases[ci];
        std::vector<GameObject*> tree;
        canvas->gameObject()->CollectTree(tree, false);
        for (size_t ei = 0; ei < tree.size(); ++ei) {
            GameObject* go = tree[ei];
            // An element under a nested enabled canvas belongs to that canvas and is found on its
            // turn, so it is not listed twice.
            if (Canvas::Of(go) != canvas || !IsRaycastTarget(go) || !CanvasGroup::BlocksRaycasts(go)) continue;
            Rect r;
            if (!ScreenRect(go, r) || !r.Contains(screen)) continue;
            found.push_back({{go, canvas}, canvas->sortingOrder, ci, ei});
        }
    }
    // Higher sorting order comes first; on a tie the later canvas, then the later element in its
    // tree, as those draw on top.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.order != b.order) return a.order > b.order;
        if (a.canvasIndex != b.canvasIndex) return a.canvasIndex > b.canvasIndex;
        return a.elementIndex > b.elementIndex;
    });
    std::vector<RaycastHit2D> out;
    out.reserve(found.size());
    for (auto& f : found) out.push_back(f.hit);
    return out;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) { return CurrentRaycastTarget(pointerId) != nullptr; }

// Reads what the last Route stored, without a new raycast; an unknown pointer gives null.
GameObject* EventSystem::CurrentRaycastTarget(int pointerId) {
    auto it = Tracks().find(pointerId);
    return it == Tracks().end() ? nullptr : it->second.hit.get();
}

GameObject* EventSystem::FindByPath(std::string_view path) {
    // "Root/A/B" splits into "Root" and "A/B"; without a slash the root itself is the answer.
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    std::vector<Scene*> scenes;
    // The active scene is searched first and not repeated among the live ones.
    if (Scene* active = SceneManager::GetActiveScene()) scenes.push_back(active);
    for (Scene* s : SceneManager::LiveScenes())
        if (std::find(scenes.begin(), scenes.end(), s) == scenes.end()) scenes.push_back(s);
    for (Scene* s : scenes)
        for (GameObject* root : s->GetRootGameObjects()) {
            if (root->name() != rootName) continue;
            if (rest.empty()) return root;
            // A root of the right name that lacks the rest of the path does not end the search.
            if (Transform* t = root->transform()->Find(rest)) return t->gameObject();
        }
    return nullptr;
}

PressResult EventSystem::Press(std::string_view path) { return Press(FindByPath(path)); }

// Pressed means the events were sent; a button that is not interactable may still ignore them.
PressResult EventSystem::Press(GameObject* widget) {
    if (!widget) return PressResult::NotFound;
    if (!widget->activeInHierarchy()) return PressResult::Inactive;
    if (!HandlerOf<IPointerDownHandler>(widget) && !HandlerOf<IPointerClickHandler>(widget))
        return PressResult::NoHandler;
    PointerEventData d;
    d.pointerId = -1;
    Rect r;
    if (ScreenRect(widget, r)) d.position = d.pressPosition = r.center();
    d.pointerEnter.Reset(widget);
    Ref<GameObject> alive(widget);
    PressAt(d, widget);
    // If a down handler destroyed the widget, the target is null and no click is sent.
    ReleaseAt(d, alive.get());
    return PressResult::Pressed;
}

// Handles press, drag, release and hover in that order for each pointer, then ends tracks whose
// pointer is gone.
void EventSystem::Route() {
    auto& tracks = Tracks();
    for (const PointerState& p : Input::pointers()) {
        PointerTrack& t = tracks[p.id];
        PointerEventData& d = t.data;
        d.pointerId = p.id;
        d.position = p.position;
        d.delta = p.delta;
        auto hits = RaycastAll(p.position);
        GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject;
        t.hit.Reset(hit);
        // The right and middle mouse buttons hover but press nothing here.
        const bool primary = p.id >= 0 || p.button == 0;
        if (p.pressedThisFrame && primary) {
            d.button = p.button;
            d.pressPosition = p.pressPosition;
            // Enter is sent before down on the frame of a press; on other frames hover comes last.
            Hover(t, hit);
            PressAt(d, hit);
        }
        if (!p.pressedThisFrame && p.held && primary) Drag(d);
        // A press and release sampled in the same frame sends down, up and click at once, with no
        // drag.
        if (p.releasedThisFrame && primary) {
            // Delivers the last movement before the release ends the drag.
            if (!p.pressedThisFrame && (p.delta.x != 0 || p.delta.y != 0)) Drag(d);
            ReleaseAt(d, hit);
        }
        if (!p.pressedThisFrame) Hover(t, hit);
        // A lifted finger leaves its widget; it still counts as over the interface for the frame it lifts.
        if (p.id >= 0 && p.releasedThisFrame) Hover(t, nullptr);
    }
    // Pointers the input no longer knows are gone.
    for (auto it = tracks.begin(); it != tracks.end();) {
        if (!Input::GetPointer(it->first)) {
            Hover(it->second, nullptr);
            // erase returns the next entry, which keeps the loop valid.
            it = tracks.erase(it);
        } else {
            ++it;
        }
    }
}

void EventSystem::Install() {
    Input::SetRouter(&EventSystem::Route);
    Engine::AddFrameStartModule(nullptr, &EventSystem::Reset);
}

// Sends no exit, up or end of drag to the objects involved.
void EventSystem::Reset() { Tracks().clear(); }

}  // namespace engine

#pragma once
// Drags on a recycling list: an upward or downward drag scrolls it and comes to rest on a whole row; a sideways one
// goes on to the snapping view around it (the menu's panels), so the pages still turn from over a list.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class RecyclingList;
class ScrollSnap;
}

namespace Tarvel {

class ListDragScroll : public engine::Component, public engine::IBeginDragHandler, public engine::IDragHandler,
                       public engine::IEndDragHandler {
public:
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::RecyclingList> list;

private:
    engine::ScrollSnap* Snap() const;
    bool sideways_ = false;
};

}  // namespace Tarvel

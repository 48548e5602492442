/*
 * Decides at the start of a drag whether it belongs to the list or to the snapping view around it,
 * and keeps that choice until the drag ends. Sideways drags have all three pointer events
 * forwarded to the view; the others move the list directly and settle it on a row at release.
 */
#include "game/menus/ListDragScroll.h"

#include <cmath>

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollSnap.h"

namespace Tarvel {

void ListDragScroll::Visit(engine::FieldVisitor& v) { v.Field("list", list); }

engine::ScrollSnap* ListDragScroll::Snap() const {
    // The search starts at the parent, and the nearest snapping view above the list wins.
    for (engine::Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* snap = t->gameObject()->GetComponent<engine::ScrollSnap>()) return snap;
    return nullptr;
}

void ListDragScroll::OnBeginDrag(engine::PointerEventData& e) {
    const engine::Vector2 moved{e.position.x - e.pressPosition.x, e.position.y - e.pressPosition.y};
    // Measured from the press point: 12 across and 5 up is sideways, while equal distances count
    // as a list drag.
    sideways_ = std::fabs(moved.x) > std::fabs(moved.y);
    if (sideways_)
        if (engine::ScrollSnap* snap = Snap()) snap->OnBeginDrag(e);
}

void ListDragScroll::OnDrag(engine::PointerEventData& e) {
    if (sideways_) {
        if (engine::ScrollSnap* snap = Snap()) snap->OnDrag(e);
        return;
    }
    // Content follows the finger: an upward drag brings the later rows into sight.
    if (list) list->SetScrollPosition(list->scrollPosition() + e.delta.y);
}

void ListDragScroll::OnEndDrag(engine::PointerEventData& e) {
    if (sideways_) {
        if (engine::ScrollSnap* snap = Snap()) snap->OnEndDrag(e);
    } else if (list && list->source) {
        // The list rests with a whole row at its top, so no row reaches past its edges.
        const float at = list->scrollPosition();
        const int row = list->GetCellViewIndexAtPosition(at);
        const float size = list->source->GetCellViewSize(*list, row);
        float start = 0;
        for (int i = 0; i < row; ++i) start += list->source->GetCellViewSize(*list, i);
        // The sum above is the top edge of the current row. With rows of 100 and a position of 260
        // in row 2, the list is 60 past the edge, more than half, so it goes to row 3; at 240, or
        // at exactly half, it returns to row 2.
        list->JumpToDataIndex(at - start > size / 2 ? row + 1 : row);
    }
    sideways_ = false;
}

}  // namespace Tarvel

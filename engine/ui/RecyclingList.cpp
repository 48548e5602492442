/*
 * Stacks cells downward by summing the heights the source reports, and keeps a view for the cells
 * in sight. Scrolling and reloading both end in Refresh, which places the views and retires those
 * that left. Retired views wait hidden in pool_, paired with the template that views_ remembers
 * for them, until GetCellView hands them out again.
 */
#include "engine/ui/RecyclingList.h"

#include <algorithm>

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"

namespace engine {

void RecyclingList::Visit(FieldVisitor& v) {
    v.Field("content", content);
    v.Field("height", height);
}

// Heights of 50, 60 and 70 put cell 2 at 110; passing the cell count gives the total height.
// Callers check the source first.
float RecyclingList::CellStart(int dataIndex) {
    float y = 0;
    for (int i = 0; i < dataIndex; ++i) y += source->GetCellViewSize(*this, i);
    return y;
}

int RecyclingList::GetCellViewIndexAtPosition(float position) {
    if (!source) return 0;
    int n = source->GetNumberOfCells(*this);
    float y = 0;
    for (int i = 0; i < n; ++i) {
        y += source->GetCellViewSize(*this, i);
        if (position < y) return i;
    }
    return std::max(0, n - 1);
}

GameObject* RecyclingList::GetCellView(const GameObject* prefab) {
    for (auto it = pool_.begin(); it != pool_.end(); ++it)
        if (it->first == prefab && it->second) {
            // Read before the erase, which destroys the entry holding it.
            GameObject* view = it->second.get();
            pool_.erase(it);
            view->SetActive(true);
            return view;
        }
    GameObject* view = Instantiate(prefab, content ? content.get() : transform(), false);
    if (view) view->SetActive(true);
    views_[view] = prefab;
    return view;
}

GameObject* RecyclingList::ShownView(int dataIndex) const {
    auto it = shown_.find(dataIndex);
    return it == shown_.end() ? nullptr : it->second.get();
}

void RecyclingList::ReloadData() {
    for (auto& [index, view] : shown_)
        if (view) {
            view->SetActive(false);
            pool_.push_back({views_[view.get()], view});
        }
    // With nothing shown, Refresh must ask the source for each cell in sight, which can reuse the
    // views just pooled.
    shown_.clear();
    Refresh();
}

void RecyclingList::JumpToDataIndex(int dataIndex) {
    if (!source) return;
    SetScrollPosition(CellStart(std::clamp(dataIndex, 0, std::max(0, source->GetNumberOfCells(*this) - 1))));
}

void RecyclingList::SetScrollPosition(float position) {
    if (!source) return;
    int n = source->GetNumberOfCells(*this);
    float total = CellStart(n);
    // Cells totalling 1000 in a height of 768 scroll to 232 at most; a shorter list stays at 0.
    scrollPosition_ = std::clamp(position, 0.0f, std::max(0.0f, total - height));
    Refresh();
    scrolled.Invoke(scrollPosition_);
}

void RecyclingList::Refresh() {
    if (!source) return;
    int n = source->GetNumberOfCells(*this);
    // Cells in sight: those overlapping [scrollPosition, scrollPosition + height).
    std::map<int, Ref<GameObject>> keep;
    float y = 0;
    for (int i = 0; i < n; ++i) {
        float size = source->GetCellViewSize(*this, i);
        bool inSight = y + size > scrollPosition_ && y < scrollPosition_ + height;
        auto it = shown_.find(i);
        if (inSight) {
            GameObject* view = it != shown_.end() && it->second ? it->second.get() : source->GetCellView(*this, i);
            // With height 768, an unscrolled first cell of size 100 is centred at 384 - 0 - 50 =
            // 334.
            if (view) {
                // The top of the list is at the top of the view; the content is centred on the list.
                view->transform()->SetLocalPosition({0, height / 2 - (y - scrollPosition_) - size / 2, 0});
                keep[i] = view;
            }
        } else if (it != shown_.end() && it->second) {
            it->second->SetActive(false);
            // Cells are walked from the top, so when scrolling down a leaving view is pooled
            // before the entering cells ask for one.
            pool_.push_back({views_[it->second.get()], it->second});
        }
        y += size;
    }
    shown_ = std::move(keep);
}

}  // namespace engine

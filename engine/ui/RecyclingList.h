#pragma once
// A vertical list that makes views only for the cells in sight and reuses them: a data source answers the number
// of cells, each cell's height and the view of a data index (taken with GetCellView from a template, reused per
// template). Scrolling moves the content; the list announces each scroll position.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

class RecyclingList;

class RecyclingListSource {
public:
    virtual ~RecyclingListSource() = default;
    virtual int GetNumberOfCells(RecyclingList& list) = 0;
    virtual float GetCellViewSize(RecyclingList& list, int dataIndex) = 0;
    virtual GameObject* GetCellView(RecyclingList& list, int dataIndex) = 0;
};

class RecyclingList : public Component {
public:
    // Drops every shown view (kept for reuse) and shows the cells in sight again.
    void ReloadData();
    // Scrolls so that the cell of `dataIndex` starts at the top.
    void JumpToDataIndex(int dataIndex);
    void SetScrollPosition(float position);
    float scrollPosition() const { return scrollPosition_; }
    // The data index of the cell that covers `position` (clamped to the cells).
    int GetCellViewIndexAtPosition(float position);
    // A view made from `prefab`: a hidden one made from it before, or a new copy under the content.
    GameObject* GetCellView(const GameObject* prefab);
    // The view shown for a data index, or none.
    GameObject* ShownView(int dataIndex) const;

    void Visit(FieldVisitor& v) override;

    RecyclingListSource* source = nullptr;
    Ref<Transform> content;
    float height = 768;
    Event<float> scrolled;

private:
    void Refresh();
    float CellStart(int dataIndex);
    float scrollPosition_ = 0;
    std::map<int, Ref<GameObject>> shown_;
    std::vector<std::pair<const GameObject*, Ref<GameObject>>> pool_;
    std::map<const GameObject*, const GameObject*> views_;  // view -> its template
};

}  // namespace engine

#pragma once
// The pool of the battle's overlay items: the template object is item 0 (its item component added) and every
// further item a copy of it; a pool grows by one whenever every item is busy and never shrinks.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/battle_ui/UI.h"

namespace Dravik {

// Adds one item to `list`: the template itself first, then copies of it; each initialised and hidden.
template <class Item>
Item* AddPoolItem(engine::GameObject* root, std::vector<engine::Ref<Item>>& list) {
    engine::GameObject* go = list.empty() ? root : UI::Clone(root, "");
    if (!go) return nullptr;
    auto* item = go->GetComponent<Item>();
    if (!item) item = go->AddComponent<Item>();
    item->Init();
    go->SetActive(false);
    list.emplace_back(item);
    return item;
}

// The first item of `list` that is not `busy`, or a new one when every item is.
template <class Item, class Busy>
Item* FreePoolItem(engine::GameObject* root, std::vector<engine::Ref<Item>>& list, Busy busy) {
    for (auto& i : list)
        if (i && !busy(*i)) return i.get();
    return AddPoolItem(root, list);
}

}  // namespace Dravik

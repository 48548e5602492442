/*
 * Manages the lifetimes behind the type-keyed scopes and the chain of game roots. A scope finds an
 * entry by its slot's index and lists the owned ones in `order_`, which decides the order of
 * destruction. Roots form a stack through `previous_`, and each holds at most one battle scope.
 */
#include "game/data/GameRoot.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Log.h"

namespace Tarvel {

namespace detail {
// One counter serves all types and scopes, so a scope may hold empty entries for slots used only
// elsewhere.
std::size_t NextRootSlotIndex() {
    static std::atomic<std::size_t> next{0};
    return next++;
}
}  // namespace detail

RootScope::~RootScope() {
    // Newest first: a state made later may use one made before it while it goes.
    while (!order_.empty()) {
        // Copied because `Clear` erases this element from `order_`.
        std::size_t index = order_.back();
        Clear(entries_[index]);
        if (!order_.empty() && order_.back() == index) order_.pop_back();
    }
}

RootScope::Entry& RootScope::EntryAt(std::size_t index) {
    if (index >= entries_.size()) entries_.resize(index + 1);
    return entries_[index];
}

void RootScope::Own(Entry& e, const RootSlot& slot, void* p, void (*deleter)(void*)) {
    e.ptr = p;
    e.deleter = deleter;
    e.slot = &slot;
    order_.push_back(slot.index);
}

// Clearing first deletes an owned predecessor and drops its place in `order_`. Without a deleter
// the object is not listed, so the scope never destroys it.
void RootScope::Set(const RootSlot& slot, void* p, void (*deleter)(void*), bool standIn) {
    Entry& e = EntryAt(slot.index);
    Clear(e);
    e.ptr = p;
    e.deleter = deleter;
    e.standIn = standIn;
    e.slot = &slot;
    if (deleter) order_.push_back(slot.index);
}

void RootScope::Clear(Entry& e) {
    void* p = e.ptr;
    auto* deleter = e.deleter;
    // The entry is emptied before the deleter runs, so a lookup made during destruction finds
    // nothing there.
    e.ptr = nullptr;
    e.deleter = nullptr;
    e.standIn = false;
    if (deleter) {
        std::erase(order_, e.slot->index);
        deleter(p);
    }
}

std::vector<std::string> RootScope::Missing(std::span<const RootSlot* const> required) const {
    std::vector<std::string> missing;
    for (const RootSlot* s : required) {
        // A slot this scope never touched may lie past the end of `entries_`, hence the null
        // check.
        const Entry* e = EntryIf(s->index);
        if (!e || !e->ptr) missing.emplace_back(s->name);
    }
    return missing;
}

bool RootScope::Check(std::span<const RootSlot* const> required, std::string_view where) const {
    auto missing = Missing(required);
    for (const std::string& m : missing)
        engine::Log::Error("The seam " + m + " is not wired in the " + name_ + " scope of " + std::string(where));
    return missing.empty();
}

std::vector<std::string> RootScope::StandInNames() const {
    std::vector<std::string> names;
    for (const Entry& e : entries_)
        if (e.ptr && e.standIn) names.emplace_back(e.slot->name);
    return names;
}

GameRoot* GameRoot::current_ = nullptr;

GameRoot::GameRoot() : previous_(current_) { current_ = this; }

GameRoot::~GameRoot() {
    // The battle goes first, while this root is still current and its game scope still exists.
    battle_.reset();
    if (current_ == this) current_ = previous_;
}

GameRoot& GameRoot::ProcessRoot() {
    // Made once and never destroyed: objects the engine destroys as the process exits may still look into it.
    static GameRoot* processRoot = new GameRoot();  // becomes current in its constructor
    return current_ != nullptr ? *current_ : *processRoot;
}

RootScope& GameRoot::MakeBattle() {
    battle_ = std::make_unique<RootScope>("battle");
    return *battle_;
}

RootScope& GameRoot::BeginBattle() {
    // References into the previous battle's scope end here.
    battle_.reset();
    return Battle();
}

void GameRoot::EndBattle() { battle_.reset(); }

}  // namespace Tarvel

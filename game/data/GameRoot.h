#pragma once
// The composition root's storage: what one running game owns (and, inside it, what one battle owns).
//
// A scope holds two kinds of things, both found by their type:
//   - state: an object of a plain type, made on first use and destroyed with the scope, so a new game or a new
//     battle starts from clean state by construction;
//   - seams: an interface that a lower folder declares and a higher one implements. The implementation is wired
//     in one place (game/startup/Composition) and looked up where the lower folder needs it. An interface names
//     itself with `static constexpr const char* SeamName`.
// A seam that the running scene needs and nobody wired is reported by `Check` when the scene starts, naming it;
// a seam whose real implementation comes later is wired as a stand-in, listed by `StandInNames`.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Tarvel {

// The identity of a type stored in a scope: a dense index for constant-time lookup and a name for messages.
struct RootSlot {
    std::size_t index;
    const char* name;
};

namespace detail {
std::size_t NextRootSlotIndex();
template <class T>
concept NamedSeam = requires { { T::SeamName } -> std::convertible_to<const char*>; };
template <class T>
const char* RootSlotName() {
    if constexpr (NamedSeam<T>) return T::SeamName;
    else return typeid(T).name();
}
}  // namespace detail

template <class T>
const RootSlot& SlotOf() {
    static const RootSlot slot{detail::NextRootSlotIndex(), detail::RootSlotName<T>()};
    return slot;
}

class RootScope {
public:
    explicit RootScope(std::string name) : name_(std::move(name)) {}
    ~RootScope();
    RootScope(const RootScope&) = delete;
    RootScope& operator=(const RootScope&) = delete;

    const std::string& Name() const { return name_; }

    // The state of type T, made with T's default constructor on first use.
    template <class T>
    T& State() {
        const RootSlot& slot = SlotOf<State_<T>>();
        // The hot path (the state exists) is an index check and a load; making it is out of line.
        if (slot.index < entries_.size()) [[likely]]
            if (void* p = entries_[slot.index].ptr) [[likely]]
                return *static_cast<T*>(p);
        Entry& e = EntryAt(slot.index);
        Own(e, slot, new T(), [](void* p) { delete static_cast<T*>(p); });
        return *static_cast<T*>(e.ptr);
    }
    // The state of type T when it was made; none otherwise.
    template <class T>
    T* FindState() const {
        const Entry* e = EntryIf(SlotOf<State_<T>>().index);
        return e ? static_cast<T*>(e->ptr) : nullptr;
    }

    // Wires `impl` (owned elsewhere, outliving the wiring or unwired first) as the seam I.
    template <class I>
    void Wire(I& impl) { Set(SlotOf<I>(), &impl, nullptr, false); }
    // Wires an implementation owned by the scope.
    template <class I, class C>
    void Wire(std::unique_ptr<C> impl) {
        I* p = impl.release();
        Set(SlotOf<I>(), p, [](void* q) { delete static_cast<I*>(q); }, false);
    }
    // Wires a stand-in for a seam whose real implementation is not built yet; listed by StandInNames.
    template <class I, class C>
    void WireStandIn(std::unique_ptr<C> impl) {
        I* p = impl.release();
        Set(SlotOf<I>(), p, [](void* q) { delete static_cast<I*>(q); }, true);
    }
    // Unwires I; with `impl`, only when that is what is wired (a component leaving unwires itself).
    template <class I>
    void Unwire(const I* impl = nullptr) {
        Entry* e = EntryIf(SlotOf<I>().index);
        if (e && (!impl || e->ptr == impl)) Clear(*e);
    }
    // The implementation of I; none when unwired.
    template <class I>
    I* Find() const {
        const Entry* e = EntryIf(SlotOf<I>().index);
        return e ? static_cast<I*>(e->ptr) : nullptr;
    }
    template <class I>
    bool IsStandIn() const {
        const Entry* e = EntryIf(SlotOf<I>().index);
        return e && e->ptr && e->standIn;
    }

    // Logs one error per seam of `required` that is not wired, naming it and `where`; true when all are wired.
    bool Check(std::span<const RootSlot* const> required, std::string_view where) const;
    // The seams of `required` that are not wired.
    std::vector<std::string> Missing(std::span<const RootSlot* const> required) const;
    // The names of the seams wired as stand-ins.
    std::vector<std::string> StandInNames() const;

private:
    template <class T>
    struct State_ {};  // keeps a state's slot apart from a seam of the same type
    struct Entry {
        void*       ptr = nullptr;
        void      (*deleter)(void*) = nullptr;
        bool        standIn = false;
        const RootSlot* slot = nullptr;
    };
    Entry&       EntryAt(std::size_t index);
    Entry*       EntryIf(std::size_t index) { return index < entries_.size() ? &entries_[index] : nullptr; }
    const Entry* EntryIf(std::size_t index) const {
        return index < entries_.size() ? &entries_[index] : nullptr;
    }
    void Own(Entry& e, const RootSlot& slot, void* p, void (*deleter)(void*));
    void Set(const RootSlot& slot, void* p, void (*deleter)(void*), bool standIn);
    void Clear(Entry& e);

    std::string              name_;
    std::vector<Entry>       entries_;
    std::vector<std::size_t> order_;  // owned entries in the order they were made; destroyed in reverse
};

// The running game: its own scope and the scope of the battle being played. Making a root makes it current for
// its lifetime (the one before comes back when it goes), so a test that needs a fresh game makes one.
class GameRoot {
public:
    GameRoot();
    ~GameRoot();
    GameRoot(const GameRoot&) = delete;
    GameRoot& operator=(const GameRoot&) = delete;

    // The current root; when no root was made, one that lives for the rest of the process. Inline: hot paths of
    // the battle look state up through it.
    static GameRoot& Current() { return current_ != nullptr ? *current_ : ProcessRoot(); }

    RootScope& Game() { return game_; }
    // The battle's scope, made on first use.
    RootScope& Battle() { return battle_ ? *battle_ : MakeBattle(); }
    bool       HasBattle() const { return bool(battle_); }
    // Drops the last battle's scope and starts a fresh one (a battle scene being built).
    RootScope& BeginBattle();
    void       EndBattle();

private:
    static GameRoot& ProcessRoot();
    RootScope&       MakeBattle();

    static GameRoot*           current_;  // defined with the root's code
    RootScope                  game_{"game"};
    std::unique_ptr<RootScope> battle_;
    GameRoot*                  previous_ = nullptr;
};

// Shorthands for the common lookups into the current root.
inline RootScope& GameScope() { return GameRoot::Current().Game(); }
inline RootScope& BattleScope() { return GameRoot::Current().Battle(); }

}  // namespace Tarvel

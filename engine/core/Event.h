#pragma once
// A list of listeners called synchronously in subscription order. Subscribing returns a token to unsubscribe
// with. Dispatch runs over a snapshot: listeners added during a dispatch wait for the next one, and a listener
// removed during a dispatch is not called by it.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

struct EventToken {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(EventToken, EventToken) = default;
};

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    EventToken Subscribe(Listener fn) {
        auto slot = std::make_shared<Slot>();
        slot->id = nextId_++;
        slot->fn = std::move(fn);
        slots_.push_back(slot);
        return EventToken{slot->id};
    }
    void Unsubscribe(EventToken& token) {
        for (auto it = slots_.begin(); it != slots_.end(); ++it)
            if ((*it)->id == token.id) {
                (*it)->alive = false;
                slots_.erase(it);
                break;
            }
        token = {};
    }
    void Invoke(Args... args) const {
        auto snapshot = slots_;
        for (auto& s : snapshot)
            if (s->alive && s->fn) s->fn(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }
    void Clear() {
        for (auto& s : slots_) s->alive = false;
        slots_.clear();
    }
    size_t Count() const { return slots_.size(); }

private:
    struct Slot {
        uint64_t id = 0;
        Listener fn;
        bool alive = true;
    };
    std::vector<std::shared_ptr<Slot>> slots_;
    uint64_t nextId_ = 1;
};

}  // namespace engine

#pragma once
// A list of listeners called synchronously in subscription order. Subscribing returns a token to unsubscribe
// with. Listeners added during a dispatch wait for the next one, and a listener removed during a dispatch is
// not called by it.
//
// Dispatch copies nothing. Listeners live in chunks that never move (each twice the size of the one before),
// so a listener may subscribe others while it runs; removals during a dispatch are swept when the outermost
// dispatch ends.
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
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

    Event() = default;
    Event(const Event& o) { *this = o; }
    Event& operator=(const Event& o) {
        if (this == &o) return *this;
        Clear();
        Sweep();
        for (size_t i = 0; i < o.size_; ++i)
            if (o.At(i).alive) Append(Slot{o.At(i).id, o.At(i).fn, true});
        nextId_ = o.nextId_;
        return *this;
    }
    Event(Event&& o) noexcept { *this = std::move(o); }
    Event& operator=(Event&& o) noexcept {
        if (this == &o) return *this;
        chunks_ = std::move(o.chunks_);
        size_ = o.size_;
        dead_ = o.dead_;
        nextId_ = o.nextId_;
        o.chunks_.clear();
        o.size_ = o.dead_ = 0;
        return *this;
    }

    EventToken Subscribe(Listener fn) {
        uint64_t id = nextId_++;
        Append(Slot{id, std::move(fn), true});
        return EventToken{id};
    }
    void Unsubscribe(EventToken& token) {
        for (size_t i = 0; i < size_; ++i)
            if (At(i).alive && At(i).id == token.id) {
                Kill(i);
                break;
            }
        token = {};
        if (depth_ == 0) Sweep();
    }
    void Invoke(Args... args) const {
        const size_t n = size_;  // listeners added from here on wait for the next dispatch
        ++depth_;
        struct Leave {
            const Event* e;
            ~Leave() {
                if (--e->depth_ == 0 && e->dead_) const_cast<Event*>(e)->Sweep();
            }
        } leave{this};
        for (size_t i = 0; i < n; ++i) {
            const Slot& s = At(i);
            if (s.alive && s.fn) s.fn(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }
    void Clear() {
        for (size_t i = 0; i < size_; ++i)
            if (At(i).alive) Kill(i);
        if (depth_ == 0) Sweep();
    }
    size_t Count() const { return size_ - dead_; }

private:
    struct Slot {
        uint64_t id = 0;
        Listener fn;
        bool alive = true;
    };
    static constexpr size_t kFirstChunk = 4;
    // Chunk c holds kFirstChunk << c slots, after the kFirstChunk * (2^c - 1) slots of the chunks before it.
    static size_t ChunkOf(size_t i) { return size_t(std::bit_width(i / kFirstChunk + 1)) - 1; }
    Slot& At(size_t i) const {
        size_t c = ChunkOf(i);
        return chunks_[c][i - kFirstChunk * ((size_t(1) << c) - 1)];
    }
    void Append(Slot s) {
        if (ChunkOf(size_) >= chunks_.size())
            chunks_.push_back(std::make_unique<Slot[]>(kFirstChunk << chunks_.size()));
        At(size_) = std::move(s);
        ++size_;
    }
    void Kill(size_t i) {
        At(i).alive = false;
        ++dead_;
    }
    // Drops removed listeners, keeping the order of the others (no dispatch is running).
    void Sweep() {
        size_t kept = 0;
        for (size_t i = 0; i < size_; ++i) {
            if (!At(i).alive) continue;
            if (kept != i) At(kept) = std::move(At(i));
            ++kept;
        }
        for (size_t i = kept; i < size_; ++i) At(i) = Slot{};
        size_ = kept;
        dead_ = 0;
    }

    std::vector<std::unique_ptr<Slot[]>> chunks_;
    size_t size_ = 0;
    mutable size_t dead_ = 0;
    mutable int depth_ = 0;
    uint64_t nextId_ = 1;
};

}  // namespace engine

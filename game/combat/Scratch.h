#pragma once
// Reusable work lists for the hot paths of a battle step: a list is taken for the length of one call and given
// back, so nested calls (a splash inside a hit inside a shot) each get their own and nothing is allocated once
// the lists have grown to the battle's size.
#include <memory>
#include <vector>

namespace Dravik {

template <class T>
class ScratchList {
public:
    // Inline: every scan of a step takes one. A new depth's list is made out of line.
    ScratchList() {
        Lists& s = Stack();
        if (s.depth == s.lists.size()) [[unlikely]] Grow(s);
        list_ = s.lists[s.depth++].get();
        list_->clear();
    }
    ~ScratchList() {
        list_->clear();
        --Stack().depth;
    }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;

    std::vector<T>& operator*() { return *list_; }
    std::vector<T>* operator->() { return list_; }
    std::vector<T>* get() { return list_; }

private:
    struct Lists {
        std::vector<std::unique_ptr<std::vector<T>>> lists;
        size_t depth = 0;
    };
    [[gnu::noinline]] static void Grow(Lists& s) { s.lists.push_back(std::make_unique<std::vector<T>>()); }
    static Lists& Stack() {
        static Lists* lists = new Lists();  // kept for the whole run
        return *lists;
    }
    std::vector<T>* list_;
};

}  // namespace Dravik

#pragma once
// A component of the same object as its holder, looked up once and kept for the frame passes that read it every
// frame: it reads as none once that component goes or the pooled object is put back, and is then looked up
// again, so it always answers as GetComponent would.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Dravik {

template <class T>
class Sibling {
public:
    T* Of(const engine::Component& holder) {
        if (T* t = found_.get()) return t;
        T* t = holder.GetComponent<T>();
        found_ = t;
        return t;
    }
    // The same, telling whether it was looked up again (the kept one had gone, or there was none).
    T* Of(const engine::Component& holder, bool& lookedUp) {
        T* t = found_.get();
        lookedUp = !t;
        return t ? t : Of(holder);
    }

private:
    engine::Ref<T> found_;
};

}  // namespace Dravik

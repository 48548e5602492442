#pragma once
// The answer a function gave for the argument it was last asked with, kept while that very argument (to the bit)
// is asked again: a battle step asks many formulas the same question frame after frame.
#include <cstring>

namespace Dravik {

template <class Arg, class Value>
class LastAnswer {
public:
    template <class Fn>
    Value Of(Arg arg, Fn&& fn) {
        if (!known_ || std::memcmp(&arg, &arg_, sizeof arg) != 0) {
            arg_ = arg;
            value_ = fn(arg);
            known_ = true;
        }
        return value_;
    }

private:
    Arg arg_{};
    Value value_{};
    bool known_ = false;
};

}  // namespace Dravik

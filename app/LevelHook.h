#pragma once
// How `--level N` opens the battle of campaign level N straight away. The battle registers its opener at
// start-up (in main, beside the scenes); without one the flag is refused.
#include <functional>
#include <string>

namespace Tarvel {

class LevelHook {
public:
    // Opens level `levelId` in place of the normal start; false with `error` set when it cannot.
    using Opener = std::function<bool(int levelId, std::string& error)>;

    static void Set(Opener opener) { opener_ = std::move(opener); }
    static bool Has() { return bool(opener_); }
    static bool Open(int levelId, std::string& error) {
        if (!opener_) {
            error = "this build has no battle to open a level in";
            return false;
        }
        return opener_(levelId, error);
    }

private:
    static inline Opener opener_;
};

}  // namespace Tarvel

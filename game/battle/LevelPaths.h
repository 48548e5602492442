#pragma once
// The path indexes of a map for its walking and flying creeps: positions in the map's list of every route.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace Tarvel {

struct LevelPaths {
    // The flying routes' positions in `paths`, in `flyingPaths` order (a route missing from `paths` is left
    // out), and the positions of every other route of `paths`, in its order. `R` is any comparable route handle.
    template <class R>
    static LevelPaths From(const std::vector<R>& paths, const std::vector<R>& flyingPaths) {
        LevelPaths out;
        for (const R& f : flyingPaths) {
            auto at = std::find(paths.begin(), paths.end(), f);
            if (at != paths.end()) out.flying.push_back(int32_t(at - paths.begin()));
        }
        for (size_t i = 0; i < paths.size(); ++i)
            if (std::find(flyingPaths.begin(), flyingPaths.end(), paths[i]) == flyingPaths.end())
                out.ground.push_back(int32_t(i));
        return out;
    }

    // A uniformly drawn index of the flying or the ground list; 0 without a draw when that list is empty.
    int32_t Draw(bool isFlying) const;

    std::vector<int32_t> ground;
    std::vector<int32_t> flying;
};

}  // namespace Tarvel

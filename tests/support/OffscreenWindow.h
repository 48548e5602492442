#pragma once
// Windows for tests on SDL's offscreen video driver with its software renderer (the system's GL drivers keep
// memory to the end, which the leak check counts), and the comparisons of frames of different sizes.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/SdlBackend.h"

namespace offscreen {

// A window of `ww` x `wh` that draws at its own size or stretches the logical screen; none where the driver is
// missing, with `error` set.
inline std::unique_ptr<engine::SdlBackend> Window(int ww, int wh, bool atWindowSize, std::string& error) {
    struct Env { const char* name; const char* value; };
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    for (auto e : {Env{"SDL_VIDEODRIVER", "offscreen"}, Env{"SDL_RENDER_DRIVER", "software"}, Env{"SDL_FRAMEBUFFER_ACCELERATION", "0"}}) {
        const char* was = std::getenv(e.name);
        saved.emplace_back(e.name, was ? std::optional<std::string>(was) : std::nullopt);
        setenv(e.name, e.value, 1);
    }
    auto backend = engine::SdlBackend::Open({.drawAtWindowSize = atWindowSize, .windowWidth = ww, .windowHeight = wh}, error);
    for (auto& [name, value] : saved) {
        if (value) setenv(name.c_str(), value->c_str(), 1);
        else unsetenv(name.c_str());
    }
    return backend;
}

inline const uint8_t* Px(const engine::Texture2D& t, int x, int y) { return &t.rgba[(size_t(y) * size_t(t.width) + size_t(x)) * 4]; }

// `big` brought to `w` x `h`: each pixel the mean of the big pixels whose centres fall in it.
inline engine::Texture2D Shrunk(const engine::Texture2D& big, int w, int h) {
    engine::Texture2D out;
    out.width = w;
    out.height = h;
    out.rgba.assign(size_t(w) * size_t(h) * 4, 0);
    std::vector<int> sums(size_t(w) * size_t(h) * 4, 0), counts(size_t(w) * size_t(h), 0);
    for (int y = 0; y < big.height; ++y) {
        const int ty = std::min(h - 1, int((float(y) + 0.5f) * float(h) / float(big.height)));
        for (int x = 0; x < big.width; ++x) {
            const int tx = std::min(w - 1, int((float(x) + 0.5f) * float(w) / float(big.width)));
            const size_t at = size_t(ty) * size_t(w) + size_t(tx);
            ++counts[at];
            for (int c = 0; c < 4; ++c) sums[at * 4 + size_t(c)] += Px(big, x, y)[c];
        }
    }
    for (size_t i = 0; i < counts.size(); ++i)
        for (size_t c = 0; c < 4; ++c)
            out.rgba[i * 4 + c] = counts[i] ? uint8_t((sums[i * 4 + c] + counts[i] / 2) / counts[i]) : 0;
    return out;
}

struct Likeness {
    double meanDifference = 0;  // per colour channel, 0..255
    double farShare = 0;        // the share of pixels with a channel more than 64 apart
};
inline Likeness Compare(const engine::Texture2D& a, const engine::Texture2D& b) {
    if (a.width != b.width || a.height != b.height || a.rgba.empty()) return {255, 1};
    long sum = 0, far = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        int most = 0;
        for (size_t c = 0; c < 3; ++c) {
            const int d = std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c]));
            sum += d, most = std::max(most, d);
        }
        far += most > 64;
    }
    const double pixels = double(a.rgba.size() / 4);
    return {double(sum) / (3 * pixels), double(far) / pixels};
}

}  // namespace offscreen

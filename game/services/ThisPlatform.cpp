#include "game/services/ThisPlatform.h"

#include <cmath>

#include "engine/render/Screen.h"

namespace Tarvel {

bool ThisPlatform::IsTablet() { return IsTablet(engine::Screen::width(), engine::Screen::height()); }

bool ThisPlatform::IsTablet(int width, int height) {
    if (height == 0) return false;
    float ratio = float(width) / float(height);
    // In thousandths, so the comparison is exact; lrint rounds half to even under the default mode.
    return std::lrint(double(ratio) * 1000.0) == 750;
}

bool ThisPlatform::IsIphoneX() { return IsIphoneX(engine::Screen::width(), engine::Screen::height()); }

bool ThisPlatform::IsIphoneX(int width, int height) {
    if (width == 0) return false;
    return float(height) / float(width) >= 2.1f;
}

}  // namespace Tarvel

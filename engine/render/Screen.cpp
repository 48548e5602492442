#include "engine/render/Screen.h"

namespace engine {

void Screen::SetResolution(int width, int height) {
    // A window is never smaller than one pixel: projections divide by these.
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
}

}  // namespace engine

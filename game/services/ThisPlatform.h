#pragma once
// The device's screen shape, so that screens can adapt their layout.
namespace Tarvel {

class ThisPlatform {
public:
    // A 3:4 portrait screen: width / height, rounded to 3 decimals (ties to even), is exactly 0.75.
    static bool IsTablet();
    static bool IsTablet(int width, int height);
    // A tall screen: height / width is 2.1 or more.
    static bool IsIphoneX();
    static bool IsIphoneX(int width, int height);
};

}  // namespace Tarvel

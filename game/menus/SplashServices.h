#pragma once
// What the splash asks of the device and of the tutorial runner: whether the game runs on a phone or tablet, how
// a store page opens, whether a tutorial must be played, and playing the next one.
#include <string>

namespace Tarvel {

struct SplashServices {
    static constexpr const char* SeamName = "SplashServices";
    virtual ~SplashServices() = default;
    virtual bool isMobilePlatform() = 0;
    virtual void openURL(const std::string& url) = 0;
    virtual bool mustPlayTutorial() = 0;
    virtual void playNextTutorial() = 0;
};

}  // namespace Tarvel

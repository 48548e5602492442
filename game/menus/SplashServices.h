#pragma once
// What the splash asks of the device: whether the game runs on a phone or tablet, and how a store page opens.
#include <string>

namespace Tarvel {

struct SplashServices {
    static constexpr const char* SeamName = "SplashServices";
    virtual ~SplashServices() = default;
    virtual bool isMobilePlatform() = 0;
    virtual void openURL(const std::string& url) = 0;
};

}  // namespace Tarvel

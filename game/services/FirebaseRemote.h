#pragma once
// The game's remotely tunable switches and numbers: built-in defaults, one fetch per run with a zero cache
// lifetime, activation of what was fetched, and typed getters. Until a fetch has succeeded every getter
// returns the default its caller passes, so the game plays the same offline.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/RemoteConfigClient.h"

namespace Tarvel {

class FirebaseRemote {
public:
    struct KeyRemote {
        static constexpr std::string_view LevelShowInter = "level_show_inter";
        static constexpr std::string_view ShowInter = "show_inter";
        static constexpr std::string_view ShowVideo = "show_video";
        static constexpr std::string_view VersionGame = "android_version";
        static constexpr std::string_view TimeShowInter = "time_show_inter";
        static constexpr std::string_view appid_android = "appid_android";
        static constexpr std::string_view appid_ios = "appid_ios";
        static constexpr std::string_view DragDropTower = "drag_drop_tower";
        static constexpr std::string_view RequireCardLv5 = "require_card_level5";
        static constexpr std::string_view BtnSpeed_Enable = "btn_speed_enable";
        static constexpr std::string_view SkipTutorialEnable = "skip_tutorial_enable";
    };
    struct ValueRemote {
        static constexpr int32_t LevelShowInter = 5;
        static constexpr int32_t ShowInter = 1;
        static constexpr int32_t ShowVideo = 1;
        static constexpr int32_t VersionGame = 0;
        static constexpr int32_t TimeShowInter = 90;
        static constexpr std::string_view appid_ios = "";
        static constexpr int32_t DragDropTower = 0;
        static constexpr int32_t RequireCardLv5 = 0;
        static constexpr int32_t BtnSpeed_Enable = 0;
        static constexpr int32_t SkipTutorialEnable = 1;
    };
    // The application's own store id is configured with the build, in this setting.
    static constexpr std::string_view StoreIdSetting = "app.store_id";
    static constexpr std::string_view DefaultStoreId = "com.tarvel.game";
    static std::string BuiltInAppId();

    // Fills the defaults. Without a client the local one (a file in the data folder) is made at the fetch.
    explicit FirebaseRemote(std::shared_ptr<engine::RemoteConfigClient> client = nullptr);

    // Hands over the defaults, fetches with a cache lifetime of zero and returns the task of the whole
    // operation (it ends once FetchComplete has run).
    engine::TaskHandle FetchDataAsync();
    void               FetchComplete(const engine::PlatformTask& fetchTask);

    int32_t     GetIntValue(std::string_view key, int64_t valueDefault) const;
    float       GetFloatValue(std::string_view key, double valueDefault) const;
    std::string GetStringValue(std::string_view key, std::string_view valueDefault) const;
    bool        GetBooleanValue(std::string_view key, bool valueDefault) const;

    int32_t     GetVersion() const;
    float       GetTimeShowInter() const;
    bool        isShowVideoAds() const;
    bool        isShowInterAds() const;
    // The store id; a remote value that is not a package name (letters, digits, '_' and '.') is refused.
    std::string GetAppID() const;
    bool        isDragDropTower() const;
    bool        isBtnSpeed_Enable() const;
    bool        isRequireCardLv5() const;
    bool        isSkipTutorialEnable() const;

    engine::RemoteConfigClient& Client();
    void Poll();  // moves the client's tasks on; the owner calls it once a frame

    std::atomic<bool>                            IsInit = false;
    std::map<std::string, engine::RemoteDefault> defaults;

private:
    std::shared_ptr<engine::RemoteConfigClient> client_;
};

}  // namespace Tarvel

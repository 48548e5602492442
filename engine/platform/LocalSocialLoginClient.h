#pragma once
// A social login kept on this machine: one local profile in "social_profile.json" in the data folder
// ({"id":"...","name":"...","loggedIn":true}, written atomically). The first login makes the id, 15 random
// digits, and takes the name from the setting "social.name" (default "Player"). The picture is a
// generated pattern derived from the id, so it is the same at every query. A login's outcome is success
// unless a test scripts another; the visibility handler hears the login screen hide and show the game.
#include <functional>
#include <optional>

#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/SocialLoginClient.h"
#include "engine/store/Png.h"

namespace engine {

class LocalSocialLoginClient : public SocialLoginClient {
public:
    static constexpr std::string_view FileName = "social_profile.json";
    static constexpr std::string_view NameSetting = "social.name";

    LocalSocialLoginClient();  // reads the stored profile

    void Init(std::function<void()> onInitComplete, std::function<void(bool shown)> onVisibility) override;
    bool IsInitialized() const override { return initialized_; }
    void ActivateApp() override;
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const LoginResult&)> done) override;
    bool IsLoggedIn() const override { return loggedIn_; }
    void LogOut() override;
    void GraphGet(std::string_view query, std::function<void(const ProfileResult&)> done) override;
    void Poll() override { queue_.Pump(); }

    // The outcome of the next login only; later logins succeed again.
    void ScriptNextLogin(LoginResult result) { scripted_ = std::move(result); }
    const std::string& UserId() const { return id_; }

    // A side x side picture of coloured stripes and tiles, the same for the same id.
    static Texture2D MakeAvatar(std::string_view id, int side);
    // The address an answer gives for that picture.
    static std::string PictureAddress(std::string_view id, int side);

private:
    void Load();
    bool Save() const;

    MainThreadQueue                 queue_;
    std::function<void(bool)>       onVisibility_;
    std::optional<LoginResult>      scripted_;
    bool                            initialized_ = false;
    bool                            loggedIn_ = false;
    std::string                     id_;
    std::string                     name_;
    bool                            keepFile_ = false;  // a damaged profile that could not be moved aside
};

}  // namespace engine

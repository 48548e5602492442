#pragma once
// The social login: initialises the client, logs the player in, fetches their id, name and picture once and
// keeps them in two files of the data folder, so later runs need no query. The id names the player's folder
// of the cloud backup.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/SocialLoginClient.h"
#include "game/data/Singleton.h"
#include "game/services/FacebookUserData.h"

namespace Tarvel {

class FacebookManager : public Singleton<FacebookManager> {
public:
    static constexpr std::string_view FacebookUserDataPath = "FacebookUserDataPath";
    static constexpr std::string_view FacebookUserAvatarPath = "FacebookUserAvatarPath";
    static constexpr std::string_view ProfileQuery = "me?fields=id,name,picture.height(256)";
    // Only the profile is read; nothing in the game uses more.
    static constexpr std::string_view ReadPermission = "public_profile";
    static constexpr int AvatarSide = 180;
    // The side the profile query asks the picture at: a downloaded picture larger than that, or than the size
    // its answer declares, is refused before it is decoded, and so is a stored one larger than that.
    static constexpr int AvatarPictureSide = 256;

    // Without a client the local one (a profile file in the data folder) is made when the component wakes.
    explicit FacebookManager(std::shared_ptr<engine::SocialLoginClient> client = nullptr);

    void Awake() override;   // initialises the client, or reports activation when it already is
    void Update() override;  // the client's answers arrive here

    void Login(std::function<void(bool)> OnLoginComplete);
    void Logout();
    void Clear();
    void GetUserData();
    bool Save();
    void GetAvatarTexture();
    bool IsLoggedIn() const;
    bool IsInitialized() const { return client_ && client_->IsInitialized(); }
    // The picture: none while no login is active; else the loaded one, else the file's; else a download
    // starts and none is returned for now.
    const engine::Texture2D* avatarTexture();

    std::optional<FacebookUserData> facebookUserData;

private:
    void OnInitComplete();
    void OnVisibility(bool shown);
    void ReadUserData();
    void StorePicture(const std::vector<uint8_t>& png, std::string_view fields);
    engine::SocialLoginClient& Client();

    std::shared_ptr<engine::SocialLoginClient> client_;
    float                                      scaleBeforeHidden_ = 1.0f;
    bool                                       hidden_ = false;
    bool                                       downloading_ = false;
};

}  // namespace Tarvel

#include "game/services/FacebookManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/platform/LocalSocialLoginClient.h"
#include "engine/store/FileIO.h"
#include "engine/time/Time.h"
#include "game/progress/DataPersistent.h"

namespace Tarvel {
namespace {

// "picture" -> "data" -> "url" of a profile answer; empty when the answer has no such text.
std::string PictureAddress(std::string_view fields) {
    auto doc = nlohmann::json::parse(fields, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return {};
    auto picture = doc.find("picture");
    if (picture == doc.end() || !picture->is_object()) return {};
    auto data = picture->find("data");
    if (data == picture->end() || !data->is_object()) return {};
    auto url = data->find("url");
    return url != data->end() && url->is_string() ? url->get<std::string>() : std::string();
}

// The largest picture to decode: the side the query asks for, narrowed by the "width" and "height" the answer
// declares under "picture" -> "data" when they are sane numbers.
std::pair<int, int> PictureCap(std::string_view fields) {
    std::pair<int, int> cap{FacebookManager::AvatarPictureSide, FacebookManager::AvatarPictureSide};
    auto doc = nlohmann::json::parse(fields, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return cap;
    auto picture = doc.find("picture");
    if (picture == doc.end() || !picture->is_object()) return cap;
    auto data = picture->find("data");
    if (data == picture->end() || !data->is_object()) return cap;
    auto narrow = [&](const char* key, int& side) {
        auto it = data->find(key);
        if (it != data->end() && it->is_number_integer() && *it >= 1 && *it < side) side = it->get<int>();
    };
    narrow("width", cap.first);
    narrow("height", cap.second);
    return cap;
}

}  // namespace

FacebookManager::FacebookManager(std::shared_ptr<engine::SocialLoginClient> client) : client_(std::move(client)) {}

engine::SocialLoginClient& FacebookManager::Client() {
    if (!client_) client_ = std::make_shared<engine::LocalSocialLoginClient>();
    return *client_;
}

void FacebookManager::Awake() {
    Singleton<FacebookManager>::Awake();
    auto& c = Client();
    if (c.IsInitialized()) {
        c.ActivateApp();
        ReadUserData();
        engine::Log::Info("Facebook Init OK");
        return;
    }
    engine::Ref<FacebookManager> self(this);
    c.Init([self] { if (self) self->OnInitComplete(); },
           [self](bool shown) { if (self) self->OnVisibility(shown); });
}

void FacebookManager::Update() {
    if (client_) client_->Poll();
}

void FacebookManager::OnInitComplete() {
    if (!Client().IsInitialized()) {
        engine::Log::Info("Failed to Initialize the Facebook SDK");
        return;
    }
    Client().ActivateApp();
    ReadUserData();
    engine::Log::Info("Init Facebook OK");
}

// The login screen pauses the game while it covers it; the scale that ran before (a paused battle, fast
// forward) comes back afterwards.
void FacebookManager::OnVisibility(bool shown) {
    if (!shown) {
        if (!hidden_) scaleBeforeHidden_ = engine::Time::timeScale();
        hidden_ = true;
        engine::Time::SetTimeScale(0.0f);
    } else if (hidden_) {
        hidden_ = false;
        engine::Time::SetTimeScale(scaleBeforeHidden_);
    }
}

bool FacebookManager::IsLoggedIn() const { return client_ && client_->IsLoggedIn(); }

void FacebookManager::ReadUserData() {
    if (!IsLoggedIn()) return;
    facebookUserData = DataPersistent::ReadDataExist<FacebookUserData>(FacebookUserDataPath);
    if (!facebookUserData) GetUserData();
}

void FacebookManager::Login(std::function<void(bool)> OnLoginComplete) {
    if (IsLoggedIn()) {
        if (OnLoginComplete) OnLoginComplete(true);
        return;
    }
    engine::Ref<FacebookManager> self(this);
    Client().LogInWithReadPermissions({std::string(ReadPermission)},
                                      [self, OnLoginComplete](const engine::LoginResult&) {
                                          if (!self) return;
                                          if (self->IsLoggedIn()) {
                                              if (OnLoginComplete) OnLoginComplete(true);
                                              self->GetUserData();
                                              engine::Log::Info("Facebook Login OK");
                                          } else {
                                              if (OnLoginComplete) OnLoginComplete(false);
                                              engine::Log::Info("Facebook Login Fail");
                                          }
                                      });
}

void FacebookManager::Logout() {
    Client().LogOut();
    Clear();
}

void FacebookManager::Clear() {
    DataPersistent::ClearData(FacebookUserDataPath);
    DataPersistent::ClearData(FacebookUserAvatarPath);
    if (facebookUserData) facebookUserData->_avatarTexture.reset();
}

void FacebookManager::GetUserData() {
    facebookUserData = FacebookUserData{};
    engine::Ref<FacebookManager> self(this);
    Client().GraphGet(ProfileQuery, [self](const engine::ProfileResult& answer) {
        if (!self) return;
        if (answer.error) {
            engine::Log::Info("Get data user fail");
            return;
        }
        engine::Log::Info("Get data user OK");
        auto& data = self->facebookUserData;
        if (!data) data.emplace();
        data->id = answer.id;
        data->name = answer.name;
        data->avatarUrl = PictureAddress(answer.fields);
        self->Save();
        self->StorePicture(answer.picture, answer.fields);
    });
}

bool FacebookManager::Save() {
    if (!facebookUserData) return true;
    return DataPersistent::SaveData(FacebookUserDataPath, *facebookUserData);
}

void FacebookManager::StorePicture(const std::vector<uint8_t>& png, std::string_view fields) {
    if (png.empty() || !facebookUserData) return;
    auto [maxWidth, maxHeight] = PictureCap(fields);
    auto image = engine::DecodePng(png, maxWidth, maxHeight);
    if (!image) {
        engine::Log::Info("Avatar download: the picture could not be decoded");
        return;
    }
    DataPersistent::SaveTexture2D(FacebookUserAvatarPath, *image);
    facebookUserData->_avatarTexture = std::move(*image);
}

void FacebookManager::GetAvatarTexture() {
    if (downloading_ || !IsLoggedIn()) return;
    downloading_ = true;
    engine::Ref<FacebookManager> self(this);
    Client().GraphGet(ProfileQuery, [self](const engine::ProfileResult& answer) {
        if (!self) return;
        self->downloading_ = false;
        if (answer.error) {
            engine::Log::Info("Avatar download: " + answer.errorText);
            return;
        }
        self->StorePicture(answer.picture, answer.fields);
    });
}

const engine::Texture2D* FacebookManager::avatarTexture() {
    if (!IsLoggedIn() || !facebookUserData) return nullptr;
    auto& data = *facebookUserData;
    if (data._avatarTexture) return &*data._avatarTexture;
    if (engine::FileExists(DataPersistent::FullPath(FacebookUserAvatarPath, true))) {
        // The stored picture is held to the same side as a download: a larger file there is refused unread.
        data._avatarTexture =
            DataPersistent::ReadTexture2D(FacebookUserAvatarPath, AvatarSide, AvatarSide, true, AvatarPictureSide);
        if (data._avatarTexture) return &*data._avatarTexture;
    }
    GetAvatarTexture();
    return nullptr;
}

}  // namespace Tarvel

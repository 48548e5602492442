/*
 * Tests the Facebook login from start-up to logout with a client that records requests and returns
 * prepared answers. A login leads to a profile query, whose answer is stored as a record file and,
 * if there is an acceptable picture, a picture file. Later starts and avatarTexture work from
 * those files, so the tests check the disk as well as the manager. Anything prepared on the client
 * must be set before the frames that deliver it. Logout clears both files, which lets one manager
 * run through several cases.
 */
#include "game/services/FacebookManager.h"

#include <gtest/gtest.h>

#include "engine/platform/LocalSocialLoginClient.h"
#include "engine/platform/RecordingSocialLoginClient.h"
#include "game/progress/DataPersistent.h"
#include "tests/game/services/ServicesFixture.h"

namespace Tarvel {
namespace {

class FacebookManagerTest : public ServicesFixture {
protected:
    FacebookManager* Make() {
        FacebookManager* m = Add<FacebookManager>(client);
        Frames(1);  // the client finishes its initialisation
        return m;
    }
    // Looks for the file itself, so the answer does not depend on what the manager holds in
    // memory.
    bool Exists(std::string_view key) { return engine::FileExists(DataPersistent::FullPath(key, true)); }
    std::vector<uint8_t> Picture() { return engine::EncodePng(engine::LocalSocialLoginClient::MakeAvatar("42", 8)); }

    std::shared_ptr<engine::RecordingSocialLoginClient> client = std::make_shared<engine::RecordingSocialLoginClient>();
};

// The login screen covers the game; when it goes, the game runs at the scale it ran at before.
TEST_F(FacebookManagerTest, TheVisibilityHandlerRestoresTheScaleThatRanBefore) {
    Make();
    // Calling an empty std::function would throw, so the test stops here if no handler was
    // registered.
    ASSERT_TRUE(client->onVisibility);
    // A scale of 0 is a valid one to restore: a game that was already paused must stay paused when
    // the login screen goes. The value 0.001 checks that a very slow game is not taken for a
    // paused one.
    for (float before : {1.0f, 2.0f, 0.0f, 0.001f}) {
        engine::Time::SetTimeScale(before);
        client->onVisibility(false);
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        client->onVisibility(false);  // hidden twice: the first scale is still the one to restore
        client->onVisibility(true);
        EXPECT_EQ(engine::Time::timeScale(), before);
        client->onVisibility(true);  // shown again without a hide changes nothing
        EXPECT_EQ(engine::Time::timeScale(), before);
    }
}

TEST_F(FacebookManagerTest, LoginAsksOnlyForThePublicProfileAndSavesTheAnswer) {
    FacebookManager* m = Make();
    EXPECT_TRUE(log_.Has(engine::LogLevel::Info, "Init Facebook OK"));
    client->profile = {false, "", "42", "Ada", Picture()};
    std::vector<bool> results;
    m->Login([&](bool ok) { results.push_back(ok); });
    // Two frames cover both answers, first the login and then the profile query that follows it.
    Frames(2);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(client->logins, (std::vector<std::vector<std::string>>{{"public_profile"}}));
    EXPECT_EQ(client->queries, std::vector<std::string>{"me?fields=id,name,picture.height(256)"});
    auto stored = DataPersistent::ReadDataExist<FacebookUserData>(FacebookManager::FacebookUserDataPath);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->id, "42");
    EXPECT_EQ(stored->name, "Ada");
    EXPECT_TRUE(Exists(FacebookManager::FacebookUserAvatarPath));
    ASSERT_NE(m->avatarTexture(), nullptr);
    EXPECT_EQ(m->avatarTexture()->width, 8);

    m->Login([&](bool ok) { results.push_back(ok); });
    // No frame runs between the second login and this check, so the callback must have come inside
    // the call. The counts below show that nothing was sent again.
    EXPECT_EQ(results, (std::vector<bool>{true, true})) << "already logged in: true at once";
    EXPECT_EQ(client->logins.size(), 1u);
    EXPECT_EQ(client->queries.size(), 1u);
}

TEST_F(FacebookManagerTest, AFailedLoginOrQueryLeavesNoRecord) {
    FacebookManager* m = Make();
    client->loginResult = {engine::LoginOutcome::Cancelled, ""};
    std::vector<bool> results;
    m->Login([&](bool ok) { results.push_back(ok); });
    Frames(1);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(log_.Has(engine::LogLevel::Info, "Facebook Login Fail"));

    // The default result is a successful login, so this second attempt gets as far as the query
    // and fails there. A record is written only after a good answer, hence no file in either case.
    client->loginResult = {};
    client->profile.error = true;
    m->Login(nullptr);
    Frames(2);
    EXPECT_TRUE(log_.Has(engine::LogLevel::Info, "Get data user fail"));
    EXPECT_FALSE(Exists(FacebookManager::FacebookUserDataPath));
}

TEST_F(FacebookManagerTest, AnAnswerWithoutAPictureSavesTheRecordWithAnEmptyAddress) {
    FacebookManager* m = Make();
    client->profile = {false, "42", "42", "Ada", {}};
    m->Login(nullptr);
    Frames(2);
    auto stored = DataPersistent::ReadDataExist<FacebookUserData>(FacebookManager::FacebookUserDataPath);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->avatarUrl, "");
    // A missing picture does not spoil the login: id and name are kept, and just the picture file
    // is absent.
    EXPECT_FALSE(Exists(FacebookManager::FacebookUserAvatarPath));
}

TEST_F(FacebookManagerTest, TheAvatarAddressIsThePicturesDataUrlWhenItIsText) {
    struct Case { const char* fields; const char* url; };
    // The address counts only as text at picture, data, url. A number there, a string in place of
    // an inner object, a missing picture or text that is not JSON gives an empty address. The rest
    // of the record is saved all the same, since id and name come from the profile's own members.
    const std::vector<Case> cases{
        {R"({"id":"42","picture":{"data":{"url":"https://pics.example/42.png","height":256}}})",
         "https://pics.example/42.png"},
        {R"({"id":"42","picture":{"data":{"url":7}}})", ""},
        {R"({"id":"42","picture":{"data":"https://pics.example/42.png"}})", ""},
        {R"({"id":"42","picture":"https://pics.example/42.png"})", ""},
        {R"({"id":"42"})", ""},
        {"not json", ""},
        {"", ""},
    };
    FacebookManager* m = Make();
    for (const auto& c : cases) {
        client->profile = {false, "", "42", "Ada", Picture(), c.fields};
        m->Login(nullptr);
        Frames(2);
        auto stored = DataPersistent::ReadDataExist<FacebookUserData>(FacebookManager::FacebookUserDataPath);
        ASSERT_TRUE(stored) << c.fields;
        EXPECT_EQ(stored->avatarUrl, c.url) << c.fields;
        EXPECT_EQ(stored->name, "Ada") << c.fields;
        // Without the logout the next Login would answer at once as already logged in, and the new
        // answer would never be queried.
        m->Logout();
    }
}

// A downloaded picture is decoded only up to the side the query asks for, narrowed by the size its answer
// declares; a larger one is refused (nothing stored), whatever it claims.
TEST_F(FacebookManagerTest, ADownloadedPictureLargerThanAskedOrDeclaredIsRefused) {
    struct Case {
        const char* name;
        int side;
        const char* fields;
        bool stored;
    };
    // The limit holds for each side separately and is the smaller of the side asked for and the
    // declared one. A picture of side 51 declared as 50 by 60 fails on its width, and declared as
    // 60 by 50 on its height. A declared 8192 does not raise the limit, and values that are not
    // usable sizes leave it as it was.
    const Case cases[] = {
        {"the side asked for, nothing declared", FacebookManager::AvatarPictureSide, "", true},
        {"one more than asked for", FacebookManager::AvatarPictureSide + 1, "", false},
        {"as declared", 50, R"({"picture":{"data":{"width":50,"height":50}}})", true},
        {"wider than declared", 51, R"({"picture":{"data":{"width":50,"height":60}}})", false},
        {"taller than declared", 51, R"({"picture":{"data":{"width":60,"height":50}}})", false},
        {"a declared size above the one asked for is no licence", FacebookManager::AvatarPictureSide + 1,
         R"({"picture":{"data":{"width":8192,"height":8192}}})", false},
        {"a nonsense declared size is ignored", 50, R"({"picture":{"data":{"width":-1,"height":"tall"}}})", true},
    };
    FacebookManager* m = Make();
    for (const Case& c : cases) {
        client->profile = {false, "", "42", "Ada",
                           engine::EncodePng(engine::LocalSocialLoginClient::MakeAvatar("42", c.side)), c.fields};
        m->Login(nullptr);
        Frames(2);
        // Refusal shows as a missing file. The logout at the end of the loop removes an accepted
        // picture, so a file found here belongs to the current case.
        EXPECT_EQ(Exists(FacebookManager::FacebookUserAvatarPath), c.stored) << c.name;
        if (c.stored) {
            const engine::Texture2D* avatar = m->avatarTexture();
            ASSERT_NE(avatar, nullptr) << c.name;
            EXPECT_EQ(avatar->width, c.side) << c.name;
        }
        m->Logout();
    }
}

// A stored picture is held to the same side: a larger file in its place is refused from its header.
TEST_F(FacebookManagerTest, AStoredPictureLargerThanTheSideAskedForIsRefused) {
    FacebookManager* m = Make();
    client->profile = {false, "", "42", "Ada", Picture()};
    m->Login(nullptr);
    Frames(2);
    for (int side : {FacebookManager::AvatarPictureSide, FacebookManager::AvatarPictureSide + 1}) {
        const bool fits = side <= FacebookManager::AvatarPictureSide;
        // Writing the file directly bypasses the check made on download, so what is tested here is
        // the check on reading.
        ASSERT_TRUE(DataPersistent::SaveTexture2D(FacebookManager::FacebookUserAvatarPath,
                                                  engine::LocalSocialLoginClient::MakeAvatar("42", side)));
        // The texture from the login is still held in memory. Dropping it makes avatarTexture read
        // the file that was just replaced.
        m->facebookUserData->_avatarTexture.reset();
        const engine::Texture2D* avatar = m->avatarTexture();
        EXPECT_EQ(avatar != nullptr, fits) << side;
        if (avatar) {
            EXPECT_EQ(avatar->width, side);
        }
    }
}

TEST_F(FacebookManagerTest, AStartWithALoginAndARecordSendsNoQuery) {
    FacebookUserData record;
    record.id = "42";
    record.name = "Ada";
    // The record and the logged-in state must both be in place before Make, because the manager
    // decides during its start whether it needs to query.
    DataPersistent::SaveData(FacebookManager::FacebookUserDataPath, record);
    client->loggedIn = true;
    FacebookManager* m = Make();
    EXPECT_TRUE(client->queries.empty());
    ASSERT_TRUE(m->facebookUserData);
    EXPECT_EQ(m->facebookUserData->id, "42");
}

TEST_F(FacebookManagerTest, LogoutRemovesTheRecordAndThePicture) {
    FacebookManager* m = Make();
    client->profile = {false, "", "42", "Ada", Picture()};
    m->Login(nullptr);
    Frames(2);
    // The picture must exist first, or its absence after the logout would prove nothing.
    ASSERT_TRUE(Exists(FacebookManager::FacebookUserAvatarPath));
    m->Logout();
    EXPECT_FALSE(Exists(FacebookManager::FacebookUserDataPath));
    EXPECT_FALSE(Exists(FacebookManager::FacebookUserAvatarPath));
    // The texture held in memory has to go as well, not just the file.
    EXPECT_EQ(m->avatarTexture(), nullptr);
}

}  // namespace
}  // namespace Tarvel

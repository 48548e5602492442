/*
 * Checks the local social login client, which keeps its profile in social_profile.json. Init and
 * login answer from Poll, and the two helpers poll once after each request and hand back the
 * answer. Building another client stands for a restart, since it loads the saved profile. The last
 * tests put something unusable where the profile belongs and check that the client starts logged
 * out and can log in and save again without destroying what was there.
 */
#include "engine/platform/LocalSocialLoginClient.h"

#include <functional>

#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/engine/platform/PlatformFixture.h"

namespace engine {
namespace {

class LocalSocialLoginClientTest : public PlatformFixture {
protected:
    LoginResult LogIn(LocalSocialLoginClient& client) {
        // Preset to an error so that a callback that did not run cannot pass for a success. The
        // callback writes to this local variable, so it has to run within the one Poll below.
        LoginResult answer{LoginOutcome::Error, "no answer"};
        client.LogInWithReadPermissions({"public_profile"}, [&](const LoginResult& r) { answer = r; });
        client.Poll();
        return answer;
    }
    ProfileResult Query(LocalSocialLoginClient& client, std::string_view query) {
        ProfileResult answer;
        answer.errorText = "no answer";
        client.GraphGet(query, [&](const ProfileResult& r) { answer = r; });
        client.Poll();
        return answer;
    }
};

TEST_F(LocalSocialLoginClientTest, InitCompletesOnPollAndLoginHidesThenShowsTheGame) {
    LocalSocialLoginClient client;
    std::vector<std::string> seen;
    client.Init([&] { seen.push_back("init"); }, [&](bool shown) { seen.push_back(shown ? "shown" : "hidden"); });
    EXPECT_FALSE(client.IsInitialized());
    client.Poll();
    EXPECT_TRUE(client.IsInitialized());
    client.LogInWithReadPermissions({"public_profile"}, [&](const LoginResult&) { seen.push_back("answer"); });
    // The game is hidden during the call itself. Poll then shows it again before it gives the
    // answer, so the answer's handler runs with the game visible.
    EXPECT_EQ(seen.back(), "hidden");
    client.Poll();
    EXPECT_EQ(seen, (std::vector<std::string>{"init", "hidden", "shown", "answer"}));
}

TEST_F(LocalSocialLoginClientTest, ScriptedOutcomesDecideTheLoginOnce) {
    struct Case { LoginOutcome outcome; bool loggedIn; };
    for (auto [outcome, loggedIn] : std::vector<Case>{{LoginOutcome::Cancelled, false},
                                                       {LoginOutcome::Error, false},
                                                       {LoginOutcome::Success, true}}) {
        LocalSocialLoginClient client;
        client.ScriptNextLogin({outcome, outcome == LoginOutcome::Error ? "scripted" : ""});
        EXPECT_EQ(LogIn(client).outcome, outcome);
        EXPECT_EQ(client.IsLoggedIn(), loggedIn);
        // The script held for one login only.
        EXPECT_EQ(LogIn(client).outcome, LoginOutcome::Success);
        EXPECT_TRUE(client.IsLoggedIn());
        // The login is saved in the data folder, so without this the next round's client would
        // start logged in and a failed login could not leave it logged out.
        client.LogOut();
    }
}

TEST_F(LocalSocialLoginClientTest, TheProfileSurvivesARestartAndLogoutToo) {
    Settings::SetString(LocalSocialLoginClient::NameSetting, "Mira");
    std::string id;
    {
        LocalSocialLoginClient client;
        EXPECT_FALSE(client.IsLoggedIn());
        ASSERT_EQ(LogIn(client).outcome, LoginOutcome::Success);
        id = client.UserId();
        EXPECT_EQ(id.size(), 15u);
        EXPECT_EQ(id.find_first_not_of("0123456789"), std::string::npos);
    }
    LocalSocialLoginClient restarted;
    EXPECT_TRUE(restarted.IsLoggedIn());
    EXPECT_EQ(restarted.UserId(), id);
    // Logging out is saved as well, so the next client starts logged out, yet its login gives the
    // same id.
    restarted.LogOut();
    LocalSocialLoginClient again;
    EXPECT_FALSE(again.IsLoggedIn());
    // Logging in again keeps the same account.
    LogIn(again);
    EXPECT_EQ(again.UserId(), id);
}

TEST_F(LocalSocialLoginClientTest, ProfileQueryAnswersIdNameAndASteadyPicture) {
    Settings::SetString(LocalSocialLoginClient::NameSetting, "Mira");
    LocalSocialLoginClient client;
    ProfileResult before = Query(client, "me?fields=id,name,picture.height(256)");
    EXPECT_TRUE(before.error);  // not logged in

    LogIn(client);
    ProfileResult r = Query(client, "me?fields=id,name,picture.height(256)");
    ASSERT_FALSE(r.error) << r.errorText;
    EXPECT_EQ(r.id, client.UserId());
    EXPECT_EQ(r.name, "Mira");
    auto image = DecodePng(r.picture);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 256);
    EXPECT_EQ(image->height, 256);
    // Asked twice, the same user gets the same bytes, while different ids further down get
    // different avatars.
    EXPECT_EQ(Query(client, "me?fields=id,name,picture.height(256)").picture, r.picture);
    // The answer's own fields name the picture by its address.
    auto fields = nlohmann::json::parse(r.fields);
    EXPECT_EQ(fields["id"], client.UserId());
    EXPECT_EQ(fields["picture"]["data"]["url"], LocalSocialLoginClient::PictureAddress(client.UserId(), 256));
    // The answer holds only what was asked for: without picture in the query there is no such key.
    EXPECT_FALSE(nlohmann::json::parse(Query(client, "me?fields=id,name").fields).contains("picture"));
    EXPECT_NE(LocalSocialLoginClient::MakeAvatar("1", 32).rgba, LocalSocialLoginClient::MakeAvatar("2", 32).rgba);

    // In turn: not a query on me, a field that is not offered, a picture size out of range, and an
    // empty field between two commas.
    for (const char* bad : {"friends", "me?fields=email", "me?fields=picture.height(99999)", "me?fields=id,,name"})
        EXPECT_TRUE(Query(client, bad).error) << bad;
}

TEST_F(LocalSocialLoginClientTest, ADamagedProfileIsMovedAsideAndStartsLoggedOut) {
    // A text that is cut off, an id that is a relative path, and an id that is a number instead of
    // text: JSON that parses is not enough, the id must have the right form too.
    for (const char* text : {"{", R"({"id":"../../x","name":"n","loggedIn":true})", R"({"id":5})"}) {
        WriteFileAtomic(Data("social_profile.json"), std::string_view(text));
        log_.Clear();
        LocalSocialLoginClient client;
        EXPECT_FALSE(client.IsLoggedIn()) << text;
        EXPECT_TRUE(log_.Contains("social_profile.json is damaged")) << text;
        EXPECT_FALSE(FileExists(Data("social_profile.json")));
    }
}

TEST_F(LocalSocialLoginClientTest, BytesAfterTheProfileOrAFolderInItsPlaceAreMovedAside) {
    using namespace std::string_literals;
    // The first profile is complete and valid up to a zero byte and an x, so a reader that stopped
    // at the zero would accept it. The s suffix makes a std::string, to which the zero byte can be
    // appended and kept.
    std::vector<std::function<void()>> makes = {
        [&] { WriteFileAtomic(Data("social_profile.json"), R"({"id":"42","name":"n","loggedIn":true})"s + '\0' + "x"); },
        [&] { std::filesystem::create_directories(Data("social_profile.json") / "inside"); },
    };
    for (auto& make : makes) {
        // The first round ends with a saved login, and create_directories cannot make a folder
        // below a regular file, so the data folder is emptied before each round.
        for (auto& e : std::filesystem::directory_iterator(DataFolder::Root())) std::filesystem::remove_all(e.path());
        make();
        log_.Clear();
        LocalSocialLoginClient client;
        EXPECT_FALSE(client.IsLoggedIn());
        EXPECT_TRUE(log_.Contains("social_profile.json is damaged"));
        EXPECT_FALSE(std::filesystem::exists(Data("social_profile.json")));
        EXPECT_EQ(LogIn(client).outcome, LoginOutcome::Success);
        EXPECT_TRUE(LocalSocialLoginClient().IsLoggedIn()) << "the new login is saved";
    }
}

TEST_F(LocalSocialLoginClientTest, AProfileThatCannotBeReadIsKeptBesideNotOverwritten) {
    // Larger than any read takes: a sparse file costs no disk.
    std::filesystem::path path = Data("social_profile.json");
    {
        std::ofstream out(path, std::ios::binary);
    }
    std::filesystem::resize_file(path, MaxReadBytes + 1);
    LocalSocialLoginClient client;
    EXPECT_FALSE(client.IsLoggedIn());
    // This login saves a new profile under the same name, the moment at which the old file could
    // be lost.
    EXPECT_EQ(LogIn(client).outcome, LoginOutcome::Success);
    int kept = 0;
    // rfind from position 0 matches only at the start of the name, so it tests the prefix. The
    // size comparison adds 1 only for a copy that still has all MaxReadBytes + 1 bytes.
    for (auto& e : std::filesystem::directory_iterator(DataFolder::Root()))
        if (e.path().filename().string().rfind("social_profile.json.damaged-", 0) == 0)
            kept += std::filesystem::file_size(e.path()) == MaxReadBytes + 1;
    EXPECT_EQ(kept, 1) << "the unreadable profile was replaced instead of kept beside";
}

}  // namespace
}  // namespace engine

/*
 * Plays the part of a social login service with one profile held in memory and in a file. Init(),
 * LogInWithReadPermissions() and GraphGet() post their answers to queue_, and Poll() runs them, so
 * a caller never gets its completion callback inside its own call. Load() fills id_, name_ and
 * loggedIn_ at construction; a successful login and LogOut() write them back through Save().
 * GraphGet() builds its answer, with a picture drawn from the id, out of the same three fields.
 */
#include "engine/platform/LocalSocialLoginClient.h"

#include <charconv>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/TextHash.h"
#include "engine/store/DataFolder.h"
#include "engine/store/FileIO.h"
#include "engine/store/JsonText.h"
#include "engine/store/Settings.h"

namespace engine {
namespace {

bool ValidId(std::string_view id) {
    // An id has 1 to 64 ASCII letters or digits. Load() and the login both rely on this test to
    // tell a usable id from a missing or damaged one.
    if (id.empty() || id.size() > 64) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

std::string NewId() {
    std::random_device device;
    std::mt19937_64 gen((uint64_t(device()) << 32) ^ device());
    std::uniform_int_distribution<int> digit(0, 9);
    // The first character is never '0': a draw of 0 to 8 gives '1' to '9', and 9 % 9 = 0 gives '1'
    // again.
    std::string id(1, char('1' + digit(gen) % 9));
    while (id.size() < 15) id += char('0' + digit(gen));
    return id;
}

struct Query {
    bool ok = false;
    bool id = false, name = false;
    int  pictureSide = 0;  // 0: no picture asked for
};

// "me?fields=id,name,picture.height(256)": the fields of the player's own profile.
Query ParseQuery(std::string_view q) {
    // ok stays false on each early return, so flags set before an unknown field count for nothing.
    // An empty field between two commas is refused, while "id," passes because the loop ends once
    // no text is left.
    Query out;
    constexpr std::string_view prefix = "me?fields=";
    if (q.substr(0, prefix.size()) != prefix) return out;
    q.remove_prefix(prefix.size());
    while (!q.empty()) {
        size_t comma = q.find(',');
        std::string_view field = q.substr(0, comma);
        q = comma == std::string_view::npos ? std::string_view{} : q.substr(comma + 1);
        if (field == "id") {
            out.id = true;
        } else if (field == "name") {
            out.name = true;
        } else if (field == "picture") {
            out.pictureSide = 50;
        } else if (field.substr(0, 15) == "picture.height(" && field.back() == ')') {
            // The opening part is 15 characters long and the bracket at the end is one more.
            // "picture.height(256)" has 19 characters, so 19 - 16 = 3 are taken from position 15:
            // "256".
            std::string_view digits = field.substr(15, field.size() - 16);
            int side = 0;
            auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), side);
            // from_chars stops at the first character that is no digit, so the end test is what
            // refuses "25x"; empty brackets fail through ec. The cap of 1024 bounds the memory
            // MakeAvatar() takes.
            if (ec != std::errc() || end != digits.data() + digits.size() || side < 1 || side > 1024) return out;
            out.pictureSide = side;
        } else {
            return out;
        }
    }
    out.ok = true;
    return out;
}

}  // namespace

LocalSocialLoginClient::LocalSocialLoginClient() { Load(); }

std::string LocalSocialLoginClient::PictureAddress(std::string_view id, int side) {
    return "local://avatar/" + std::string(id) + "?height=" + std::to_string(side);
}

void LocalSocialLoginClient::Init(std::function<void()> onInitComplete, std::function<void(bool shown)> onVisibility) {
    onVisibility_ = std::move(onVisibility);
    queue_.Post([this, done = std::move(onInitComplete)] {
        initialized_ = true;
        if (done) done();
    });
}

void LocalSocialLoginClient::ActivateApp() { Log::Info("Social login: app activated"); }

void LocalSocialLoginClient::LogInWithReadPermissions(const std::vector<std::string>&,
                                                      std::function<void(const LoginResult&)> done) {
    // The scripted result is used up when the login is asked for, not when Poll() answers it, so a
    // second login asked for before that Poll() no longer sees it.
    LoginResult result = scripted_.value_or(LoginResult{});
    scripted_.reset();
    // The login screen covers the game until it answers.
    if (onVisibility_) onVisibility_(false);
    queue_.Post([this, result, done = std::move(done)] {
        if (result.outcome == LoginOutcome::Success) {
            // LogOut() leaves id_ and name_ alone, so a later login gets the same player back. An
            // id and a name are made only when there is no valid id.
            if (!ValidId(id_)) {
                id_ = NewId();
                name_ = Settings::GetString(NameSetting, "Player");
            }
            loggedIn_ = true;
            // A login counts only once it is on disk. When saving fails, the player stays logged
            // out and the caller gets an Error in place of the Success.
            if (!Save()) loggedIn_ = false;
        }
        LoginResult answer = result;
        if (result.outcome == LoginOutcome::Success && !loggedIn_)
            answer = {LoginOutcome::Error, "the profile could not be saved"};
        // The game is shown again before done runs, so the login's continuation finds it visible.
        if (onVisibility_) onVisibility_(true);
        if (done) done(answer);
    });
}

void LocalSocialLoginClient::LogOut() {
    loggedIn_ = false;
    Save();
}

void LocalSocialLoginClient::GraphGet(std::string_view query, std::function<void(const ProfileResult&)> done) {
    // The query is parsed now because the view may not last until Poll(); the text is copied for
    // the error message. The login state is read later, so a LogOut() in between yields "not
    // logged in".
    Query q = ParseQuery(query);
    queue_.Post([this, q, text = std::string(query), done = std::move(done)] {
        ProfileResult r;
        if (!loggedIn_) {
            r.error = true;
            r.errorText = "not logged in";
        } else if (!q.ok) {
            r.error = true;
            r.errorText = "unsupported query: " + text;
        } else {
            nlohmann::json fields = nlohmann::json::object();
            if (q.id) fields["id"] = r.id = id_;
            if (q.name) fields["name"] = r.name = name_;
            if (q.pictureSide > 0) {
                r.picture = EncodePng(MakeAvatar(id_, q.pictureSide));
                fields["picture"]["data"] = {{"url", PictureAddress(id_, q.pictureSide)},
                                             {"width", q.pictureSide},
                                             {"height", q.pictureSide}};
            }
            // With the replace handler a name that is not valid UTF-8 gets replacement characters;
            // the default handler would throw.
            r.fields = fields.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        }
        if (done) done(r);
    });
}

Texture2D LocalSocialLoginClient::MakeAvatar(std::string_view id, int side) {
    Texture2D img;
    img.width = img.height = side;
    img.rgba.resize(size_t(side) * size_t(side) * 4);
    uint32_t h = StableTextHash(id);
    // Maps a hash byte from 0..255 to 64..255, so no channel of the lit colour is very dark: 0
    // gives 64, 128 gives 64 + 95 = 159, 255 gives 255.
    auto channel = [](uint32_t bits, int shift) { return uint8_t(64 + ((bits >> shift) & 0xff) * 191 / 255); };
    uint8_t a[3] = {channel(h, 0), channel(h, 8), channel(h, 16)};
    uint8_t b[3] = {uint8_t(255 - a[1]), uint8_t(255 - a[2]), uint8_t(255 - a[0])};
    // A 5 x 5 grid mirrored left to right, each tile lit by one bit of the hash.
    uint32_t bits = StableTextHash(std::string(id) + "#tiles");
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            int tx = x * 5 / side, ty = y * 5 / side;
            // Columns 3 and 4 reuse 1 and 0. At side 256, x = 200 falls in tile 3 and so in column
            // 1, the same as x = 60. Five rows of three columns use bits 0 to 14.
            int col = tx < 3 ? tx : 4 - tx;
            bool lit = (bits >> (ty * 3 + col)) & 1u;
            const uint8_t* c = lit ? a : b;
            uint8_t* p = &img.rgba[(size_t(y) * size_t(side) + size_t(x)) * 4];
            p[0] = c[0];
            p[1] = c[1];
            p[2] = c[2];
            p[3] = 255;
        }
    return img;
}

void LocalSocialLoginClient::Load() {
    std::filesystem::path path = DataFolder::PathFor(FileName);
    std::string error;
    auto bytes = ReadFileBytes(path, &error);
    // Only a missing file means a fresh start. Any other read error leaves doc null and is handled
    // below like a damaged profile.
    if (!bytes && error.rfind("not found", 0) == 0) return;  // no profile yet
    auto doc = bytes ? ParseWholeJson(*bytes) : nlohmann::json();
    // is_object() must come first, as value() throws on any other JSON type. A missing key yields
    // null and fails its type test.
    bool ok = doc.is_object() && doc.value("id", nlohmann::json()).is_string() &&
              doc.value("name", nlohmann::json()).is_string() && doc.value("loggedIn", nlohmann::json()).is_boolean();
    if (ok) {
        id_ = doc["id"].get<std::string>();
        name_ = doc["name"].get<std::string>();
        loggedIn_ = doc["loggedIn"].get<bool>();
        // An empty id is accepted when logged out, since LogOut() before any first login saves
        // just that.
        ok = ValidId(id_) || (id_.empty() && !loggedIn_);
    }
    if (!ok) {
        Log::Error("Social login: " + path.string() + " is damaged; starting logged out");
        // Kept beside, never replaced: when it cannot be moved, no login is saved over it.
        keepFile_ = !MoveAside(path, DamagedSuffix());
        id_.clear();
        name_.clear();
        loggedIn_ = false;
    }
}

bool LocalSocialLoginClient::Save() const {
    // keepFile_ is set only while loading, so once set it blocks saving for the life of this
    // client, and each otherwise successful login ends in an Error.
    if (keepFile_) {
        Log::Error("Social login: profile not saved, the damaged file could not be moved aside");
        NoteSaveFailure(FileName);
        return false;
    }
    nlohmann::json doc = {{"id", id_}, {"name", name_}, {"loggedIn", loggedIn_}};
    return WriteFileAtomic(DataFolder::PathFor(FileName),
                           doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

}  // namespace engine

/*
 * Records each request at once and posts its answer to the queue, so callbacks run only when it is
 * pumped and see the results set by then.
 */
#include "engine/platform/RecordingSocialLoginClient.h"

namespace engine {

void RecordingSocialLoginClient::Init(std::function<void()> onInitComplete, std::function<void(bool)> visibility) {
    onVisibility = std::move(visibility);
    queue.Post([this, done = std::move(onInitComplete)] {
        // Set before the callback, which can therefore check IsInitialized() and find false when
        // initSucceeds is false.
        initialized = initSucceeds;
        if (done) done();
    });
}

void RecordingSocialLoginClient::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                          std::function<void(const LoginResult&)> done) {
    logins.push_back(permissions);
    queue.Post([this, done = std::move(done)] {
        // Any outcome but Success also clears an earlier login.
        loggedIn = loginResult.outcome == LoginOutcome::Success;
        if (done) done(loginResult);
    });
}

void RecordingSocialLoginClient::LogOut() {
    ++logouts;
    loggedIn = false;
}

void RecordingSocialLoginClient::GraphGet(std::string_view query, std::function<void(const ProfileResult&)> done) {
    queries.emplace_back(query);
    queue.Post([this, done = std::move(done)] {
        if (done) done(profile);
    });
}

}  // namespace engine

/*
 * Stands in for the login service with public fields: some are scripted answers, the others record
 * what was asked. Login state changes only when a posted answer runs or on LogOut().
 */
#pragma once
// A fake social login for tests: records the calls, answers on Poll() with what the test set.
#include <vector>

#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/SocialLoginClient.h"

namespace engine {

class RecordingSocialLoginClient : public SocialLoginClient {
public:
    void Init(std::function<void()> onInitComplete, std::function<void(bool shown)> onVisibility) override;
    bool IsInitialized() const override { return initialized; }
    void ActivateApp() override { ++activations; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const LoginResult&)> done) override;
    bool IsLoggedIn() const override { return loggedIn; }
    void LogOut() override;
    void GraphGet(std::string_view query, std::function<void(const ProfileResult&)> done) override;
    // Answers to Init, logins and queries wait here; until this is called, none of their callbacks
    // has run.
    void Poll() override { queue.Pump(); }

    bool                                  initSucceeds = true;
    // Succeeds unless the test changes it, since a default LoginResult has the outcome Success.
    LoginResult                           loginResult;
    ProfileResult                         profile;
    bool                                  initialized = false;
    bool                                  loggedIn = false;
    int                                   activations = 0;
    int                                   logouts = 0;
    std::vector<std::vector<std::string>> logins;   // the permissions of every login
    std::vector<std::string>              queries;
    // The handler given to Init, kept so that a test can call it with false or true; nothing in
    // this class calls it. It is empty before Init.
    std::function<void(bool)>             onVisibility;
    MainThreadQueue                       queue;
};

}  // namespace engine

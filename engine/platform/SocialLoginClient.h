#pragma once
// The social login service as the game uses it: initialisation with a completion handler and a handler
// told when the service's own screen hides (false) or shows again (true) the game, an activation report,
// login with read permissions, logout, and one profile query of the form
// "me?fields=id,name,picture.height(256)". Answers come on the main thread, from Poll().
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LoginOutcome { Success, Cancelled, Error };

struct LoginResult {
    LoginOutcome outcome = LoginOutcome::Success;
    std::string  error;  // for Error
};

struct ProfileResult {
    bool                 error = false;
    std::string          errorText;
    std::string          id;       // letters and digits only
    std::string          name;
    std::vector<uint8_t> picture;  // PNG bytes; empty when the query asked for no picture
    // The answer's fields as the service sends them, a JSON object: {"id": ..., "name": ...,
    // "picture": {"data": {"url": ..., "width": ..., "height": ...}}}; the picture's address is only here.
    std::string          fields = {};
};

class SocialLoginClient {
public:
    virtual ~SocialLoginClient() = default;

    virtual void Init(std::function<void()> onInitComplete, std::function<void(bool shown)> onVisibility) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ActivateApp() = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(const LoginResult&)> done) = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual void LogOut() = 0;
    virtual void GraphGet(std::string_view query, std::function<void(const ProfileResult&)> done) = 0;
    virtual void Poll() = 0;
};

}  // namespace engine

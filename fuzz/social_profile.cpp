// libFuzzer target: the social profile as the local social login reads it at start. A profile it accepts
// reads the same a second time; one it refuses is moved aside.
#include <cstdlib>

#include "engine/platform/LocalSocialLoginClient.h"
#include "engine/store/FileIO.h"
#include "fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto path = fuzz::PutFile(engine::LocalSocialLoginClient::FileName, data, size);
    engine::LocalSocialLoginClient client;
    if (!engine::FileExists(path)) return 0;  // refused and moved aside
    std::string id = client.UserId();
    bool loggedIn = client.IsLoggedIn();
    engine::LocalSocialLoginClient again;
    if (again.UserId() != id || again.IsLoggedIn() != loggedIn) std::abort();
    return 0;
}

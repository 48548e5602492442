// libFuzzer target: remote_config.json as the local remote configuration fetches it, then every typed read.
#include "engine/platform/LocalRemoteConfigClient.h"
#include "fuzz/FuzzFolder.h"

// Only two of the four keys read at the end have a default, so the reads also meet keys that the
// file alone can supply.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::PutFile("remote_config.json", data, size);
    engine::LocalRemoteConfigClient client;
    client.SetDefaults({{"interstitial_level", int64_t(5)}, {"build_version", std::string("1")}});
    client.Fetch(engine::TimeSpan{});
    client.Poll();
    client.Activate();
    client.Poll();
    // Each value is read as all four types, whatever type it holds.
    for (const char* key : {"interstitial_level", "build_version", "enable_ads", "x"}) {
        auto v = client.GetValue(key);
        (void)v.LongValue();
        (void)v.DoubleValue();
        (void)v.BooleanValue();
        (void)v.StringValue();
    }
    return 0;
}

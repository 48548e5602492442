// libFuzzer target: the notification lists (notifications.bin and device_notifications.bin share one format), read
// as the store reads them; a list it accepts writes and reads back to the same bytes.
#include <cstdlib>

#include "engine/platform/NotificationStore.h"
#include "fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto path = fuzz::PutFile("notifications.bin", data, size);
    engine::NotificationStore store(path);
    auto list = store.Load();
    if (!list) std::abort();  // the file exists: a list, empty when it was refused
    std::vector<uint8_t> bytes = engine::NotificationStore::Encode(*list);
    std::string why;
    auto again = engine::NotificationStore::Decode(bytes, &why);
    if (!again || engine::NotificationStore::Encode(*again) != bytes) std::abort();
    return 0;
}

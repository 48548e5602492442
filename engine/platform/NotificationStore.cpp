/*
 * Turns a notification list into a compact binary file and back, refusing anything that does not
 * decode exactly. The layout is a 4-byte mark, a 2-byte version, a 4-byte count, the records, and
 * a 4-byte check value over all bytes before it. Writer and Reader share the number and text
 * encodings, so Encode() and Decode() must handle the same fields in the same order. Load() and
 * Save() also share keepFile_, which protects a damaged file that could not be moved.
 */
#include "engine/platform/NotificationStore.h"

#include <cstring>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/TextHash.h"
#include "engine/store/FileIO.h"

namespace engine {
namespace {

constexpr char     Magic[4] = {'T', 'N', 'T', 'F'};
constexpr uint16_t Version = 1;

class Writer {
public:
    void Bytes(const void* p, size_t n) {
        auto* b = static_cast<const uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    }
    template <class T> void Int(T v) {
        using U = std::make_unsigned_t<T>;
        U u = U(v);
        // Lowest byte first whatever the machine's own order, so 300 as a uint16_t becomes 2C 01.
        // The unsigned copy keeps the shifts of negative values well defined.
        for (size_t i = 0; i < sizeof(T); ++i) out.push_back(uint8_t(u >> (8 * i)));
    }
    void Text(const std::string& s) {
        Int(uint32_t(s.size()));
        Bytes(s.data(), s.size());
    }
    std::vector<uint8_t> out;
};

class Reader {
public:
    explicit Reader(std::span<const uint8_t> b) : bytes(b) {}
    template <class T> bool Int(T& v) {
        // pos never passes bytes.size(), so the subtraction cannot wrap. A failed read leaves both
        // v and pos as they were.
        if (bytes.size() - pos < sizeof(T)) return false;
        std::make_unsigned_t<T> u = 0;
        for (size_t i = 0; i < sizeof(T); ++i) u |= std::make_unsigned_t<T>(bytes[pos + i]) << (8 * i);
        pos += sizeof(T);
        v = T(u);
        return true;
    }
    bool Text(std::string& s) {
        uint32_t n = 0;
        // The length is checked against the limit and the bytes left before anything is copied, so
        // a corrupt length cannot cause a huge allocation or a read past the end.
        if (!Int(n) || n > NotificationStore::MaxText || bytes.size() - pos < n) return false;
        s.assign(reinterpret_cast<const char*>(bytes.data() + pos), n);
        pos += n;
        return true;
    }
    std::span<const uint8_t> bytes;
    size_t pos = 0;
};

uint32_t Check(std::span<const uint8_t> bytes) {
    return StableTextHash(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

std::vector<uint8_t> NotificationStore::Encode(const std::vector<Notification>& list) {
    Writer w;
    w.Bytes(Magic, 4);
    w.Int(Version);
    w.Int(uint32_t(list.size()));
    for (const auto& n : list) {
        // One bit per optional field, plus one for Scheduled: an id, a delivery time and Scheduled
        // give 1 + 4 + 8 = 13. Absent fields are still written, as zeros, so the part before the
        // texts is 18 bytes in every record.
        uint8_t flags = (n.Id ? 1 : 0) | (n.BadgeNumber ? 2 : 0) | (n.DeliveryTime ? 4 : 0) | (n.Scheduled ? 8 : 0);
        w.Int(flags);
        w.Int(int32_t(n.Id.value_or(0)));
        w.Int(int32_t(n.BadgeNumber.value_or(0)));
        w.Int(int64_t(n.DeliveryTime ? n.DeliveryTime->ticks : 0));
        w.Int(uint8_t(n.DeliveryTime ? n.DeliveryTime->kind : DateTimeKind::Unspecified));
        for (const std::string* s : {&n.Title, &n.Body, &n.Subtitle, &n.Group, &n.SmallIcon, &n.LargeIcon}) w.Text(*s);
    }
    // The argument is computed before Int() appends to out, so the check value covers everything
    // but itself.
    w.Int(Check(w.out));
    return std::move(w.out);
}

std::optional<std::vector<Notification>> NotificationStore::Decode(const std::vector<uint8_t>& bytes, std::string* why) {
    auto fail = [&](const char* reason) -> std::optional<std::vector<Notification>> {
        if (why) *why = reason;
        return std::nullopt;
    };
    // The size of an empty list: 4 + 2 + 4 bytes of header and 4 of check value. With this
    // assured, the reads of the check value and the version below cannot run short.
    if (bytes.size() < 14) return fail("too short");
    if (std::memcmp(bytes.data(), Magic, 4) != 0) return fail("not a notification list");
    std::span<const uint8_t> body(bytes.data(), bytes.size() - 4);
    Reader tail(std::span<const uint8_t>(bytes.data() + body.size(), 4));
    uint32_t stored = 0;
    tail.Int(stored);
    if (stored != Check(body)) return fail("check value does not match");

    Reader r(body);
    r.pos = 4;
    uint16_t version = 0;
    uint32_t count = 0;
    r.Int(version);
    if (version != Version) return fail("unknown version");
    // The limit comes before reserve(), which would otherwise take its size straight from the
    // file.
    if (!r.Int(count) || count > MaxCount) return fail("bad count");
    std::vector<Notification> list;
    list.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        Notification n;
        uint8_t flags = 0, kind = 0;
        int32_t id = 0, badge = 0;
        int64_t ticks = 0;
        if (!r.Int(flags) || !r.Int(id) || !r.Int(badge) || !r.Int(ticks) || !r.Int(kind)) return fail("truncated");
        // The kind and ticks must be in range even when bit 4 is clear and they go unused;
        // Encode() writes zero ticks and the Unspecified kind in that case.
        if (flags & ~0x0f || kind > 2 || ticks < 0 || ticks > DateTime::MaxTicks) return fail("bad record");
        if (flags & 1) n.Id = id;
        if (flags & 2) n.BadgeNumber = badge;
        if (flags & 4) n.DeliveryTime = DateTime{ticks, DateTimeKind(kind)};
        n.Scheduled = flags & 8;
        for (std::string* s : {&n.Title, &n.Body, &n.Subtitle, &n.Group, &n.SmallIcon, &n.LargeIcon})
            if (!r.Text(*s)) return fail("truncated");
        list.push_back(std::move(n));
    }
    // The records must end exactly where the check value starts.
    if (r.pos != body.size()) return fail("trailing bytes");
    return list;
}

std::optional<std::vector<Notification>> NotificationStore::Load() const {
    std::string error;
    auto bytes = ReadFileBytes(path_, &error);
    // No file gives nullopt, while a damaged one gives an empty list below; the caller can tell
    // the two apart.
    if (!bytes && error.rfind("not found", 0) == 0) return std::nullopt;
    std::string why = "unreadable";
    auto list = bytes ? Decode(*bytes, &why) : std::nullopt;
    if (!list) {
        // Kept beside, so that the next save does not replace what might still be recovered.
        std::filesystem::path moved;
        keepFile_ = !MoveAside(path_, DamagedSuffix(), &moved);
        Log::Error("Notifications: " + path_.string() + " is damaged (" + why + "); " +
                   (keepFile_ ? "it stays in place and will not be replaced" : "moved to " + moved.string()) +
                   ", starting with no pending notifications");
        return std::vector<Notification>{};
    }
    keepFile_ = false;
    return list;
}

bool NotificationStore::Save(const std::vector<Notification>& list) const {
    if (keepFile_) {
        Log::Error("Notifications not saved: " + path_.string() + " could not be read or moved aside");
        NoteSaveFailure(path_.filename().string());
        return false;
    }
    // A list past the format's limits (too many, a text too long, a time out of range) would be written as
    // a file that Load refuses, losing every pending notification: the last good file stays instead.
    std::vector<uint8_t> bytes = Encode(list);
    std::string why;
    // Decoding the fresh bytes applies the same limits Load() will apply, without a second set of
    // checks to keep in step.
    if (!Decode(bytes, &why)) {
        Log::Error("Notifications not saved: the list cannot be stored (" + why + ")");
        NoteSaveFailure(path_.filename().string());
        return false;
    }
    return WriteFileAtomic(path_, bytes);
}

}  // namespace engine

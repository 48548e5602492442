#include "game/progress/DataPersistent.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"
#include "engine/store/FileIO.h"
#include "game/data/GameRoot.h"
#include "game/progress/ProgressServices.h"

namespace Tarvel {
namespace {

// The decoder reports a root of another class with this opening.
using engine::nrbf::IsOtherRootClass;

// Record files that could not be read nor moved aside in this game: they are never written over, so that what the
// player had stays on the disk for recovery; the game runs on defaults in memory meanwhile.
struct HeldFiles {
    std::mutex mutex;
    std::set<std::filesystem::path> paths;
};
HeldFiles& Held() { return GameScope().State<HeldFiles>(); }
bool IsHeldPath(const std::filesystem::path& full) {
    std::lock_guard lock(Held().mutex);
    return Held().paths.count(full) > 0;
}
void Hold(const std::filesystem::path& full, bool hold) {
    std::lock_guard lock(Held().mutex);
    if (hold) Held().paths.insert(full);
    else Held().paths.erase(full);
}

// Whether a save of these bytes over full is refused (a held file, no name, nothing to write): logged and noted.
bool Refused(const std::filesystem::path& full, std::span<const uint8_t> bytes) {
    if (IsHeldPath(full)) {
        engine::Log::Error("Saving " + full.string() + " refused: the file there could not be read nor moved aside, "
                           "so it is kept as it is");
        engine::NoteSaveFailure(full.filename().string());
        return true;
    }
    if (full.empty() || bytes.empty()) {
        engine::Log::Error("Saving " + full.string() + " failed: " + (full.empty() ? "no file name" : "nothing to write"));
        engine::NoteSaveFailure(full.empty() ? std::string("(no file name)") : full.filename().string());
        return true;
    }
    return false;
}

// The files this game's saves wrote, each with the identity the write left it and the bytes it holds since: those
// bytes were flushed to the disk before the file took its name.
struct WrittenFiles {
    struct Written {
        engine::FileIdentity identity;
        std::vector<uint8_t> bytes;
    };
    std::mutex mutex;
    std::map<std::filesystem::path, Written> files;
};
WrittenFiles& Writes() { return GameScope().State<WrittenFiles>(); }
// Whether the file at full is the one a save wrote last and holds these bytes still, so that writing them again
// would change only its times: it is given those.
bool AlreadyWritten(const std::filesystem::path& full, std::span<const uint8_t> bytes) {
    WrittenFiles& w = Writes();
    std::lock_guard lock(w.mutex);
    auto it = w.files.find(full);
    if (it == w.files.end() || !std::ranges::equal(it->second.bytes, bytes)) return false;
    return engine::TouchIfHolds(full, it->second.identity, bytes);
}
void NoteWritten(const std::filesystem::path& full, const engine::FileIdentity& identity,
                 std::span<const uint8_t> bytes) {
    WrittenFiles& w = Writes();
    std::lock_guard lock(w.mutex);
    if (identity.inode == 0) {
        w.files.erase(full);
        return;
    }
    WrittenFiles::Written& at = w.files[full];
    at.identity = identity;
    at.bytes.assign(bytes.begin(), bytes.end());
}
void ForgetWritten(const std::filesystem::path& full) { NoteWritten(full, {}, {}); }

// A record saved again with the bytes its file holds from the last save is not written again: the file keeps what
// that save flushed, dated by this one, and the save succeeds as a write would.
bool WriteWhole(const std::filesystem::path& full, std::span<const uint8_t> bytes) {
    if (Refused(full, bytes)) return false;
    if (!AlreadyWritten(full, bytes)) {
        std::string error;
        engine::FileIdentity written;
        if (!engine::WriteFileAtomic(full, bytes, &error, &written)) {
            ForgetWritten(full);
            engine::Log::Error("Saving " + full.string() + " failed: " + error);
            return false;
        }
        NoteWritten(full, written, bytes);
    }
    engine::Log::Info("Saving " + full.string() + " success!");
    return true;
}

// ---- Saves together

// One record's key in the data folder and its whole bytes.
struct Entry {
    std::string          key;
    std::vector<uint8_t> bytes;
};
using Entries = std::vector<Entry>;

// The saves held by an open SaveTogether, and the records of a journal on the disk not yet all written.
struct SavesTogether {
    std::mutex      mutex;
    int             depth = 0;
    std::thread::id owner;
    Entries         held;        // in the order of their first save
    Entries         unfinished;  // what the journal on the disk holds (or is to hold)
    Entries         frame;       // plain saves of the running frame, in the order of their first save
};
SavesTogether& Together() { return GameScope().State<SavesTogether>(); }
bool Holding(const SavesTogether& s) { return s.depth > 0 && s.owner == std::this_thread::get_id(); }

Entry* Find(Entries& entries, std::string_view key) {
    for (Entry& e : entries)
        if (e.key == key) return &e;
    return nullptr;
}
void Merge(Entries& into, Entry entry) {
    if (Entry* e = Find(into, entry.key)) e->bytes = std::move(entry.bytes);
    else into.push_back(std::move(entry));
}
std::string Keys(const Entries& entries) {
    std::string out;
    for (const Entry& e : entries) out += (out.empty() ? "" : ", ") + e.key;
    return out;
}

// The journal: "TVSJ", version 1, the count of records, each as its key and its bytes (every length a 32-bit
// little-endian count), then a 64-bit FNV-1a checksum of all that comes before it.
constexpr char     JournalMagic[4] = {'T', 'V', 'S', 'J'};
constexpr uint32_t JournalVersion = 1;
constexpr uint32_t JournalMostRecords = 256;

uint64_t Checksum(std::span<const uint8_t> bytes) {
    uint64_t h = 14695981039346656037ull;
    for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
std::vector<uint8_t> EncodeJournal(const Entries& entries) {
    std::vector<uint8_t> out(JournalMagic, JournalMagic + 4);
    PutU32(out, JournalVersion);
    PutU32(out, uint32_t(entries.size()));
    for (const Entry& e : entries) {
        PutU32(out, uint32_t(e.key.size()));
        out.insert(out.end(), e.key.begin(), e.key.end());
        PutU32(out, uint32_t(e.bytes.size()));
        out.insert(out.end(), e.bytes.begin(), e.bytes.end());
    }
    uint64_t sum = Checksum(out);
    for (int i = 0; i < 8; ++i) out.push_back(uint8_t(sum >> (8 * i)));
    return out;
}
// The records of a journal, or none with the reason in error.
std::optional<Entries> DecodeJournal(std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.size() < 20 || std::memcmp(bytes.data(), JournalMagic, 4) != 0) {
        error = "not a save journal";
        return std::nullopt;
    }
    auto body = bytes.first(bytes.size() - 8);
    uint64_t stored = 0;
    for (int i = 0; i < 8; ++i) stored |= uint64_t(bytes[body.size() + size_t(i)]) << (8 * i);
    if (stored != Checksum(body)) {
        error = "its checksum does not match";
        return std::nullopt;
    }
    size_t at = 4;
    auto u32 = [&](uint32_t& v) {
        if (body.size() - at < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) v |= uint32_t(body[at + size_t(i)]) << (8 * i);
        at += 4;
        return true;
    };
    uint32_t version = 0, count = 0;
    if (!u32(version) || version != JournalVersion) {
        error = "unknown version";
        return std::nullopt;
    }
    if (!u32(count) || count > JournalMostRecords) {
        error = "bad record count";
        return std::nullopt;
    }
    Entries out;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t keySize = 0, size = 0;
        if (!u32(keySize) || body.size() - at < keySize) {
            error = "record " + std::to_string(i) + " is cut short";
            return std::nullopt;
        }
        std::string key(reinterpret_cast<const char*>(body.data() + at), keySize);
        at += keySize;
        if (!u32(size) || body.size() - at < size || size == 0) {
            error = "record " + std::to_string(i) + " is cut short";
            return std::nullopt;
        }
        if (key == DataPersistent::SaveJournalPath || engine::DataFolder::PathFor(key).empty()) {
            error = "record " + std::to_string(i) + " has no record key";
            return std::nullopt;
        }
        Merge(out, Entry{std::move(key), std::vector<uint8_t>(body.begin() + long(at), body.begin() + long(at + size))});
        at += size;
    }
    if (at != body.size()) {
        error = "bytes after its last record";
        return std::nullopt;
    }
    return out;
}

std::filesystem::path JournalFile() { return engine::DataFolder::PathFor(DataPersistent::SaveJournalPath); }

bool Drop(Entries& entries, std::string_view key) {
    return std::erase_if(entries, [&key](const Entry& e) { return e.key == key; }) > 0;
}

// The latest save of a record that is not on the disk yet: held by an open SaveTogether of this thread, by the
// running frame, or by an unfinished journal, in that order.
std::optional<std::vector<uint8_t>> PendingBytes(std::string_view key) {
    SavesTogether& s = Together();
    std::lock_guard lock(s.mutex);
    const Entry* pending = Holding(s) ? Find(s.held, key) : nullptr;
    if (!pending) pending = Find(s.frame, key);
    if (!pending) pending = Find(s.unfinished, key);
    if (!pending) return std::nullopt;
    return pending->bytes;
}

// Writes entries as one change: merged into the records of an unfinished journal, the journal is written (unless
// the disk holds it already), then every record, then the journal is deleted. One record alone, with no journal
// pending, is a plain atomic write. Called with s.mutex held.
bool WriteTogether(SavesTogether& s, Entries entries, bool journalOnDisk) {
    bool pendingBefore = !s.unfinished.empty();
    for (Entry& e : entries) Merge(s.unfinished, std::move(e));
    if (s.unfinished.empty()) return true;
    if (!pendingBefore && s.unfinished.size() == 1) {
        Entry one = std::move(s.unfinished.front());
        s.unfinished.clear();
        return WriteWhole(engine::DataFolder::PathFor(one.key), one.bytes);
    }
    std::filesystem::path journal = JournalFile();
    if (!journalOnDisk) {
        std::string error;
        if (journal.empty() || !engine::WriteFileAtomic(journal, EncodeJournal(s.unfinished), &error)) {
            if (pendingBefore) {
                // The journal on the disk holds older records of these keys, which the next start would write
                // back over anything newer: nothing is written until the journal can be.
                engine::Log::Error("Saving " + Keys(s.unfinished) + " failed: the save journal cannot be written (" +
                                   error + ")");
                for (const Entry& e : s.unfinished) engine::NoteSaveFailure(e.key);
                return false;
            }
            engine::Log::Error("The save journal cannot be written (" + error + "); saving " + Keys(s.unfinished) +
                               " one by one");
            Entries each = std::move(s.unfinished);
            s.unfinished.clear();
            bool all = true;
            for (const Entry& e : each) all = WriteWhole(engine::DataFolder::PathFor(e.key), e.bytes) && all;
            return all;
        }
    }
    bool all = true;
    for (const Entry& e : s.unfinished) all = WriteWhole(engine::DataFolder::PathFor(e.key), e.bytes) && all;
    if (!all) {
        engine::Log::Error("The save journal of " + Keys(s.unfinished) +
                           " stays until all of them are written; the next start writes them");
        return false;
    }
    // A journal that cannot be deleted is kept in step with later saves of its records instead.
    if (engine::DeleteFile(journal)) s.unfinished.clear();
    return true;
}

}  // namespace

std::filesystem::path DataPersistent::FullPath(std::string_view path, bool saveInPersistentFolder) {
    return saveInPersistentFolder ? engine::DataFolder::PathFor(path) : std::filesystem::path(std::string(path));
}

bool DataPersistent::SaveBytes(std::string_view path, const std::vector<uint8_t>& bytes, bool saveInPersistentFolder) {
    if (saveInPersistentFolder) return SaveToFolder(path, bytes);
    return WriteWhole(FullPath(path, false), bytes);
}

bool DataPersistent::SaveToFolder(std::string_view key, std::vector<uint8_t> bytes) {
    auto full = FullPath(key, true);
    SavesTogether& s = Together();
    std::unique_lock lock(s.mutex);
    if (Holding(s)) {
        if (Refused(full, bytes)) return false;
        Merge(s.held, Entry{std::string(key), std::move(bytes)});
        return true;
    }
    // A record of an unfinished journal changes through the journal, so the next start never writes an older one.
    if (!full.empty() && Find(s.unfinished, key)) {
        Drop(s.frame, key);
        return WriteTogether(s, {Entry{std::string(key), std::move(bytes)}}, false);
    }
    // Inside a frame the record is written once, when the frame ends, however often the frame saves it.
    if (engine::Engine::InFrame()) {
        if (Refused(full, bytes)) return false;
        engine::Engine::AddFrameEndModule(+[] { WriteFrameSaves(); });
        Merge(s.frame, Entry{std::string(key), std::move(bytes)});
        return true;
    }
    Drop(s.frame, key);
    lock.unlock();
    return WriteWhole(full, bytes);
}

bool DataPersistent::WriteFrameSaves() {
    SavesTogether* s = GameScope().FindState<SavesTogether>();
    if (!s) return true;
    std::lock_guard lock(s->mutex);
    if (s->frame.empty()) return true;
    Entries frame = std::move(s->frame);
    s->frame.clear();
    bool all = true;
    for (Entry& e : frame) {
        // A record that joined an unfinished journal since keeps changing through it.
        if (Find(s->unfinished, e.key)) all = WriteTogether(*s, {std::move(e)}, false) && all;
        else all = WriteWhole(engine::DataFolder::PathFor(e.key), e.bytes) && all;
    }
    return all;
}

DataPersistent::SaveTogether::SaveTogether() {
    SavesTogether& s = Together();
    std::lock_guard lock(s.mutex);
    if (s.depth++ == 0) s.owner = std::this_thread::get_id();
}

DataPersistent::SaveTogether::~SaveTogether() { Commit(); }

bool DataPersistent::SaveTogether::Commit() {
    if (!open_) return true;
    open_ = false;
    SavesTogether& s = Together();
    std::lock_guard lock(s.mutex);
    if (s.depth <= 0) return true;  // the game it was opened in is gone
    if (--s.depth > 0) return true;
    Entries held = std::move(s.held);
    s.held.clear();
    // What is written together now is newer than the frame's earlier saves of the same records.
    for (const Entry& e : held) Drop(s.frame, e.key);
    return WriteTogether(s, std::move(held), false);
}

bool DataPersistent::FinishSavesTogether() {
    SavesTogether& s = Together();
    std::lock_guard lock(s.mutex);
    if (!s.unfinished.empty()) return WriteTogether(s, {}, false);
    std::filesystem::path journal = JournalFile();
    if (journal.empty()) return true;
    std::string error;
    auto bytes = engine::ReadFileBytes(journal, &error);
    if (!bytes) {
        if (error.rfind("not found", 0) == 0) return true;
    } else if (auto entries = DecodeJournal(*bytes, error)) {
        engine::Log::Warning("Finishing the saves that a stop cut short: " + Keys(*entries));
        s.unfinished = std::move(*entries);
        return WriteTogether(s, {}, true);
    }
    engine::Log::Error("The save journal " + journal.string() + " cannot be read (" + error +
                       "): it is moved aside and no record is changed");
    engine::MoveAside(journal, engine::DamagedSuffix());
    return false;
}

void DataPersistent::DropSavesTogether() {
    SavesTogether& s = Together();
    std::lock_guard lock(s.mutex);
    s.unfinished.clear();
    if (auto journal = JournalFile(); !journal.empty()) engine::DeleteFile(journal);
}

bool DataPersistent::ReadBytes(std::span<const uint8_t> bytes, const engine::TypeDesc& type, void* out) {
    std::string error;
    if (engine::nrbf::ReadObject(bytes, type, out, error)) return true;
    if (!IsOtherRootClass(error)) engine::Log::Info(error);
    return false;
}

bool DataPersistent::ReadFile(std::string_view path, bool saveInPersistentFolder, const engine::TypeDesc& type,
                              void* out) {
    auto full = FullPath(path, saveInPersistentFolder);
    if (full.empty()) {
        engine::Log::Error("Cannot read the record \"" + std::string(path) + "\": not a file name");
        return false;
    }
    // A save not yet on the disk is what the record holds now.
    if (saveInPersistentFolder)
        if (auto pending = PendingBytes(path)) return ReadBytes(*pending, type, out);
    std::string error;
    auto bytes = engine::ReadFileBytes(full, &error);
    if (!bytes) {
        if (error.rfind("not found", 0) == 0) {
            Hold(full, false);
            engine::Log::Info("Could not find file \"" + full.string() + "\"");
            return false;
        }
        // Also a folder or any other thing that is not a regular file: it goes aside like a damaged record.
        engine::Log::Error("Cannot read " + full.string() + ": " + error);
    } else if (engine::nrbf::ReadObject(std::span<const uint8_t>(*bytes), type, out, error)) {
        Hold(full, false);
        return true;
    } else if (IsOtherRootClass(error)) {
        engine::Log::Warning(full.string() + " holds another record (" + error + ")");
    } else {
        engine::Log::Error("Cannot read " + full.string() + ": " + error);
    }
    // Keep what the player had: the owner writes its defaults over this key next, unless it could not be moved.
    ForgetWritten(full);
    bool moved = engine::MoveAside(full, engine::DamagedSuffix());
    Hold(full, !moved);
    if (!moved)
        engine::Log::Error("Keeping " + full.string() + " in place: the game runs on defaults and does not save "
                           "over it this run");
    return false;
}

bool DataPersistent::IsHeld(std::string_view path, bool saveInPersistentFolder) {
    return IsHeldPath(FullPath(path, saveInPersistentFolder));
}

bool DataPersistent::ClearData(std::string_view path, bool saveInPersistentFolder) {
    auto full = FullPath(path, saveInPersistentFolder);
    if (full.empty()) return false;
    if (saveInPersistentFolder) {
        // A held or journalled save of the record goes with it.
        SavesTogether& s = Together();
        std::lock_guard lock(s.mutex);
        Drop(s.held, path);
        Drop(s.frame, path);
        if (Drop(s.unfinished, path)) {
            std::filesystem::path journal = JournalFile();
            if (s.unfinished.empty()) engine::DeleteFile(journal);
            else engine::WriteFileAtomic(journal, EncodeJournal(s.unfinished));
        }
    }
    // Deleting is the player's own choice, also for a file that was kept because it could not be read.
    ForgetWritten(full);
    bool deleted = engine::DeleteFile(full);
    if (deleted) Hold(full, false);
    return deleted;
}

bool DataPersistent::SaveTexture2D(std::string_view path, const engine::Texture2D& texture, bool saveInPersistentFolder) {
    if (saveInPersistentFolder) return SaveToFolder(path, engine::EncodePng(texture));
    return WriteWhole(FullPath(path, false), engine::EncodePng(texture));
}

std::optional<engine::Texture2D> DataPersistent::ReadTexture2D(std::string_view path, int width, int height,
                                                           bool saveInPersistentFolder, int maxSide) {
    (void)width;
    (void)height;
    auto full = FullPath(path, saveInPersistentFolder);
    std::string error;
    auto bytes = saveInPersistentFolder ? PendingBytes(path) : std::nullopt;
    if (!bytes) bytes = engine::ReadFileBytes(full, &error);
    if (!bytes) {
        engine::Log::Info("Cannot read the picture " + full.string() + ": " + error);
        // A folder or anything else that is not a file there would refuse every later save of the picture.
        if (error.rfind("not found", 0) != 0) engine::MoveAside(full, engine::DamagedSuffix());
        return std::nullopt;
    }
    auto image = engine::DecodePng(*bytes, maxSide, maxSide);
    if (!image) engine::Log::Info("Cannot decode the picture " + full.string());
    return image;
}

void DataPersistent::BackupToCloud(std::string_view key, const std::function<void(bool)>& onComplete) {
    // The copy that goes up is the file: what this frame saved is written first.
    WriteFrameSaves();
    if (ProgressServices* services = GameScope().Find<ProgressServices>()) {
        services->BackupToCloud(key, onComplete);
        return;
    }
    engine::Log::Warning("Cloud backup of " + std::string(key) + " is not available");
    if (onComplete) onComplete(false);
}

void DataPersistent::RestoreFromCloud(std::string_view key, const std::function<void(bool)>& onComplete) {
    if (ProgressServices* services = GameScope().Find<ProgressServices>()) {
        services->RestoreFromCloud(key, onComplete);
        return;
    }
    engine::Log::Warning("Cloud restore of " + std::string(key) + " is not available");
    if (onComplete) onComplete(false);
}

}  // namespace Tarvel

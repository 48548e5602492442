#pragma once
// Whole-record files in the private data folder: one MS-NRBF object graph per file, named by its key. Writes are
// atomic (the old file survives any failure); a file that exists but does not hold the requested record is moved
// aside (key + ".damaged-" + time) before its owner writes defaults over the key, so nothing the player had is lost.
// One that cannot be moved aside is kept: no save replaces it in this run (each is refused and logged).
//
// Records that must change together (a won battle's rewards and its level result) are saved inside a SaveTogether:
// its saves are held in memory, and when it closes a journal of them all is written (atomically, as one file),
// then each record, then the journal is deleted. A kill before the journal is in place leaves every record as it
// was; after, the next start finds the journal and writes its records again (FinishSavesTogether), so either all
// of them change or none does.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "engine/nrbf/Nrbf.h"
#include "engine/store/Png.h"

namespace Tarvel {

class DataPersistent {
public:
    // The journal of the saves of a SaveTogether, in the data folder while they are being written.
    static constexpr std::string_view SaveJournalPath = "SaveJournal";

    // While one is open (they nest; the outermost counts), the saves of this thread into the data folder are held
    // in memory, the last one of each key kept, and read back by ReadDataExist; closing it writes them together.
    class SaveTogether {
    public:
        SaveTogether();
        ~SaveTogether();
        SaveTogether(const SaveTogether&) = delete;
        SaveTogether& operator=(const SaveTogether&) = delete;
        // Writes the held saves now (the outermost only); false when any record could not be written. A journal
        // whose records were not all written stays: later saves of its keys go through it, and the next start
        // finishes it.
        bool Commit();

    private:
        bool open_ = true;
    };
    // Writes out the records of a journal that a stop cut short (a kill, or a failed write earlier in this run) and
    // deletes it; called at start before any record is read. A journal that cannot be read is moved aside with an
    // error line and no record is touched. False when a journal was found and could not be finished.
    static bool FinishSavesTogether();
    // Forgets an unfinished journal and deletes it: the records were replaced whole (a cloud restore).
    static void DropSavesTogether();

    // Writes data whole. Null data writes nothing and succeeds. On success logs "Saving <full path> success!";
    // a failure is logged and gives false, and the previous file stays as it was. A save into the data folder
    // made while a frame runs is held until the frame ends, the last one of each key kept (and read back by
    // ReadDataExist): the record is written once per frame however often the frame saves it. Such a save gives
    // true once held; a failure of its write at the frame's end is logged and noted like any failed save.
    template <class T>
    static bool SaveData(std::string_view path, const T* data, bool saveInPersistentFolder = true) {
        if (!data) return true;
        return SaveBytes(path, engine::nrbf::WriteObject(*data), saveInPersistentFolder);
    }
    template <class T>
    static bool SaveData(std::string_view path, const T& data, bool saveInPersistentFolder = true) {
        return SaveData(path, &data, saveInPersistentFolder);
    }

    // The record in the file, or none: a missing file logs the reason as an info line; a file that cannot be read
    // or holds another record is moved aside, with a log line.
    template <class T>
    static std::optional<T> ReadDataExist(std::string_view path, bool saveInPersistentFolder = true) {
        std::optional<T> out(std::in_place);
        if (!ReadFile(path, saveInPersistentFolder, engine::TypeOf<T>(), &*out)) out.reset();
        return out;
    }
    // The same from bytes in memory (nothing to move aside): none when they do not hold a T.
    template <class T>
    static std::optional<T> ReadDataExist(std::span<const uint8_t> bytes) {
        std::optional<T> out(std::in_place);
        if (!ReadBytes(bytes, engine::TypeOf<T>(), &*out)) out.reset();
        return out;
    }

    // Writes the saves the running frame holds, in the order of their first save; the end of every frame calls
    // it. False when any could not be written.
    static bool WriteFrameSaves();

    // Deletes the file; a missing file is not an error. False (logged) when it cannot be deleted.
    static bool ClearData(std::string_view path, bool saveInPersistentFolder = true);

    // The cloud backup of one record file by key, through the cloud service (ProgressServices); each calls back
    // once with its success. Without the service they log and call back false.
    static void BackupToCloud(std::string_view key, const std::function<void(bool)>& onComplete);
    static void RestoreFromCloud(std::string_view key, const std::function<void(bool)>& onComplete);

    // A picture as PNG bytes, written whole; logs "Saving <full path> success!".
    static bool SaveTexture2D(std::string_view path, const engine::Texture2D& texture, bool saveInPersistentFolder = true);
    // The decoded picture (its own size replaces width x height), or none with a log line; a picture with a
    // side above maxSide is refused from its header.
    static std::optional<engine::Texture2D> ReadTexture2D(std::string_view path, int width, int height,
                                                      bool saveInPersistentFolder = true,
                                                      int maxSide = engine::MaxPngSide);

    // A file that could not be read nor moved aside in this run, which saves therefore leave alone.
    static bool IsHeld(std::string_view path, bool saveInPersistentFolder = true);

    // The data folder + "/" + key, or the text itself when saveInPersistentFolder is false.
    static std::filesystem::path FullPath(std::string_view path, bool saveInPersistentFolder);

private:
    static bool SaveToFolder(std::string_view key, std::vector<uint8_t> bytes);
    static bool SaveBytes(std::string_view path, const std::vector<uint8_t>& bytes, bool saveInPersistentFolder);
    static bool ReadFile(std::string_view path, bool saveInPersistentFolder, const engine::TypeDesc& type, void* out);
    static bool ReadBytes(std::span<const uint8_t> bytes, const engine::TypeDesc& type, void* out);
};

}  // namespace Tarvel

/*
 * Checks the storage client that keeps a cloud bucket as a folder on the local disk. PutFile and
 * GetFile return a task that stays Running until Poll carries the transfer out, so the tests start
 * transfers, poll, and then look at the task's state and at the files. Failures show as a Faulted
 * task.
 */
#include "engine/platform/LocalCloudStorageClient.h"

#include "tests/engine/platform/PlatformFixture.h"

namespace engine {
namespace {

class LocalCloudStorageClientTest : public PlatformFixture {
protected:
    StorageReference UserFile(const char* id, const char* key) {
        return StorageReference::FromUrl("gs://tarvel").Child("UserData").Child(id).Child(key);
    }
    LocalCloudStorageClient client_;
};

TEST_F(LocalCloudStorageClientTest, TheBucketIsAFolderBesideTheDataFolderUnlessSet) {
    EXPECT_EQ(LocalCloudStorageClient::Folder(), tmp_ / "tarvel-cloud");
    Settings::SetString(LocalCloudStorageClient::FolderSetting, (tmp_ / "elsewhere").string());
    // The bucket name in the address becomes the first folder, and each Child adds a level below
    // it.
    EXPECT_EQ(LocalCloudStorageClient::PathOf(UserFile("42", "ItemDataPath")),
              tmp_ / "elsewhere" / "tarvel" / "UserData" / "42" / "ItemDataPath");
}

TEST_F(LocalCloudStorageClientTest, UploadAndDownloadCopyTheBytesUnchanged) {
    // The length is given because the text starts with a zero byte, where a plain C string would
    // end: 3 bytes and the 7 of " record" make 10.
    std::string bytes("\x00\x01\xff record", 10);
    WriteFileAtomic(Data("ItemDataPath"), bytes);
    TaskHandle up = client_.PutFile(Data("ItemDataPath"), UserFile("42", "ItemDataPath"));
    EXPECT_EQ(up->State(), TaskState::Running);
    client_.Poll();
    ASSERT_EQ(up->State(), TaskState::Completed) << up->Error();
    EXPECT_EQ(ReadText(tmp_ / "tarvel-cloud" / "tarvel" / "UserData" / "42" / "ItemDataPath"), bytes);

    // The local file is changed first, so matching bytes afterwards can only come from the
    // download.
    WriteFileAtomic(Data("ItemDataPath"), std::string_view("changed locally"));
    TaskHandle down = client_.GetFile(UserFile("42", "ItemDataPath"), Data("ItemDataPath"));
    client_.Poll();
    ASSERT_EQ(down->State(), TaskState::Completed) << down->Error();
    EXPECT_EQ(ReadText(Data("ItemDataPath")), bytes);
}

TEST_F(LocalCloudStorageClientTest, FailedAndCancelledTransfersLeaveTheTargetAsItWas) {
    WriteFileAtomic(Data("ItemDataPath"), std::string_view("local"));
    TaskHandle missing = client_.GetFile(UserFile("42", "Nothing"), Data("ItemDataPath"));
    TaskHandle noLocal = client_.PutFile(Data("NoSuchFile"), UserFile("42", "ItemDataPath"));
    TaskHandle cancelled = client_.PutFile(Data("ItemDataPath"), UserFile("42", "ItemDataPath"));
    // Cancelled before the Poll that would have run the copy, so nothing reaches the bucket.
    client_.Cancel(cancelled);
    client_.Poll();
    EXPECT_EQ(missing->State(), TaskState::Faulted);
    EXPECT_EQ(noLocal->State(), TaskState::Faulted);
    EXPECT_EQ(cancelled->State(), TaskState::Cancelled);
    EXPECT_EQ(ReadText(Data("ItemDataPath")), "local");
    EXPECT_FALSE(std::filesystem::exists(tmp_ / "tarvel-cloud" / "tarvel" / "UserData" / "42" / "ItemDataPath"));
}

TEST_F(LocalCloudStorageClientTest, RefusesReferencesThatEscapeOrNameNoFile) {
    WriteFileAtomic(Data("ItemDataPath"), std::string_view("local"));
    StorageReference root = StorageReference::FromUrl("gs://tarvel");
    // The root names no file. The second climbs three levels from tarvel-cloud/tarvel/UserData up
    // to tmp_ and would name tmp_/data. The third is absolute, and std::filesystem drops the left
    // side when an absolute path is joined to it.
    for (const StorageReference& ref : {root, root.Child("UserData").Child("../../../data"), root.Child("/tmp/x")}) {
        TaskHandle up = client_.PutFile(Data("ItemDataPath"), ref);
        client_.Poll();
        EXPECT_EQ(up->State(), TaskState::Faulted) << ref.Url();
    }
    EXPECT_TRUE(log_.Contains("refused"));
    EXPECT_FALSE(std::filesystem::exists(tmp_ / "data" / "data"));
}

}  // namespace
}  // namespace engine

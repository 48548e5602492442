#include <gtest/gtest.h>

#include "engine/platform/CloudStorageClient.h"

namespace engine {
namespace {

TEST(StorageReference, BuildsPathsInsideTheBucket) {
    StorageReference root = StorageReference::FromUrl("gs://tarvel-backup.example");
    ASSERT_TRUE(root.IsValid());
    // A child may bring several segments at once; they are joined to the path with a single slash.
    StorageReference file = root.Child("UserData").Child("42/ItemDataPath");
    ASSERT_TRUE(file.IsValid());
    EXPECT_EQ(file.Bucket(), "tarvel-backup.example");
    EXPECT_EQ(file.Path(), "UserData/42/ItemDataPath");
    EXPECT_EQ(file.Url(), "gs://tarvel-backup.example/UserData/42/ItemDataPath");
    EXPECT_EQ(StorageReference::FromUrl("gs://b/UserData/1").Path(), "UserData/1");
}

TEST(StorageReference, RefusesPathsThatCouldLeaveTheirPlace) {
    StorageReference root = StorageReference::FromUrl("gs://bucket");
    for (const char* child : {"", "..", "../x", "UserData/../../etc", "/etc/passwd", "a//b", "a/", "./a", "a\\..\\b",
                              "UserData/."})
        EXPECT_FALSE(root.Child(child).IsValid()) << child;
    // The explicit length keeps the zero byte in the text; as a plain C string it would end after
    // the a.
    EXPECT_FALSE(root.Child(std::string_view("a\0b", 3)).IsValid());
    for (const char* url : {"", "bucket", "http://bucket", "gs://", "gs://..", "gs://a b", "gs://bucket/../x"})
        EXPECT_FALSE(StorageReference::FromUrl(url).IsValid()) << url;
    // An invalid reference stays invalid whatever is added to it.
    EXPECT_FALSE(root.Child("..").Child("ok").IsValid());
}

}  // namespace
}  // namespace engine

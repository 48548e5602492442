/*
 * Checks that a source keeps its playing time without an audio device, so code that waits for a
 * clip still sees it end.
 */
#include "engine/platform/LocalAudioOutput.h"

#include <cstdlib>

#include "engine/platform/ClipLibrary.h"
#include "tests/engine/platform/PlatformFixture.h"

namespace engine {
namespace {

class LocalAudioOutputTest : public PlatformFixture {};

TEST_F(LocalAudioOutputTest, WithoutADeviceItIsSilentButStillKeepsTime) {
    // Set before the output is built, so that its constructor already meets the dummy driver.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    LocalAudioOutput out;
    EXPECT_FALSE(out.HasDevice());
    ClipLibrary library;
    library.LoadFolder(std::filesystem::path(TARVEL_RESOURCES_DIR) / "Sounds");
    auto clip = library.Find("BtnClick");
    ASSERT_TRUE(clip);
    AudioSourceId s = out.CreateSource();
    out.PlayOneShot(s, clip, 1.0f);
    EXPECT_TRUE(out.IsPlaying(s));
    // The extra 0.05 s takes the time past the clip's end, whatever its length.
    out.Update(clip->Seconds() + 0.05f);
    EXPECT_FALSE(out.IsPlaying(s));
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace engine

/*
 * Captures what each LogSystem call writes and compares level and text line by line, in call
 * order.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/data/LogSystem.h"

using namespace Tarvel;
using engine::LogLevel;

TEST(LogSystem, ColourTagsAndLevels) {
    engine::LogCapture log;
    LogSystem::LogByColor("hi", "cyan");
    LogSystem::LogError("bad");
    LogSystem::LogSuccess("ok");
    LogSystem::LogWarning("hmm");
    LogSystem::Log("plain", nullptr);
    // The second argument selects another overload: with it the text stays plain and goes out at
    // Error level, while the call with "bad" alone writes a red line at Info level.
    LogSystem::LogError("broken", nullptr);
    struct Line { LogLevel level; const char* text; };
    std::vector<Line> expected{{LogLevel::Info, "<color=cyan>hi</color>"},   {LogLevel::Info, "<color=red>bad</color>"},
                               {LogLevel::Info, "<color=green>ok</color>"},  {LogLevel::Info, "<color=yellow>hmm</color>"},
                               {LogLevel::Info, "plain"},                    {LogLevel::Error, "broken"}};
    // Stops on a wrong count, since the loop indexes both lists by the same i.
    ASSERT_EQ(log.Lines().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(log.Lines()[i].level, expected[i].level) << i;
        EXPECT_EQ(log.Lines()[i].text, expected[i].text) << i;
    }
}

/*
 * Wraps text in colour tags for the log. The one-argument forms go through LogByColor and are info
 * entries, even LogError; the two-argument LogError writes a real error entry, with its text
 * untagged.
 */
#include "game/data/LogSystem.h"

#include <string>

#include "engine/core/Log.h"

namespace Tarvel {

void LogSystem::LogByColor(std::string_view text, std::string_view color) {
    engine::Log::Info("<color=" + std::string(color) + ">" + std::string(text) + "</color>");
}

void LogSystem::LogError(std::string_view text) { LogByColor(text, "red"); }
void LogSystem::LogSuccess(std::string_view text) { LogByColor(text, "green"); }
void LogSystem::LogWarning(std::string_view text) { LogByColor(text, "yellow"); }

void LogSystem::Log(std::string_view msg, const engine::Object*) { engine::Log::Info(msg); }
void LogSystem::LogError(std::string_view msg, const engine::Object*) { engine::Log::Error(msg); }

}  // namespace Tarvel

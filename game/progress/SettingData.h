/*
 * Holds four on/off flags as one record and hands them to a field visitor under fixed names; a
 * fresh record has the first three on and ratedGame off.
 */
#pragma once
// The record "SettingDataPath".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"

namespace Tarvel {

// The player's switches.
struct SettingData {
    static constexpr std::string_view TypeName = "SettingData";

    void Visit(engine::FieldVisitor& v) {
        v.Field("enableSoundFx", enableSoundFx);
        v.Field("enableMusic", enableMusic);
        v.Field("enableDigit", enableDigit);
        v.Field("ratedGame", ratedGame);
    }

    bool enableSoundFx = true;
    bool enableMusic = true;
    bool enableDigit = true;
    bool ratedGame = false;
};

}  // namespace Tarvel

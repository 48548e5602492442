#pragma once
// The record "FacebookUserDataPath": the logged-in player's id (which names their cloud folder), name and
// picture address; the decoded picture is kept beside it, not saved.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Field.h"
#include "engine/store/Png.h"

namespace Tarvel {

struct FacebookUserData {
    static constexpr std::string_view TypeName = "FacebookUserData";

    void Visit(engine::FieldVisitor& v) {
        v.Field("id", id);
        v.Field("name", name);
        v.Field("avatarUrl", avatarUrl);
    }

    std::string id;
    std::string name;
    std::string avatarUrl;
    std::optional<engine::Texture2D> _avatarTexture;
};

}  // namespace Tarvel

#pragma once
// The base record of an item of the battle framework (effects, perks, boosters).
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Field.h"
#include "engine/ui/Sprite.h"

namespace Dravik {

class TDItem {
public:
    static constexpr std::string_view TypeName = "Dravik.TDItem";

    virtual ~TDItem() = default;

    // Copies the five item fields.
    static void Clone(const TDItem& src, TDItem& tgt) {
        tgt.prefabID = src.prefabID;
        tgt.instanceID = src.instanceID;
        tgt.icon = src.icon;
        tgt.name = src.name;
        tgt.desp = src.desp;
    }

    void VisitItem(engine::FieldVisitor& v) {
        v.Field("prefabID", prefabID);
        v.Field("instanceID", instanceID);
        v.Field("iconName", icon.name);
        v.Field("name", name);
        v.Field("desp", desp);
    }

    int32_t prefabID = -1;
    int32_t instanceID = -1;
    engine::Sprite icon;
    std::string name = "Item";
    std::string desp = "Item's description";
};

}  // namespace Dravik

#pragma once
// The item sprite catalogue: which sprite of the item sheet "Sprites/ItemIcons" pictures each item, and which
// background sprite a group of items shares. Authored in "Sprites/ItemSprites.json":
//   { "itemSprites": [ { "name": "Mg_1", "ID": "Mg_1", "sprite": "Item_Mg_1", "others": ["Item_Mg_1_Evolve1"] } ],
//     "bgItemSprite": [ { "name": "Towers", "ID": ["Mg_1", "Mg_2"], "sprite": "Bg_Towers" } ] }
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "game/data/ItemID.h"

namespace Tarvel {

// One item's pictures: its main sprite and the looks of its evolve levels 1, 2, ... (sprite names of the sheet).
struct ItemSprite {
    static constexpr std::string_view TypeName = "ItemSprite";

    void Visit(engine::FieldVisitor& v) {
        v.Field("name", name);
        v.Field("ID", ID);
        v.Field("sprite", sprite);
        v.Field("others", others);
    }

    std::string              name;  // the member name of `ID`
    ItemID                   ID = ItemID::None;
    std::string              sprite;
    std::vector<std::string> others;
};

// A background sprite shared by the items it lists.
struct BGItemSprite {
    static constexpr std::string_view TypeName = "BGItemSprite";

    void Visit(engine::FieldVisitor& v) {
        v.Field("name", name);
        v.Field("ID", ID);
        v.Field("sprite", sprite);
    }

    std::string         name;
    std::vector<ItemID> ID;
    std::string         sprite;
};

// The catalogue as authored.
struct ItemSpriteCatalogue {
    static constexpr std::string_view Address = "Sprites/ItemSprites";
    static constexpr std::string_view SheetAddress = "Sprites/ItemIcons";

    // The catalogue under "<resources>/<path>.json"; empty (logged) when it is missing or unreadable. An entry of
    // the wrong shape is logged and left at its defaults.
    static ItemSpriteCatalogue Load(std::string_view path = Address);

    void Visit(engine::FieldVisitor& v) {
        v.Field("itemSprites", itemSprites);
        v.Field("bgItemSprite", bgItemSprite);
    }

    std::vector<ItemSprite>   itemSprites;
    std::vector<BGItemSprite> bgItemSprite;
};

}  // namespace Tarvel

#pragma once
// The story quests: a record class without fields and the list of them. No packaged table holds one and
// nothing loads it; the classes keep their stored names so that a stream of them can be read and written.
#include <string_view>

#include "engine/core/Field.h"
#include "game/data/ListTable.h"

namespace Tarvel {

struct StoryQuestRecord {
    static constexpr std::string_view TypeName = "Tarvel.StoryQuestRecord";

    void Visit(engine::FieldVisitor&) {}
};

struct StoryQuestTable : ListTable<StoryQuestRecord, "Tarvel.StoryQuestTable"> {};

}  // namespace Tarvel

#pragma once
// Authoring: the tower, effect and creep tables applied again to the database templates, so that balance edits in
// a table show on the templates without restarting. The running game never calls these.
#include <cstdint>

namespace Tarvel {

class TablesCsv {
public:
    // Every tower template takes the row of its object name; `forceReload` decodes the tower table first. A
    // template without a row keeps its values.
    static void LoadTowerCsv(bool forceReload);
    // The effect database is cleared and rebuilt with one effect per table row, in table order. `forceReload`
    // decodes the effect table first; a table that fails to decode leaves the database as it was. Returns the
    // database's new size.
    static int32_t LoadEffectCsv(bool forceReload);
    // Every creep template takes the row of its template id; one without a row keeps its values.
    static void LoadCreepCsv();
    // The booster catalogue is cleared and rebuilt with one booster per ability-table row, in table order.
    // `forceReload` decodes the ability table first; a table that fails to decode leaves the catalogue as it was.
    // Returns the catalogue's new size.
    static int32_t LoadAbilityCsv(bool forceReload);
};

}  // namespace Tarvel

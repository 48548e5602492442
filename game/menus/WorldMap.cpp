/*
 * Builds the scrolling list of campaign maps and keeps its level nodes, path lines and feature
 * locks in step with the player's progress. RegisterTemplates must run before Build, which loads
 * the map templates by name; MapCreator then serves them to the recycling list with the highest
 * map first. Each cell handed out gets Map::SetData, which passes every node its level record and
 * colours the lines between them. A tap on an open node stores the level and modes, then opens the
 * tower selection. LevelLock works apart from the list and follows the highest level through an
 * event.
 */
#include "game/menus/WorldMap.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Templates.h"
#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/MapTable.h"
#include "game/data/Tables.h"
#include "game/data/UnlockItemTalbe.h"
#include "game/menus/MenuUi.h"
#include "game/menus/PopupManager.h"
#include "game/menus/PopupMessage.h"
#include "game/menus/PopupSelectTower.h"
#include "game/menus/PopupUnlock.h"
#include "game/progress/ItemManager.h"
#include "game/progress/LevelDataManager.h"
#include "game/progress/MapDataManager.h"
#include "game/startup/UserData.h"
#include "game/tutorial/TutorialManager.h"

namespace Tarvel {

namespace {

// Looked up at each use instead of being kept. It is null while there is no user data, so callers
// test it.
LevelDataManager* Levels() {
    UserData* u = UserData::Instance();
    return u ? u->levelDataManager.get() : nullptr;
}

}  // namespace

// ---- LevelNode

void LevelNode::Visit(engine::FieldVisitor& v) {
    v.Field("unlocked", unlocked);
    v.Field("locked", locked);
    v.Field("stars", stars);
    v.Field("txtLevel", txtLevel);
    v.Field("btnSelect", btnSelect);
    v.Field("objPlaying", objPlaying);
    v.Field("boss", boss);
    v.Field("level", level);
}

void LevelNode::SetData(const LevelData* data, int32_t lvl, bool isBoss) {
    level = lvl;
    if (boss) boss->SetActive(isBoss);
    // A level is open when it has a record within the highest level reached (a record past it comes from a battle
    // opened directly, which unlocks nothing).
    LevelDataManager* levels = Levels();
    // With highest level 7, a record for level 9 is dropped here and the node shows as locked.
    // OnSelect later reads the same decision from levelData.
    if (data && levels && lvl > levels->highestLevel()) data = nullptr;
    levelData = data;
    if (unlocked) unlocked->SetActive(data != nullptr);
    if (locked) locked->SetActive(data == nullptr);
    if (data)
        for (size_t i = 0; i < stars.size() && int32_t(i) < data->star; ++i)
            if (stars[i]) stars[i]->SetActive(true);
    // Levels count from 0 inside and from 1 on screen, so level 0 reads "1".
    if (txtLevel) txtLevel->text = std::to_string(level + 1);
    if (btnSelect) {
        // SetData can run again on the same node; without the clear, one tap would call OnSelect
        // several times.
        btnSelect->onClick.Clear();
        btnSelect->onClick.Subscribe([this] { OnSelect(); });
    }
    // Called directly because the event reports later changes, not the present state.
    OnChangePlayingLevel();
    // One listener per node, removed when the node goes (the level data outlives the menu).
    if (levels && !playingListener_)
        playingListener_ = levels->OnChangePlayingLevel.Subscribe([this] { OnChangePlayingLevel(); });
}

// With playing level 8 and highest level 7, the minimum puts the marker on node 7.
void LevelNode::OnChangePlayingLevel() {
    LevelDataManager* levels = Levels();
    // The marker stands on the level being played, or on the highest one reached when that one is still locked.
    if (objPlaying)
        objPlaying->SetActive(levels && level == std::min(levels->playingLevel(), levels->highestLevel()));
}

void LevelNode::OnDestroy() {
    // The handler captured this node, so it must be gone before the node is freed.
    if (LevelDataManager* levels = Levels()) levels->OnChangePlayingLevel.Unsubscribe(playingListener_);
}

void LevelNode::OnSelect() {
    MenuUi::Sound("BtnClick");
    if (!levelData) {
        // A locked level says what opens it.
        LevelDataManager* levels = Levels();
        // The highest level reached is the one to win next, shown counted from 1: highest 7 reads
        // "Win level 8". Without level data it names level 1.
        const int32_t open = levels ? levels->highestLevel() + 1 : 1;
        PopupMessage::Show(LockedTitle, "Win level " + std::to_string(open) + " to go on to level " +
                                            std::to_string(level + 1) + ".");
        return;
    }
    // Level and modes are stored before the popup opens, so they are already in place when it
    // reads them.
    if (LevelDataManager* levels = Levels()) {
        levels->playingLevel(level);
        levels->PlayingMode = GameMode::Campaign;
        levels->ControlMode = GameModeControl::Tower_Defense;
    }
    if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup<PopupSelectTower>(PopupID::PopupSelectTower);
}

// ---- PathLine

void PathLine::Visit(engine::FieldVisitor& v) {
    v.Field("rectTransform", rectTransform);
    v.Field("image", image);
    v.Field("locked", locked);
    v.Field("unlocked", unlocked);
}

void PathLine::Start() {
    IsInit = true;
    tmpRect = {0, 0, 1, 1};
}

// Lays one upright picture between two points: centred on their midpoint, stretched to their
// distance and turned to their direction.
void PathLine::SetPath(engine::Vector2 start, engine::Vector2 end) {
    engine::Vector2 d{end.x - start.x, end.y - start.y};
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    transform()->SetLocalPosition({(start.x + end.x) / 2, (start.y + end.y) / 2, 0});
    // The signed angle from up to d about the depth axis.
    float angle = std::atan2(-d.x, d.y) * 180.0f / 3.14159265f;
    // A step straight up, (0, 115), gives 0 degrees; a step to the right, (160, 0), gives -90.
    transform()->SetLocalEulerAngles({0, 0, angle});
    // Only the height follows the distance; the line keeps its width.
    if (rectTransform) rectTransform->size = {rectTransform->size.x, length};
    tmpRect.height = length / nativeH;
}

void PathLine::SetUnlocked(bool isUnlocked) {
    if (!image) return;
    image->sprite = isUnlocked ? unlocked : locked;
    // A locked stretch is also drawn faint, so the two read apart without their pictures.
    image->color.a = isUnlocked ? 1.0f : 0.35f;
}

// ---- Map

void Map::Visit(engine::FieldVisitor& v) {
    v.Field("validate", validate);
    v.Field("mapID", mapID);
    v.Field("levelNodes", levelNodes);
    v.Field("pathLines", pathLines);
}

void Map::SetData(int32_t id) {
    mapID = id;
    MapDataManager* maps = MapDataManager::Instance();
    mapData = maps ? maps->GetMapData(id) : nullptr;
    if (!mapData) {
        engine::Log::Error("Map " + std::to_string(id) + ": no map record");
        return;
    }
    const std::vector<int32_t>& levelIDs = maps->levelIDs(*mapData);
    // Node i stands for the map's first level plus i, so a different count would bind nodes to
    // wrong levels. The nodes are then left as they are and the done event is not raised.
    if (levelNodes.size() != levelIDs.size()) {
        engine::Log::Error("levelNodeCount(" + std::to_string(levelNodes.size()) + ") != levelInMapCount(" +
                           std::to_string(levelIDs.size()) + ")");
        return;
    }
    // Each node shows its own level's record: the records need not run without a gap.
    LevelDataManager* levels = Levels();
    // The same limit as in LevelNode::SetData, needed here too because the path lines ask about
    // levels directly.
    auto open = [levels](int32_t lvl) -> const LevelData* {
        if (!levels || lvl > levels->highestLevel()) return nullptr;
        return levels->GetLevelData(lvl);
    };
    // Only the first id is read from the list; the others are counted up from it, so a map's
    // levels must be consecutive.
    int32_t first = levelIDs.empty() ? 0 : levelIDs.front();
    for (size_t i = 0; i < levelNodes.size(); ++i) {
        int32_t lvl = first + int32_t(i);
        bool isBoss = MapTable::IsBossLevel(lvl);
        if (levelNodes[i]) levelNodes[i]->SetData(open(lvl), lvl, isBoss);
        if (i + 1 < levelNodes.size() && i < pathLines.size() && pathLines[i])
            pathLines[i]->SetUnlocked(open(lvl + 1) != nullptr);
    }
    // Raised last, when nodes and lines already show the new data.
    OnMenuMapShowDone().Invoke();
}

// ---- MapCreator

void MapCreator::Visit(engine::FieldVisitor& v) {
    v.Field("mapPrefabs", mapPrefabs);
    v.Field("scroller", scroller);
    v.Field("cellSize", cellSize);
}

void MapCreator::Start() {
    if (!scroller) return;
    // The cell size and the source are set before LoadData, because the reload makes the list
    // depend on both.
    cellSize = scroller->height;
    scroller->scrolled.Subscribe([this](float position) { OnScroll(position); });
    scroller->source = this;
    LoadData();
    MapDataManager* maps = MapDataManager::Instance();
    int32_t highest = maps ? maps->highestMap() : 0;
    int32_t playing = maps ? maps->playingMap() : 0;
    // Index 0 is the highest map, so the index counts downwards: highest 4 and playing 1 jump to
    // index 3.
    scroller->JumpToDataIndex(highest - playing);
}

void MapCreator::LoadData() {
    MapDataManager* maps = MapDataManager::Instance();
    int32_t highest = maps ? maps->highestMap() : 0;
    _data.clear();
    // The highest map is included, so there is at least one cell even when it is 0.
    for (int32_t i = 0; i <= highest; ++i) _data.push_back(i);
    if (scroller) scroller->ReloadData();
}

int MapCreator::GetNumberOfCells(engine::RecyclingList&) { return int(_data.size()); }

float MapCreator::GetCellViewSize(engine::RecyclingList&, int) { return cellSize; }

engine::GameObject* MapCreator::GetCellView(engine::RecyclingList& list, int dataIndex) {
    // Reverses the order: with five maps, index 3 gives 5 - 1 - 3 = map 1. This must agree with
    // the jump in Start and the subtraction in OnScroll.
    int32_t id = int32_t(_data.size()) - 1 - dataIndex;
    if (id < 0 || size_t(id) >= mapPrefabs.size() || !mapPrefabs[size_t(id)]) {
        engine::Log::Error("MapCreator: no template of map " + std::to_string(id));
        return nullptr;
    }
    engine::GameObject* cell = list.GetCellView(mapPrefabs[size_t(id)].get());
    if (!cell) return nullptr;
    cell->SetName("Map " + std::to_string(id));
    // Filled on each request, since a cell object may have been used before and carry old content.
    if (Map* map = cell->GetComponent<Map>()) map->SetData(id);
    return cell;
}

void MapCreator::OnScroll(float position) {
    MapDataManager* maps = MapDataManager::Instance();
    int32_t highest = maps ? maps->highestMap() : 0;
    int inView = scroller ? scroller->GetCellViewIndexAtPosition(position) : 0;
    // The inverse of the list order: highest 4 with cell 3 in view is map 1.
    int32_t map = highest - inView;
    // Stored before the event is raised, so a listener that reads the state sees the new map.
    GameScope().State<InView>().map = map;
    OnMapInView().Invoke(map);
}

namespace {

// Level nodes in a snake of six columns, bottom row first, kept clear of the map page's side buttons (which stand
// at x = +-595, 150 wide).
engine::Vector2 NodePosition(int i) {
    int row = i / 6, col = i % 6;
    // Odd rows run from right to left, so the path turns without a jump. Node 5 is at (400, -230)
    // and node 6 right above it at (400, -115); node 8 is in row 1, column 5 - 2 = 3, at (80,
    // -115).
    if (row % 2 == 1) col = 5 - col;
    return {-400.0f + 160.0f * float(col), -230.0f + 115.0f * float(row)};
}

// Makes the object tree of one map with its nodes and lines but without player data, which
// Map::SetData fills in later.
engine::GameObject* BuildMap(engine::Scene& scene, int32_t mapID) {
    engine::GameObject* root = MenuUi::Node(nullptr, "Map" + std::to_string(mapID), {0, 0}, {1366, MapCreator::MapHeight}, &scene);
    auto* map = root->AddComponent<Map>();
    map->mapID = mapID;
    MenuUi::Panel(root->transform(), "Picture", {0, 0}, {980, MapCreator::MapHeight}, "Map" + std::to_string(mapID),
                  engine::Color::white());
    MenuUi::Label(root->transform(), "Name", {0, 285}, {400, 40}, "Map " + std::to_string(mapID + 1));
    // One node is made per level in the table; Map::SetData refuses a map whose node count differs
    // from its level count.
    size_t count = Tables::Instance().Map().GetAllLevelIdInMap(mapID).size();
    engine::GameObject* lines = MenuUi::Node(root->transform(), "Lines", {0, 0}, {1, 1});
    // Written as i + 1 < count because count - 1 would wrap around for a map without levels.
    for (size_t i = 0; i + 1 < count; ++i) {
        engine::Image* img = MenuUi::Panel(lines->transform(), "Line" + std::to_string(i), {0, 0}, {12, 10},
                                           "PathLocked", engine::Color::white());
        auto* line = img->gameObject()->AddComponent<PathLine>();
        line->image = img;
        // Must be assigned before SetPath, which skips the stretching when there is no rect
        // transform.
        line->rectTransform = img->gameObject()->GetComponent<engine::RectTransform>();
        line->SetPath(NodePosition(int(i)), NodePosition(int(i) + 1));
        map->pathLines.push_back(line);
    }
    for (size_t i = 0; i < count; ++i) {
        engine::GameObject* go = MenuUi::Node(root->transform(), "Node" + std::to_string(i), NodePosition(int(i)), {90, 90});
        auto* node = go->AddComponent<LevelNode>();
        engine::Button* btn = MenuUi::MakeButton(go->transform(), "BtnSelect", {0, 0}, {90, 90}, "", nullptr,
                                                 {0.3f, 0.5f, 0.9f, 1});
        node->btnSelect = btn;
        node->txtLevel = btn->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();
        node->unlocked = MenuUi::Node(go->transform(), "Unlocked", {0, 0}, {90, 90});
        engine::Image* lockMark = MenuUi::Panel(go->transform(), "Locked", {0, 0}, {90, 90}, "NodeLocked", engine::Color::white());
        lockMark->raycastTarget = false;  // a tap reaches the node, which says why it is locked
        node->locked = lockMark->gameObject();
        for (int s = 0; s < 3; ++s) {
            // The stars hang under the unlocked part, so a locked node hides them as well. They
            // sit at x -28, 0 and 28 and start hidden; SetData shows as many as the record has.
            engine::Image* star = MenuUi::Panel(node->unlocked->transform(), "Star" + std::to_string(s),
                                                {-28.0f + 28.0f * float(s), -52}, {26, 26}, "Star", engine::Color::yellow());
            star->gameObject()->SetActive(false);
            node->stars.push_back(star->gameObject());
        }
        engine::Image* playing = MenuUi::Panel(go->transform(), "Playing", {0, 58}, {30, 30}, "PlayingMark", {1, 0.5f, 0, 1});
        node->objPlaying = playing->gameObject();
        engine::Image* bossMark = MenuUi::Panel(go->transform(), "Boss", {36, 36}, {30, 30}, "BossMark", engine::Color::white());
        node->boss = bossMark->gameObject();
        bossMark->gameObject()->SetActive(false);
        map->levelNodes.push_back(node);
    }
    return root;
}

}  // namespace

void MapCreator::RegisterTemplates() {
    // MaxMap itself is included. The id is captured by value because the builder runs after this
    // loop has ended.
    for (int32_t m = 0; m <= MapDataManager::MaxMap; ++m)
        engine::Templates::Register("Maps/Map" + std::to_string(m), [m](engine::Scene& s) { return BuildMap(s, m); });
}

void MapCreator::Build(engine::Transform* page) {
    engine::GameObject* listObject = MenuUi::Node(page, "MapList", {0, -10}, {1366, MapHeight});
    engine::GameObject* content = MenuUi::Node(listObject->transform(), "Content", {0, 0}, {1366, MapHeight});
    auto* list = listObject->AddComponent<engine::RecyclingList>();
    list->content = content->transform();
    list->height = MapHeight;
    auto* creator = listObject->AddComponent<MapCreator>();
    // Start returns at once without a scroller, so it is assigned here, right after the component
    // is added.
    creator->scroller = list;
    // Loaded in id order: GetCellView uses the map id as the index into this list.
    for (int32_t m = 0; m <= MapDataManager::MaxMap; ++m)
        creator->mapPrefabs.push_back(engine::Templates::Load("Maps/Map" + std::to_string(m)));
}

// ---- LevelLock

void LevelLock::Visit(engine::FieldVisitor& v) {
    v.Field("lockID", lockID);
    v.Field("lockObj", lockObj);
    v.Field("lockObjButton", lockObjButton);
    v.Field("unlockObj", unlockObj);
    v.Field("txtMsg", txtMsg);
    v.Field("tmp_unlockLvl", tmp_unlockLvl);
}

void LevelLock::OnEnable() {
    // The handle test prevents a second subscription while one is still held.
    if (LevelDataManager* levels = Levels(); levels && !highestListener_)
        highestListener_ = levels->OnChangeHighestLevel.Subscribe([this] { Refresh(); });
}

void LevelLock::OnDisable() {
    if (LevelDataManager* levels = Levels()) levels->OnChangeHighestLevel.Unsubscribe(highestListener_);
    // The handle is emptied so that the next OnEnable subscribes again.
    highestListener_ = {};
}

void LevelLock::Start() {
    const UnlockItemRecord* row = Tables::Instance().UnlockItems().Get(lockID);
    if (!row) engine::Log::Error("LevelLock: no unlock row for " + std::to_string(int32_t(lockID)));
    // A missing row gives level 0, which every player has reached, so the item shows as open after
    // the error is logged.
    unlockLevel = row ? row->LevelUnlock : 0;
    if (txtMsg) txtMsg->text = "Unlock at level " + std::to_string(unlockLevel + 1);
    if (tmp_unlockLvl) tmp_unlockLvl->text = "Lv " + std::to_string(unlockLevel);
    // Needs unlockLevel from above; later calls come from the highest level event.
    Refresh();
}

// Shows the locked or open state, then records an open item once in the saved list and announces
// it if it has only just opened.
void LevelLock::Refresh() {
    LevelDataManager* levels = Levels();
    int32_t highest = levels ? levels->highestLevel() : 0;
    // Reaching the level is enough: with unlock level 5, highest 4 is locked and highest 5 is
    // open.
    bool isLocked = highest < unlockLevel;
    if (lockObj) lockObj->SetActive(isLocked);
    if (lockObjButton) lockObjButton->SetActive(isLocked);
    if (unlockObj) unlockObj->SetActive(!isLocked);
    UserData* u = UserData::Instance();
    ItemManager* items = u ? u->itemManager.get() : nullptr;
    if (!items || !items->itemData) return;
    // A reference into the item data, so the entry added below is part of what Save is called for.
    std::vector<LevelUnlockID>& announced = items->itemData->unlockedItem;
    // During a tutorial nothing is recorded either, so a later Refresh can still make the
    // announcement.
    if (TutorialManager::IsPlaying() || isLocked ||
        std::find(announced.begin(), announced.end(), lockID) != announced.end())
        return;
    // Recorded before the popup is shown, so another Refresh finds the entry and does not announce
    // it twice.
    announced.push_back(lockID);
    items->Save();
    // A player already past the level, say highest 8 with unlock level 5, gets the entry recorded
    // without a popup.
    if (highest == unlockLevel) PopupUnlock::ShowUnlock(lockID, lockObjButton.get());
}

}  // namespace Tarvel

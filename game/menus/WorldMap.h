#pragma once
// The world-map panel: a vertical list of maps (the highest opened map on top), each a picture with one node
// per level and a path line between consecutive nodes; and the level locks of menu features that open with
// campaign progress.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RecyclingList.h"
#include "game/data/GameRoot.h"
#include "game/data/LevelUnlockID.h"
#include "game/data/Singleton.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}

namespace Tarvel {

struct LevelData;
struct MapData;

class LevelNode : public engine::Component {
public:
    static constexpr const char* LockedTitle = "Locked";
    void SetData(const LevelData* levelData, int32_t level, bool isBoss);
    void OnSelect();
    void OnChangePlayingLevel();
    void OnDestroy() override;
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::GameObject>              unlocked;
    engine::Ref<engine::GameObject>              locked;
    std::vector<engine::Ref<engine::GameObject>> stars;
    engine::Ref<engine::Text>                    txtLevel;
    engine::Ref<engine::Button>                  btnSelect;
    engine::Ref<engine::GameObject>              objPlaying;
    engine::Ref<engine::GameObject>              boss;
    const LevelData*                             levelData = nullptr;
    int32_t                                      level = 0;

private:
    engine::EventToken playingListener_;
};

class PathLine : public engine::Component {
public:
    static constexpr float nativeH = 17;

    void SetPath(engine::Vector2 start, engine::Vector2 end);
    void SetUnlocked(bool isUnlocked);
    void Start() override;
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Image>         image;
    std::string                        locked = "PathLocked";
    std::string                        unlocked = "PathUnlocked";
    engine::Rect                       tmpRect;
    bool                               IsInit = false;
};

class Map : public engine::Component {
public:
    void SetData(int32_t mapID);
    void Visit(engine::FieldVisitor& v) override;

    bool                               validate = false;
    int32_t                            mapID = 0;
    MapData*                           mapData = nullptr;
    std::vector<engine::Ref<LevelNode>> levelNodes;
    std::vector<engine::Ref<PathLine>>  pathLines;
    // The running game's: the map finished showing its levels.
    static engine::Event<>& OnMenuMapShowDone() { return GameScope().State<MapShowDone>().event; }
    struct MapShowDone {
        engine::Event<> event;
    };
};

class MapCreator : public Singleton<MapCreator>, public engine::RecyclingListSource {
public:
    static constexpr float MapHeight = 620;

    void Start() override;
    void LoadData();
    int GetNumberOfCells(engine::RecyclingList& list) override;
    float GetCellViewSize(engine::RecyclingList& list, int dataIndex) override;
    engine::GameObject* GetCellView(engine::RecyclingList& list, int dataIndex) override;
    // Tells the star chest which map is in view (the highest opened map minus the cell index at the position).
    void OnScroll(float position);
    // The running game's map in view, and its change; the star chest of the world map shows that map.
    static int32_t mapInView() { return GameScope().State<InView>().map; }
    static engine::Event<int32_t>& OnMapInView() { return GameScope().State<InView>().changed; }

    // The map list inside the world-map page, and the map templates "Maps/Map<i>".
    static void Build(engine::Transform* page);
    static void RegisterTemplates();

    void Visit(engine::FieldVisitor& v) override;

    std::vector<engine::Ref<engine::GameObject>> mapPrefabs;
    std::vector<int32_t>                         _data;
    engine::Ref<engine::RecyclingList>           scroller;
    float                                        cellSize = MapHeight;

private:
    struct InView {
        int32_t                map = 0;
        engine::Event<int32_t> changed;
    };
};

class LevelLock : public engine::Component {
public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Refresh();
    void Visit(engine::FieldVisitor& v) override;

    LevelUnlockID                   lockID = LevelUnlockID::None;
    engine::Ref<engine::GameObject> lockObj;
    engine::Ref<engine::GameObject> lockObjButton;
    engine::Ref<engine::GameObject> unlockObj;
    engine::Ref<engine::Text>       txtMsg;
    engine::Ref<engine::Text>       tmp_unlockLvl;
    int32_t                         unlockLevel = 0;

private:
    engine::EventToken highestListener_;
};

}  // namespace Tarvel

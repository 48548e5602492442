/*
 * Joins the waypoints of the start route and of the routes walkers take after it into one point
 * list for the line renderer; start-up and the tower event share one delayed redraw, while the
 * per-frame update only shifts the texture.
 */
#include "game/battle/PathIndicator.h"

#include "engine/anim/LineRenderer.h"
#include "engine/core/Field.h"
#include "engine/time/Time.h"
#include "game/battle/Path.h"
#include "game/combat/Dravik.h"

namespace Dravik {

void PathIndicator::OnEnable() {
    newTowerToken = Dravik::onNewTowerE.Subscribe([this](UnitTower*) { DrawInTwoFrames(); });
}

void PathIndicator::OnDisable() { Dravik::onNewTowerE.Unsubscribe(newTowerToken); }

void PathIndicator::Start() { DrawInTwoFrames(); }

void PathIndicator::DrawInTwoFrames() {
    StartRoutine([](PathIndicator* self) -> engine::Routine {
        co_await engine::WaitNextFrame{};
        co_await engine::WaitNextFrame{};
        self->Draw();
    }(this));
}

void PathIndicator::Draw() {
    if (!path || !rend) return;
    std::vector<engine::Vector3> points = path->GetAllWaypointList();
    Path* last = path.get();
    nextPath = last->IsEnd() ? nullptr : last->GetNextShortestPath();
    // The guard stops a chain that never reaches an end: with 4 routes the loop adds at most 5
    // further ones.
    for (size_t guard = 0; nextPath && guard < Path::GetIndividualPathList().size() + 1; ++guard) {
        std::vector<engine::Vector3> more = nextPath->GetAllWaypointList();
        points.insert(points.end(), more.begin(), more.end());
        last = nextPath;
        nextPath = last->IsEnd() ? nullptr : last->GetNextShortestPath();
    }
    // A looping end that does not warp gets its own first waypoint again, which draws the segment
    // closing the loop.
    if (last->loop && !last->warpToStart) points.push_back(last->GetFirstWP());
    rend->SetPositions(points);
}

void PathIndicator::Update() {
    if (rend) rend->mainTextureOffset.x = -float(engine::Time::time()) * scrollSpeed;
}

void PathIndicator::Visit(engine::FieldVisitor& v) {
    v.Field("path", path);
    v.Field("rend", rend);
    v.Field("scrollSpeed", scrollSpeed);
}

}  // namespace Dravik

/*
 * Turns the scene's routes into a graph that creeps follow. Init links the routes, cuts each one
 * into sections (plain points or platforms with a searched way) and lists the chains from a start
 * to an end. Distances along those chains pick the next route at a fork, once respecting blocked
 * ways and once, for the bypass, ignoring them. When a platform changes, UpdatePlatformPath
 * searches its sections again and redirects or reverses creeps; the choice between routes is
 * refreshed separately by UpdateDistToEndOnAllPath. Routes point at each other with raw pointers,
 * so OnDestroy has to take a route out of the places that hold it.
 */
#include "game/battle/Path.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/battle/AStar.h"
#include "game/battle/BuildPlatform.h"
#include "game/battle/CreepMover.h"
#include "game/combat/Dravik.h"
#include "game/data/GameRoot.h"

namespace Dravik {

using engine::Vector3;

namespace {

// Stands for "cannot be reached": adding a length leaves it infinite, and it loses against a
// finite distance.
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Gives GetWP something lasting to return by reference when the index is out of range.
const std::vector<Vector3> kNoPoints;

// A null list means that nothing is ignored.
bool Contains(const std::vector<Path*>* list, const Path* p) {
    return list && std::find(list->begin(), list->end(), p) != list->end();
}

// An empty way measures 0, the same as a single point, so a length of 0 does not show that a way
// exists.
float WayLength(const std::vector<Vector3>& way) {
    float d = 0;
    for (size_t i = 1; i < way.size(); ++i) d += Vector3::Distance(way[i - 1], way[i]);
    return d;
}

std::string NameOf(const Path* p) { return p->gameObject() ? p->gameObject()->name() : std::string("?"); }

// Depth-first walk of the links (a loop route leads nowhere): every link that closes a cycle is reported and,
// when `drop` is set, removed from its route.
void FindCycles(const std::vector<Path*>& paths, bool drop, std::vector<std::string>& problems) {
    // Only a link to a route still on the walk closes a cycle. In A to B to C to A, the link from
    // C finds A at 1 and is reported; where A and B both lead to C, the second visit finds C at 2
    // and is fine.
    std::unordered_map<const Path*, int> state;  // 0 unseen, 1 on the walk, 2 done
    std::function<void(Path*)> walk = [&](Path* p) {
        state[p] = 1;
        if (!p->loop) {
            for (size_t i = 0; i < p->nextPath.size(); ++i) {
                Path* n = p->nextPath[i].get();
                if (!n) continue;
                int s = state[n];
                if (s == 1) {
                    problems.push_back("route " + NameOf(p) + " leads back to " + NameOf(n) +
                                       " without a loop route");
                    if (drop) {
                        p->nextPath.erase(p->nextPath.begin() + long(i));
                        // Erasing moves the next link into this slot, so the index steps back to
                        // look at it. At index 0 it wraps around and the loop's increment brings
                        // it back to 0.
                        --i;
                    }
                } else if (s == 0) {
                    walk(n);
                }
            }
        }
        state[p] = 2;
    };
    for (Path* p : paths)
        if (state[p] == 0) walk(p);
}

}  // namespace

// ---- the graph ------------------------------------------------------------------------------------------------

Path::State& Path::S() { return Tarvel::BattleScope().State<State>(); }

void Path::Init() { Init(engine::GameObject::FindObjectsOfType<Path>()); }

// Cycles are dropped first, because the recursive walks over `nextPath` and `prevPath` later on
// rely on coming to an end. Init can run again on the same routes, since it clears the shared
// lists and the state of each route before building.
void Path::Init(const std::vector<Path*>& paths) {
    S().individualPathList.clear();
    S().completePathList.clear();
    std::vector<std::string> problems;
    FindCycles(paths, true, problems);
    for (const std::string& line : problems) engine::Log::Error("Path: " + line + "; that link is dropped");
    // Resetting needs a loop of its own: InitImpl writes into the `prevPath` and
    // `blockedEntryPoint` of the following routes, and a reset done in the same loop would wipe
    // what earlier routes had entered.
    for (Path* p : paths) {
        p->prevPath.clear();
        p->blockedEntryPoint.clear();
        p->blockedSec.clear();
        p->wpSecList.clear();
        p->creepOnPath.clear();
        p->nextShortestIdx = 0;
        p->nextShortestIdxBypass = 0;
        p->hasValidDestination = true;
    }
    for (Path* p : paths) {
        p->InitImpl();
        S().individualPathList.push_back(p);
    }
    // Extends the chain by each next route in turn and stores it at a loop route or one with no
    // next. Each branch gets its own copy: A leading to B and C, which both lead to D, gives the
    // chains A-B-D and A-C-D.
    std::function<void(std::vector<Path*>&)> link = [&](std::vector<Path*>& chain) {
        Path* r = chain.back();
        if (r->loop || r->nextPath.empty()) {
            S().completePathList.push_back(chain);
            return;
        }
        for (auto& ref : r->nextPath) {
            Path* n = ref.get();
            if (!n || n == r || std::find(chain.begin(), chain.end(), n) != chain.end()) continue;
            std::vector<Path*> next = chain;
            next.push_back(n);
            link(next);
        }
    };
    for (Path* p : S().individualPathList)
        if (p->IsStart()) {
            std::vector<Path*> chain{p};
            link(chain);
        }
    // From here on GetAllStartingPath answers from the chains instead of searching the scene.
    S().playing = true;
    // Both updates compare the finished chains, so they have to come after the linking above.
    UpdateDistToEndOnAllPath();
    if (AStar::EnableFlyingBypass()) UpdateBypassRouteOnAllPath();
}

// Only reports and changes no route. A list whose entries are all empty gets two lines, one for
// having no waypoint and one for missing some; an empty list gets just the first.
std::vector<std::string> Path::ValidateGraph(const std::vector<Path*>& paths) {
    std::vector<std::string> problems;
    for (Path* p : paths) {
        int waypoints = 0;
        for (auto& t : p->waypointTList) waypoints += t ? 1 : 0;
        if (waypoints == 0) problems.push_back("route " + NameOf(p) + " has no waypoint");
        if (int(p->waypointTList.size()) != waypoints) problems.push_back("route " + NameOf(p) + " misses a waypoint");
        for (auto& n : p->nextPath)
            if (!n) problems.push_back("route " + NameOf(p) + " names a next route that does not exist");
    }
    FindCycles(paths, false, problems);
    return problems;
}

void Path::InitImpl() {
    if (!loop) {
        // Empty links go before the sections are built, because `exitNodeIDList` and `wpListList`
        // are filled in the order of `nextPath` and share its indices.
        nextPath.erase(std::remove_if(nextPath.begin(), nextPath.end(), [](auto& r) { return !r; }), nextPath.end());
        // The two lists grow together, so an index found in `prevPath` is also the index of that
        // route's blocked flag. A loop route does not enter itself anywhere.
        for (auto& n : nextPath) {
            n->prevPath.push_back(this);
            n->blockedEntryPoint.push_back(false);
        }
    }
    std::vector<engine::Transform*> wps;
    for (auto& t : waypointTList)
        if (t) wps.push_back(t.get());
    for (size_t i = 0; i < wps.size(); ++i) {
        WPSection sec;
        sec.parentPath = this;
        sec.index = int(i);
        sec.wpT = wps[i];
        sec.wpPos = wps[i]->position();
        BuildPlatform* platform = wps[i]->gameObject()->layer() == Dravik::GetLayerPlatform()
                                      ? wps[i]->GetComponent<BuildPlatform>()
                                      : nullptr;
        bool last = i + 1 == wps.size();
        // A platform needs a waypoint before it to give the entry side, so the first waypoint is
        // always a plain point. A platform in the middle is crossed towards the next waypoint; one
        // at the end counts only when the route goes on to other routes.
        bool crossing = platform && i > 0 && !last;
        bool branching = platform && i > 0 && last && !loop && !nextPath.empty();
        if (platform && (crossing || branching) && !platform->formatted) platform->Format(AStar::GetGridSize(), false);
        if (platform && (crossing || branching) && platform->nodeGraph.empty()) {
            engine::Log::Error("Path: platform " + platform->gameObject()->name() + " has no grid");
            // Without a grid there are no nodes to search, so the waypoint is handled as a plain
            // point.
            crossing = branching = false;
        }
        if (crossing || branching) {
            platform->walkable = true;
            platform->AddPath(this);
            sec.isPlatform = true;
            sec.platform = platform;
            sec.wpT = platform->transform();
            sec.entryNodeID = platform->GetNearestNode(wps[i - 1]->position(), 1)->ID;
        }
        if (crossing) {
            sec.exitNodeID = platform->GetNearestNode(wps[i + 1]->position(), 1)->ID;
            sec.wpList = platform->searchPath(sec.entryNodeID, sec.exitNodeID, -1, true);
            sec.wpListBypass = {sec.GetEntryPoint(), sec.GetExitPoint(0)};
            // An empty search result means that no way crosses the platform, and the section
            // starts out blocked.
            if (sec.wpList.empty()) AddBlockSec(int(i));
        } else if (branching) {
            sec.branch = true;
            Vector3 entry = sec.GetEntryPoint();
            int nearest = -1;
            float nearestDist = 0;
            for (auto& n : nextPath) {
                int exit = platform->GetNearestNode(n->GetFirstWPOfWaypoints(), 1)->ID;
                sec.exitNodeIDList.push_back(exit);
                sec.wpListList.push_back(platform->searchPath(sec.entryNodeID, exit, -1, true));
                float d = Vector3::Distance(entry, platform->GetNode(exit)->pos);
                // The bypass goes straight to the exit nearest to the entry; on a tie the earlier
                // next route keeps its place.
                if (nearest < 0 || d < nearestDist) {
                    nearest = exit;
                    nearestDist = d;
                }
            }
            sec.exitNodeID = sec.exitNodeIDList.front();
            sec.wpListBypass = {entry, platform->GetNode(nearest)->pos};
            bool any = false;
            // A missing way closes only that next route's entry from this one. The section itself
            // is blocked only when no exit can be reached. AddBlockedEntry finds its slot because
            // this route was added to `prevPath` at the top of the method.
            for (size_t k = 0; k < sec.wpListList.size(); ++k) {
                if (sec.wpListList[k].empty()) nextPath[k]->AddBlockedEntry(this);
                else any = true;
            }
            if (!any) AddBlockSec(int(i));
        } else {
            sec.wpList = {sec.wpPos};
        }
        wpSecList.push_back(std::move(sec));
    }
    UpdateDistance(false);
    UpdateDistance(true);
}

// Reads the transforms and not the sections, because InitImpl asks this of next routes that may
// not have built their sections yet. Without a waypoint the result is the zero vector.
Vector3 Path::GetFirstWPOfWaypoints() const {
    for (auto& t : waypointTList)
        if (t) return t->position();
    return {};
}

// While playing, a start is listed once for each of its chains, so a start with two chains appears
// twice. Before that, a route is a start when no route names it as next.
std::vector<Path*> Path::GetAllStartingPath() {
    std::vector<Path*> out;
    if (S().playing) {
        for (auto& chain : S().completePathList) out.push_back(chain.front());
        return out;
    }
    std::vector<Path*> all = engine::GameObject::FindObjectsOfType<Path>();
    for (Path* p : all) {
        bool isNext = false;
        for (Path* q : all)
            for (auto& n : q->nextPath) isNext = isNext || n.get() == p;
        if (!isNext) out.push_back(p);
    }
    return out;
}

// Walks backwards and adds each start once, even when several ways lead back to it. The list is
// not cleared, so results of several calls can be gathered in it.
void Path::GetAllStartingPathOfPath(Path* path, std::vector<Path*>& list) {
    if (!path) return;
    if (path->IsStart()) {
        if (std::find(list.begin(), list.end(), path) == list.end()) list.push_back(path);
        return;
    }
    for (Path* p : path->prevPath) GetAllStartingPathOfPath(p, list);
}

// Compares the chains that run through the route and returns the route that follows it in the best
// one. The result is null when the route ends its chains or, without bypass, when all of them are
// blocked further on.
Path* Path::GetNextShortestPath(Path* path, bool bypass) {
    Path* best = nullptr;
    float bestDist = kInfinity;
    bool any = false;
    for (auto& chain : S().completePathList) {
        auto at = std::find(chain.begin(), chain.end(), path);
        if (at == chain.end() || at + 1 == chain.end()) continue;
        float total = 0;
        bool walked = true;
        for (auto it = at; it + 1 != chain.end(); ++it) {
            Path* j = *it;
            Path* n = *(it + 1);
            // One blocked route, or one closed entry on the way, rules out the whole chain; the
            // bypass skips this test.
            if (!bypass && (n->IsBlocked() || n->IsEntryBlocked(j))) {
                walked = false;
                break;
            }
            int idx = j->IndexOfNext(n);
            bool branching = j->HasBranchingPlatformEnd();
            if (branching) total += j->GetDistance(false, idx, bypass);
            total += Vector3::Distance(j->GetLastWP(branching ? idx : 0), n->GetFirstWP());
            int k = 0;
            if (n->HasBranchingPlatformEnd() && it + 2 != chain.end()) k = n->IndexOfNext(*(it + 2));
            total += n->GetDistance(false, k, bypass);
        }
        if (!walked) continue;
        // The comparison is strict, so of two equally long chains the earlier one wins and the
        // choice does not flip between updates.
        if (!any || total < bestDist) {
            any = true;
            bestDist = total;
            best = *(at + 1);
        }
    }
    return best;
}

// True when some unblocked line of next routes leads to an end. A blocked route fails at once,
// whatever follows it, and ignored routes are treated as if they were not linked.
bool Path::HasValidDestination(Path* path, const std::vector<Path*>* ignoreList) {
    if (!path || path->IsBlocked()) return false;
    if (path->IsEnd()) return true;
    for (auto& ref : path->nextPath) {
        Path* n = ref.get();
        if (n && !Contains(ignoreList, n) && HasValidDestination(n, ignoreList)) return true;
    }
    return false;
}

// Looks for a way round this route: first among the other routes that follow its predecessors,
// then, if none will do, one step further back for each predecessor. With S leading to A and B,
// the alternative to A is B. A start has nothing before it and so no alternative.
bool Path::HasAlternatePath(Path* path, const std::vector<Path*>* ignoreList) {
    if (!path || path->IsStart()) return false;
    for (Path* p : path->prevPath)
        for (auto& ref : p->nextPath) {
            Path* n = ref.get();
            if (!n || n == path || Contains(ignoreList, n)) continue;
            // The cached flag and the entry test are cheap and come first, sparing the recursive
            // search where it cannot succeed.
            if (n->hasValidDestination && !n->IsEntryBlocked(p) && HasValidDestination(n, ignoreList)) return true;
        }
    for (Path* p : path->prevPath)
        if (HasAlternatePath(p, ignoreList)) return true;
    return false;
}

// The passes build on each other: CalculateDistToEnd follows `nextShortestIdx` and stops at routes
// whose `hasValidDestination` is false, so both must be current for all routes before a distance
// is taken.
void Path::UpdateDistToEndOnAllPath() {
    for (Path* route : S().individualPathList) {
        if (route->nextPath.size() <= 1 || route->loop) continue;
        Path* s = GetNextShortestPath(route, false);
        int idx = s ? route->IndexOfNext(s) : -1;
        // Creeps are redirected only when the choice really changes. An index of -1 means that no
        // next route can be reached.
        if (idx != route->nextShortestIdx) {
            route->nextShortestIdx = idx;
            route->UpdateCreepPathInBranchingPlatformEnd();
        }
    }
    for (Path* route : S().individualPathList) route->hasValidDestination = HasValidDestination(route, nullptr);
    for (Path* route : S().individualPathList) route->cachedDistToEnd = route->CalculateDistToEnd(0);
}

// Sets only the bypass choice; unlike the method above it redirects no creeps.
void Path::UpdateBypassRouteOnAllPath() {
    for (Path* route : S().individualPathList) {
        if (route->nextPath.size() <= 1 || route->loop) continue;
        Path* s = GetNextShortestPath(route, true);
        route->nextShortestIdxBypass = s ? route->IndexOfNext(s) : -1;
    }
}

// ---- one route ------------------------------------------------------------------------------------------------

int Path::IndexOfNext(const Path* n) const {
    for (size_t i = 0; i < nextPath.size(); ++i)
        if (nextPath[i].get() == n) return int(i);
    return -1;
}

int Path::IndexOfPrev(const Path* p) const {
    for (size_t i = 0; i < prevPath.size(); ++i)
        if (prevPath[i] == p) return int(i);
    return -1;
}

// A route that is not among the predecessors counts as not blocked.
bool Path::IsEntryBlocked(const Path* prevP) const {
    int i = IndexOfPrev(prevP);
    return i >= 0 && i < int(blockedEntryPoint.size()) && blockedEntryPoint[size_t(i)];
}

void Path::AddBlockedEntry(const Path* prevP) {
    int i = IndexOfPrev(prevP);
    if (i >= 0 && i < int(blockedEntryPoint.size())) blockedEntryPoint[size_t(i)] = true;
}

void Path::RemoveBlockedEntry(const Path* prevP) {
    int i = IndexOfPrev(prevP);
    if (i >= 0 && i < int(blockedEntryPoint.size())) blockedEntryPoint[size_t(i)] = false;
}

void Path::AddBlockSec(int idx) {
    // Each index is held at most once, however often the section is reported as blocked.
    if (!IsSecBlocked(idx)) blockedSec.push_back(idx);
}

void Path::RemoveBlockSec(int idx) { blockedSec.erase(std::remove(blockedSec.begin(), blockedSec.end(), idx), blockedSec.end()); }

bool Path::IsSecBlocked(int idx) const { return std::find(blockedSec.begin(), blockedSec.end(), idx) != blockedSec.end(); }

void Path::OnCreepEnter(CreepMover* unit) {
    if (std::find(creepOnPath.begin(), creepOnPath.end(), unit) == creepOnPath.end()) creepOnPath.push_back(unit);
}

void Path::OnCreepExit(CreepMover* unit) {
    creepOnPath.erase(std::remove(creepOnPath.begin(), creepOnPath.end(), unit), creepOnPath.end());
}

bool Path::HasBranchingPlatformEnd() const { return !wpSecList.empty() && wpSecList.back().branch; }

// The pointer goes into the section list and is no longer valid once Init rebuilds it.
WPSection* Path::GetWpSec(int idx) {
    return idx >= 0 && idx < int(wpSecList.size()) ? &wpSecList[size_t(idx)] : nullptr;
}

const std::vector<Vector3>& Path::GetWP(int idx, bool bypass) const {
    if (idx < 0 || idx >= int(wpSecList.size())) return kNoPoints;
    return wpSecList[size_t(idx)].GetWaypointList(nextShortestIdx, bypass);
}

Vector3 Path::GetSpawnPoint() const { return wpSecList.empty() ? Vector3{} : wpSecList.front().GetEntryPoint(); }

Vector3 Path::GetFirstWP() const { return wpSecList.empty() ? GetFirstWPOfWaypoints() : wpSecList.front().wpPos; }

// `idx` is an index into `nextPath` and matters only at a branching end, where each next route has
// its own exit.
Vector3 Path::GetLastWP(int idx) const {
    if (wpSecList.empty()) return {};
    if (HasBranchingPlatformEnd()) return wpSecList.back().GetExitPoint(idx);
    return wpSecList.back().wpPos;
}

Path* Path::GetNextShortestPath() const { return Next(nextShortestIdx); }

Path* Path::GetNextShortestPathFlying() const { return Next(nextShortestIdxBypass); }

// At a branching end a negative index asks for the currently chosen next route; if there is none,
// the result is infinity. The bypass keeps a single length, so the index is ignored there.
float Path::GetDistance(bool recalculate, int nextPathIdx, bool bypass) {
    if (recalculate) UpdateDistance(bypass);
    if (bypass) return cachedDistanceBypass;
    if (HasBranchingPlatformEnd()) {
        int i = nextPathIdx < 0 ? nextShortestIdx : nextPathIdx;
        return i >= 0 && i < int(cachedDistList.size()) ? cachedDistList[size_t(i)] : kInfinity;
    }
    return cachedDistance;
}

void Path::UpdateDistance(bool bypass) {
    if (bypass) {
        cachedDistanceBypass = 0;
        for (size_t i = 0; i + 1 < wpSecList.size(); ++i)
            cachedDistanceBypass += Vector3::Distance(wpSecList[i].GetExitPoint(0), wpSecList[i + 1].GetEntryPoint());
        return;
    }
    cachedDistance = 0;
    cachedDistList.clear();
    for (size_t i = 1; i < wpSecList.size(); ++i) {
        const WPSection& sec = wpSecList[i];
        cachedDistance += Vector3::Distance(wpSecList[i - 1].GetExitPoint(0), sec.GetEntryPoint());
        if (!sec.isPlatform) continue;
        // Each entry is the length up to the platform plus one of its ways: after a gap of 5, ways
        // of 3 and 7 give 8 and 12. The entries are made before the platform's own way is added to
        // the running sum, or that way would be counted in them too.
        if (sec.branch)
            for (auto& way : sec.wpListList) cachedDistList.push_back(cachedDistance + WayLength(way));
        cachedDistance += WayLength(sec.GetWaypointList(0, false));
    }
}

float Path::GetDistanceToEnd(bool recalculate) {
    if (recalculate) UpdateDistToEnd();
    return cachedDistToEnd;
}

float Path::CalculateDistToEnd(float dist) {
    Path* cur = this;
    // The step limit lies just above the number of routes, so the walk ends even if the choices
    // lead in a circle, and the distance is then infinite.
    for (size_t guard = 0; cur && cur->hasValidDestination && guard <= S().individualPathList.size() + 1; ++guard) {
        dist += cur->GetDistance(false, 0, false);
        if (cur->IsEnd()) return dist;
        Path* n = cur->GetNextShortestPath();
        if (!n) return kInfinity;
        dist += Vector3::Distance(cur->GetLastWP(0), n->GetFirstWP());
        cur = n;
    }
    return kInfinity;
}

// Searches the route's sections on this platform again. Without a tower position all of them are
// redone; with one, only those whose way the tower touches, so creeps elsewhere are left
// undisturbed.
void Path::UpdatePlatformPath(BuildPlatform* platform, std::optional<Vector3> towerPos) {
    bool touchedAny = false;
    float g = AStar::GetGridSize();
    bool nearDiagonal = AStar::EnableDiagonal() || AStar::EnableSmoothing();
    // With a grid size of 1 a neighbouring node lies at 1 and a diagonal one at about 1.41. A
    // reach of 1.15 takes in only the first, and 1.75 takes in both.
    float reach = g * (AStar::EnableFreeSmoothing() ? 1.75f : 1.15f);
    for (size_t i = 0; i < wpSecList.size(); ++i) {
        WPSection& sec = wpSecList[i];
        if (!sec.isPlatform || sec.platform != platform) continue;
        bool touched = !towerPos;
        if (towerPos) {
            auto onWay = [&](const std::vector<Vector3>& way) {
                for (size_t k = 0; k < way.size(); ++k) {
                    if (way[k] == *towerPos) return true;
                    // A tower beside a diagonal leg can obstruct it without standing on one of its
                    // points, so a leg that changes both x and z also counts as touched when its
                    // start is within reach.
                    if (nearDiagonal && k + 1 < way.size() && way[k].x != way[k + 1].x && way[k].z != way[k + 1].z &&
                        Vector3::Distance(way[k], *towerPos) < reach)
                        return true;
                }
                return false;
            };
            if (sec.branch) {
                for (auto& way : sec.wpListList) touched = touched || onWay(way);
            } else {
                touched = onWay(sec.wpList);
            }
        }
        if (!touched) continue;
        touchedAny = true;
        sec.UpdatePlatformPath();
        // Done before the creeps are handled, so the cached lengths already fit the new way when
        // they are redirected.
        UpdateDistance(false);
        bool hasWay = !sec.wpList.empty();
        if (sec.branch) {
            // One open exit is enough for a branching section; `wpList` says nothing about its
            // ways.
            hasWay = false;
            for (auto& way : sec.wpListList) hasWay = hasWay || !way.empty();
        }
        // The creeps may reverse and so leave this route: walk a copy.
        std::vector<CreepMover*> creeps = creepOnPath;
        for (CreepMover* c : creeps) {
            if (std::find(creepOnPath.begin(), creepOnPath.end(), c) == creepOnPath.end()) continue;
            if (hasWay) {
                // Only creeps at this very section need a new way now; the others keep the one
                // they are walking.
                if (c->wpIdx == int(i)) c->ForceAltPath();
            } else if (c->wpIdx <= int(i) && sec.GetPathForUnit(*c, true, -1).empty()) {
                c->Reverse();
            }
        }
    }
    if (touchedAny) UpdateDistance(false);
}

// Concerns only creeps at the last section, where the fork lies. Those further back need no
// notice, as GetWP hands the current choice to the section when it is asked.
void Path::UpdateCreepPathInBranchingPlatformEnd() {
    if (!HasBranchingPlatformEnd()) return;
    std::vector<CreepMover*> creeps = creepOnPath;
    for (CreepMover* c : creeps)
        if (c->wpIdx + 1 == GetWPCount()) c->ForceAltPath();
}

// A single failing section refuses the node. A route that does not use the platform has no
// objection.
bool Path::CheckForNode(BuildPlatform* platform, int nodeIdx) {
    for (WPSection& sec : wpSecList)
        if (sec.isPlatform && sec.platform == platform && !sec.CheckForNode(nodeIdx)) return false;
    return true;
}

bool Path::CheckForNodeAltPath(BuildPlatform* platform, int nodeIdx, const std::vector<Path*>& ignoreList) {
    for (WPSection& sec : wpSecList)
        if (sec.isPlatform && sec.platform == platform && !sec.CheckForNodeAlt(nodeIdx, ignoreList)) return false;
    return true;
}

std::vector<Vector3> Path::GetAllWaypointList() {
    std::vector<Vector3> out;
    if (wpSecList.empty()) return out;
    out.push_back(wpSecList.front().GetExitPoint(0));
    for (size_t i = 1; i < wpSecList.size(); ++i) {
        const WPSection& sec = wpSecList[i];
        out.push_back(sec.GetEntryPoint());
        if (sec.isPlatform) {
            // At a fork this follows the currently chosen next route, so the result can change
            // after UpdateDistToEndOnAllPath.
            const auto& way = sec.GetWaypointList(sec.branch ? nextShortestIdx : 0, false);
            out.insert(out.end(), way.begin(), way.end());
        }
    }
    return out;
}

void Path::OnDestroy() {
    // The route leaves the shared list first, so the loop over the other routes below does not
    // come across it.
    std::erase(S().individualPathList, this);
    // Chains through this route go as a whole, since a chain with a gap would no longer describe a
    // walkable line.
    std::erase_if(S().completePathList, [this](auto& chain) {
        return std::find(chain.begin(), chain.end(), this) != chain.end();
    });
    for (WPSection& sec : wpSecList)
        if (sec.platform) std::erase(sec.platform->pathList, this);
    for (Path* p : S().individualPathList) {
        int i = p->IndexOfPrev(this);
        if (i < 0) continue;
        p->prevPath.erase(p->prevPath.begin() + i);
        // The flag goes together with its route; otherwise the flags after it would belong to the
        // wrong predecessors.
        if (i < int(p->blockedEntryPoint.size())) p->blockedEntryPoint.erase(p->blockedEntryPoint.begin() + i);
    }
    for (CreepMover* c : CreepMover::All()) c->ForgetPath(this);
    creepOnPath.clear();
}

// Turns the sections on this platform back into plain points at their original waypoint, so that
// nothing in the route uses the pointer again.
void Path::ForgetPlatform(const BuildPlatform* platform) {
    for (WPSection& sec : wpSecList)
        if (sec.platform == platform) {
            sec.platform = nullptr;
            sec.isPlatform = false;
            sec.branch = false;
            sec.wpList = {sec.wpPos};
        }
}

// Only the laid-out route is visited; sections, predecessors and distances are worked out by Init.
void Path::Visit(engine::FieldVisitor& v) {
    v.Field("loop", loop);
    v.Field("warpToStart", warpToStart);
    v.Field("waypointTList", waypointTList);
    v.Field("nextPath", nextPath);
}

void Path::RegisterType() { engine::ComponentRegistry::Register<Path>("Path"); }

}  // namespace Dravik

/*
 * Answers how creeps cross one section of a path: along fixed points, or along a route searched
 * over a platform's nodes from an entry node to one exit, or to several when the section branches.
 * UpdatePlatformPath stores the current routes and reports a closed section to the parent path.
 * CheckForNode and CheckForNodeAlt test a node before a tower stands on it, by searching with that
 * node avoided; -1 avoids none. An empty search result means no route throughout.
 */
#include "game/battle/WPSection.h"

#include <algorithm>

#include "game/battle/BuildPlatform.h"
#include "game/battle/CreepMover.h"
#include "game/battle/Path.h"

namespace Dravik {

using engine::Vector3;

namespace {
// GetWaypointList returns a reference, so an index out of range needs an empty list that outlives
// the call.
const std::vector<Vector3> kNoPoints;
}

Vector3 WPSection::GetEntryPoint() const {
    if (!isPlatform) return wpPos;
    const NodeTD* n = platform->GetNode(entryNodeID);
    return n ? n->pos : wpPos;
}

Vector3 WPSection::GetExitPoint(int i) const {
    if (!isPlatform) return wpPos;
    int id = exitNodeID;
    // An index outside the list falls back to the single exit: with two exits, i = 2 or -1 gives
    // `exitNodeID`.
    if (branch) id = i >= 0 && i < int(exitNodeIDList.size()) ? exitNodeIDList[size_t(i)] : exitNodeID;
    const NodeTD* n = platform->GetNode(id);
    return n ? n->pos : wpPos;
}

const std::vector<Vector3>& WPSection::GetWaypointList(int nextPathIdx, bool bypass) const {
    if (!isPlatform) return wpList;
    // Bypass is tested before branching, so a branching platform gives the bypass list whatever
    // the index.
    if (bypass) return wpListBypass;
    if (branch) return nextPathIdx >= 0 && nextPathIdx < int(wpListList.size()) ? wpListList[size_t(nextPathIdx)] : kNoPoints;
    return wpList;
}

void WPSection::UpdatePlatformPath() {
    if (!isPlatform) return;
    if (!branch) {
        wpList = platform->searchPath(entryNodeID, exitNodeID, -1, true);
        if (wpList.empty()) parentPath->AddBlockSec(index);
        else parentPath->RemoveBlockSec(index);
        return;
    }
    bool any = false;
    for (size_t k = 0; k < wpListList.size(); ++k) {
        wpListList[k] = platform->searchPath(entryNodeID, exitNodeIDList[k], -1, true);
        // Entry k means the same branch in `wpListList`, `exitNodeIDList` and the parent's
        // `nextPath`; the last two must be at least as long as the first.
        Path* next = parentPath->nextPath[k].get();
        if (wpListList[k].empty()) {
            if (next) next->AddBlockedEntry(parentPath);
        } else {
            any = true;
            if (next) next->RemoveBlockedEntry(parentPath);
        }
    }
    // One open exit keeps the section open; a closed one blocks only the entry into its own next
    // path.
    if (any) parentPath->RemoveBlockSec(index);
    else parentPath->AddBlockSec(index);
}

// Weighs the node near the unit's current target against the one near its last target, the current
// one winning a tie; -1 when neither is found. It needs a platform section.
int WPSection::GetUnitNearestNodeID(const CreepMover& unit) {
    NodeTD* a = platform->GetNearestNode(unit.targetPos, 1);
    NodeTD* b = platform->GetNearestNode(unit.lastTargetPos, 1);
    if (!a || !b) return a ? a->ID : b ? b->ID : -1;
    Vector3 pos = unit.GetPos();
    return Vector3::Distance(pos, b->pos) < Vector3::Distance(pos, a->pos) ? b->ID : a->ID;
}

std::vector<Vector3> WPSection::GetPathForUnit(const CreepMover& unit, bool toExit, int avoidIdx) {
    if (!isPlatform) return {};
    int from = GetUnitNearestNodeID(unit);
    int to = entryNodeID;
    if (toExit) {
        to = exitNodeID;
        if (branch) {
            // On a branching section the unit heads for the exit of the parent's currently
            // shortest next path.
            int k = parentPath->nextShortestIdx;
            if (k < 0 || k >= int(exitNodeIDList.size())) return {};
            to = exitNodeIDList[size_t(k)];
        }
    }
    if (from < 0) return {};
    return platform->searchPath(from, to, avoidIdx, true);
}

bool WPSection::HasExitPath(const CreepMover& unit, int blockIdx) {
    if (branch) return true;
    int from = GetUnitNearestNodeID(unit);
    if (from < 0) return false;
    // A way back to the entry counts as much as a way on to the exit.
    return !platform->searchPath(from, entryNodeID, blockIdx, false).empty() ||
           !platform->searchPath(from, exitNodeID, blockIdx, false).empty();
}

bool WPSection::CheckForNode(int nodeIdx) {
    if (!isPlatform) return true;
    if (nodeIdx == entryNodeID) return false;
    if (!branch) return nodeIdx != exitNodeID && !platform->searchPath(entryNodeID, exitNodeID, nodeIdx, false).empty();
    for (size_t k = 0; k < exitNodeIDList.size(); ++k) {
        // A tower on one exit closes only that branch, so the other exits may still pass the test.
        if (exitNodeIDList[k] == nodeIdx) continue;
        Path* next = parentPath->nextPath[k].get();
        if (next && next->hasValidDestination &&
            !platform->searchPath(entryNodeID, exitNodeIDList[k], nodeIdx, false).empty())
            return true;
    }
    return false;
}

// Tells whether a tower may close this section because creeps can take another path, provided
// those already on this one are not shut in.
bool WPSection::CheckForNodeAlt(int nodeIdx, const std::vector<Path*>& ignoreList) {
    Path* route = parentPath;
    if (!Path::HasAlternatePath(route, &ignoreList)) return false;
    if (route->creepOnPath.empty()) return true;
    // The section this tower would close is the reference when no other section is closed yet, so that a creep
    // inside it still needs a way out.
    int b = index;
    const std::vector<int>& blocked = route->blockedSec;
    if (!blocked.empty()) {
        int lo = *std::min_element(blocked.begin(), blocked.end());
        int hi = *std::max_element(blocked.begin(), blocked.end());
        // With sections 2 and 5 closed, index 1 is compared with 2 and index 6 with 5, while index
        // 3 is accepted without looking at the creeps.
        if (blocked.size() == 1) b = lo;
        else if (index <= lo) b = lo;
        else if (index >= hi) b = hi;
        else return true;
    }
    WPSection* secB = route->GetWpSec(b);
    for (CreepMover* c : route->creepOnPath) {
        int s = c->wpIdx;
        if (b == index) {
            if (s == index && !HasExitPath(*c, nodeIdx)) return false;
        } else if (b < index) {
            // With b = 2 and index = 5, a creep in section 3 or 4 would be shut in between; one in
            // 5 must still reach the exit around the new tower, and one in 2 must get back to its
            // entry.
            if (s > b && s < index) return false;
            if (s == index && GetPathForUnit(*c, true, nodeIdx).empty()) return false;
            if (s == b && secB && secB->GetPathForUnit(*c, false, -1).empty()) return false;
        } else {
            // The mirrored case: the closed section lies ahead, so a creep in this section must
            // get back to the entry and one in section b must reach its exit.
            if (s > index && s < b) return false;
            if (s == index && GetPathForUnit(*c, false, nodeIdx).empty()) return false;
            if (s == b && secB && secB->GetPathForUnit(*c, true, -1).empty()) return false;
        }
    }
    return true;
}

}  // namespace Dravik

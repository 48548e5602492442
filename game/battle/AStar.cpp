/*
 * Lays a grid of nodes over a build platform, links neighbouring cells and finds paths through
 * them with A*. GenerateNode fills the caller's vector and links it by raw pointers into that same
 * vector, so the vector must not grow, move its elements or be copied for use elsewhere while the
 * links are in use. Search keeps its scores, list states and parents in the nodes themselves,
 * which limits a graph to one search at a time, and ResetGraph prepares it for the next. The
 * smoothing and diagonal settings and the grid size come from state shared by the whole battle.
 */
#include "game/battle/AStar.h"

#include <algorithm>

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "game/data/GameRoot.h"
#include "game/combat/Dravik.h"

namespace Dravik {

using engine::Vector3;

// The warning does not stop the change: the new tower replaces the old one either way.
void NodeTD::SetTower(Unit* t) {
    if (occupiedTower.get()) engine::Log::Warning("Node has been occupied!");
    occupiedTower.Reset(t);
}

// Scores the neighbours but opens none; Search decides that afterwards. An Unassigned node is
// rewritten at each visit, so one that Search refused carries no stale parent into a later
// opening. An Open node changes only for a cheaper way: with scoreG 2 and a step cost of 1, a
// neighbour at 3.5 drops to 3 and takes this node as parent. Closed nodes are left alone.
void NodeTD::ProcessNeighbour(Vector3 goal) {
    for (size_t i = 0; i < neighbourNode.size(); ++i) {
        NodeTD* n = neighbourNode[i];
        float g = scoreG + neighbourCost[i];
        if (n->listState == ListStateTD::Unassigned) {
            n->scoreG = g;
            n->scoreH = Vector3::Distance(n->pos, goal);
            n->UpdateScoreF();
            n->parent = this;
        } else if (n->listState == ListStateTD::Open && g < n->scoreG) {
            n->parent = this;
            n->scoreG = g;
            n->UpdateScoreF();
        }
    }
}

AStar::State& AStar::S() { return Tarvel::BattleScope().State<State>(); }

void AStar::Awake() {
    // The first path finder to wake is kept; a later one stays unregistered, and OnDestroy ignores
    // it for that reason.
    if (!S().instance) S().instance = this;
}

void AStar::OnDestroy() {
    if (S().instance == this) S().instance = nullptr;
}

// Registration happens in Awake, so the instance is tested again once the component has been
// added.
void AStar::Init() {
    if (S().instance) return;
    engine::GameObject::Create("AStar")->AddComponent<AStar>();
    if (!S().instance) engine::Log::Error("AStar: the path finder could not register");
}

void AStar::Visit(engine::FieldVisitor& v) {
    v.Field("flyingBypass", flyingBypass);
    v.Field("diagonalNeighbour", diagonalNeighbour);
    v.Field("pSmoothing", pSmoothing);
}

void AStar::RegisterType() { engine::ComponentRegistry::Register<AStar>("AStar"); }

// Cells that do not fit whole are dropped: a 7 by 5 platform with gridSize 2 gives 3 columns and 2
// rows. A node's ID is its index, row * columns + column, and both LinkNeighbours and the open set
// count on that.
void AStar::GenerateNode(const engine::Transform& platform, float gridSize, float heightOffset,
                         std::vector<NodeTD>& graph) {
    graph.clear();
    // Written as a negation so that NaN is refused along with zero and negative sizes.
    if (!(gridSize > 0)) return;
    Vector3 scale = platform.localScale();
    int columns = std::max(0, int(scale.x / gridSize));
    int rows = std::max(0, int(scale.y / gridSize));
    // The corner of the rectangle, then the centre of the first cell, walking along the platform's own axes.
    Vector3 corner = platform.TransformPoint({-0.5f, -0.5f, 0});
    // The quarter turn lets the cells be laid out in x and z: the grid's z runs along the
    // platform's local y, and heightOffset moves along its local -z.
    engine::Quaternion rot = platform.rotation() * engine::Quaternion::Euler(-90, 0, 0);
    Vector3 first = corner + rot * Vector3{gridSize / 2, heightOffset, gridSize / 2};
    Vector3 stepX = rot * Vector3{gridSize, 0, 0};
    Vector3 stepZ = rot * Vector3{0, 0, gridSize};
    graph.reserve(size_t(columns) * size_t(rows));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            graph.emplace_back(first + stepX * float(c) + stepZ * float(r), int(graph.size()));
    // Linking waits until every node is in place, because the links are addresses of vector
    // elements.
    LinkNeighbours(graph, columns, gridSize);
}

void AStar::LinkNeighbours(std::vector<NodeTD>& graph, int columns, float gridSize) {
    // A diagonal step is about 1.41 cells long, so 1.5 lets it in and 1.1 keeps it out while
    // leaving some room for rounding.
    float reach = gridSize * (EnableDiagonal() ? 1.5f : 1.1f);
    int count = int(graph.size());
    for (int i = 0; i < count; ++i) {
        NodeTD& node = graph[size_t(i)];
        // A node that is not walkable gets no links of its own, but its neighbours still list it;
        // CutsBlockedCorner finds blocked cells through those lists.
        if (!node.IsWalkable()) continue;
        // Index arithmetic alone would wrap round row ends: with 3 columns, node 3 has candidate
        // 2, at the far end of the row before. The distance test drops it. With a single column, i
        // - 1 and i - columns are the same node, which is then listed twice.
        const int candidates[8] = {i - 1,           i + 1,       i - columns - 1, i - columns,
                                   i - columns + 1, i + columns - 1, i + columns, i + columns + 1};
        std::vector<NodeTD*> neighbours;
        std::vector<float> costs;
        for (int k : candidates) {
            if (k < 0 || k >= count) continue;
            float d = GetHorizontalDistance(node.pos, graph[size_t(k)].pos);
            if (d < reach) {
                neighbours.push_back(&graph[size_t(k)]);
                costs.push_back(d);
            }
        }
        node.SetNeighbour(std::move(neighbours), std::move(costs));
    }
}

// Returns null for an unknown mode, an empty graph or when no node fits the mode. Squared
// distances are enough, as only their order matters.
NodeTD* AStar::GetNearestNode(Vector3 point, std::vector<NodeTD>& graph, int searchMode) {
    if (searchMode < 0 || searchMode > 2) return nullptr;
    NodeTD* best = nullptr;
    float bestDist = 0;
    for (NodeTD& n : graph) {
        if (searchMode == 1 && !n.IsWalkable()) continue;
        if (searchMode == 2 && n.IsWalkable()) continue;
        float d = Vector3::SqrDistance(point, n.pos);
        if (!best || d < bestDist) {
            best = &n;
            bestDist = d;
        }
    }
    return best;
}

namespace {

// The open set: one slot per node; a newly opened node takes the oldest freed slot, else the next unused one. The
// open node of the lowest score is taken next, the lowest slot on ties; a heap of (score, slot) entries finds it,
// and entries left behind by a lowered score or a freed slot are skipped when they come up.
struct OpenSet {
    struct Entry {
        float f;
        int slot;
        NodeTD* node;
        // The heap keeps its greatest first: the lowest score, then the lowest slot, counts as greatest.
        bool operator<(const Entry& o) const { return f != o.f ? f > o.f : slot > o.slot; }
    };
    // The node held by each slot, null once freed. A node is opened at most once in a search, so
    // one slot per graph node is enough.
    std::vector<NodeTD*> slots;
    std::vector<int> slotOf;  // by node ID
    std::vector<int> freed;
    std::vector<Entry> heap;
    // Freed slots are reused from the front, as a queue: if slots 2 and then 0 are freed, the next
    // node gets 2.
    size_t freedHead = 0;
    int used = 0;

    void Reset(size_t n) {
        slots.assign(n, nullptr);
        slotOf.assign(n, -1);
        freed.clear();
        heap.clear();
        freedHead = 0;
        used = 0;
    }
    void Add(NodeTD* n) {
        int slot = freedHead < freed.size() ? freed[freedHead++] : used++;
        slots[size_t(slot)] = n;
        if (n->ID >= 0 && size_t(n->ID) < slotOf.size()) slotOf[size_t(n->ID)] = slot;
        Push(n, slot);
    }
    // An open node's score went down.
    void Lowered(NodeTD* n) {
        if (n->ID >= 0 && size_t(n->ID) < slotOf.size() && slotOf[size_t(n->ID)] >= 0) Push(n, slotOf[size_t(n->ID)]);
    }
    NodeTD* TakeBest() {
        while (!heap.empty()) {
            std::pop_heap(heap.begin(), heap.end());
            Entry e = heap.back();
            heap.pop_back();
            // Suppose a node was pushed at 7.5 and lowered to 7. The entry for 7 comes up first
            // and empties the slot; the one for 7.5 then finds the slot empty or held by another
            // node. Comparing floats exactly works because f was copied from scoreF.
            if (slots[size_t(e.slot)] != e.node || e.node->scoreF != e.f) continue;
            slots[size_t(e.slot)] = nullptr;
            slotOf[size_t(e.node->ID)] = -1;
            freed.push_back(e.slot);
            return e.node;
        }
        return nullptr;
    }

private:
    void Push(NodeTD* n, int slot) {
        heap.push_back({n->scoreF, slot, n});
        std::push_heap(heap.begin(), heap.end());
    }
};

// Directions are judged along the world x and z axes; a step counts as diagonal when it moves
// along both.
bool IsDiagonalStep(Vector3 from, Vector3 to) {
    Vector3 d = (to - from).normalized();
    return std::fabs(d.x) > 1e-4f && std::fabs(d.z) > 1e-4f;
}

// No cutting past a blocked corner: a diagonal step is refused when a neighbour of `c` next to the candidate is
// blocked.
bool CutsBlockedCorner(const NodeTD& c, const NodeTD& candidate) {
    // With cells of size 1, a step from (0,0) to (1,1) is refused if (1,0) or (0,1) is blocked,
    // each being 1 away from the candidate. The reach uses the battle's grid size, so the graph
    // must have been laid out with that size.
    float reach = AStar::GetGridSize() * 1.1f;
    for (NodeTD* m : c.neighbourNode)
        if (m != &candidate && m->IsBlocked() && Vector3::Distance(m->pos, candidate.pos) < reach) return true;
    return false;
}

}  // namespace

std::vector<Vector3> AStar::Search(NodeTD* startN, NodeTD* endN, std::vector<NodeTD>& graph, NodeTD* blockN,
                                   bool smoothing, float) {
    Init();
    std::vector<Vector3> result;
    // This return comes before blockN is marked, so there is nothing to undo.
    if (!startN || !endN || startN->IsBlocked()) return result;
    if (blockN) blockN->walkable = false;

    bool found = startN == endN;
    if (!found) {
        // The buffers outlive the call to reuse their memory; they are emptied before each use.
        static thread_local OpenSet open;
        static thread_local std::vector<std::pair<NodeTD*, float>> lowered;
        open.Reset(graph.size());
        bool diagonal = EnableDiagonal();
        NodeTD* c = startN;
        while (true) {
            c->listState = NodeTD::ListStateTD::Close;
            lowered.clear();
            // The old scores must be noted before ProcessNeighbour overwrites them, or the open
            // set would not learn which nodes need a new heap entry.
            for (NodeTD* n : c->neighbourNode)
                if (n->listState == NodeTD::ListStateTD::Open) lowered.push_back({n, n->scoreF});
            c->ProcessNeighbour(endN->pos);
            for (auto& [n, before] : lowered)
                if (n->scoreF < before) open.Lowered(n);
            for (NodeTD* n : c->neighbourNode) {
                if (n->listState != NodeTD::ListStateTD::Unassigned || n->IsBlocked()) continue;
                // A refused node stays Unassigned, so another cell may still open it.
                if (diagonal && IsDiagonalStep(c->pos, n->pos) && CutsBlockedCorner(*c, *n)) continue;
                n->listState = NodeTD::ListStateTD::Open;
                open.Add(n);
            }
            NodeTD* next = open.TakeBest();
            if (!next) break;
            // The search ends when the goal is taken, not when it is first reached, since a
            // cheaper way may lower its score while it is open.
            if (next == endN) {
                found = true;
                break;
            }
            c = next;
        }
    }

    if (found) {
        static thread_local std::vector<NodeTD*> chain;
        chain.clear();
        // Follows the parents from the goal back to the start, hence the reversal below. The size
        // limit ends the walk even if the parents formed a loop.
        for (NodeTD* n = endN; n && chain.size() <= graph.size(); n = n == startN ? nullptr : n->parent)
            chain.push_back(n);
        bool free = smoothing && EnableFreeSmoothing();
        // Diagonal smoothing applies only without diagonal links; with them the search already
        // takes the diagonals itself.
        if (smoothing && !free && EnableDiagonalSmoothing() && !EnableDiagonal()) {
            result = PathSmoothing(chain);
        } else {
            result.reserve(chain.size());
            for (NodeTD* n : chain) result.push_back(n->pos);
            if (free) result = PathSmoothingFree(std::move(result), false);
        }
        std::reverse(result.begin(), result.end());
    }

    // Sets true rather than a remembered value, so blockN must be walkable on entry.
    if (blockN) blockN->walkable = true;
    // Must follow the walk over the parents, which this clears.
    ResetGraph(graph);
    return result;
}

// A call with reverse false pulls the path once, then turns it round and calls itself with reverse
// true for a single pass from the other end, and restores the order.
std::vector<Vector3> AStar::PathSmoothingFree(std::vector<Vector3> path, bool reverse) {
    float g = GetGridSize();
    engine::LayerMask mask = engine::LayerMask::Of({Dravik::GetLayerTower(), Dravik::GetLayerObstacle()});
    auto blocked = [&](Vector3 p, Vector3 q) {
        // The two side lines lie 0.52 cells off the middle one, so a clear view means a corridor
        // slightly wider than a cell.
        Vector3 h = Vector3::Cross(Vector3::up(), (q - p).normalized()) * (0.52f * g);
        return engine::Physics::Linecast(p, q, mask) || engine::Physics::Linecast(p + h, q + h, mask) ||
               engine::Physics::Linecast(p - h, q - h, mask);
    };
    // From each point, skips to the last one before the view is first blocked. If 3 is visible
    // from 0 and 4 is not, points 1 and 2 go. The bound is j + 2, as size - 2 would wrap round on
    // a very short path.
    for (size_t j = 0; j + 2 < path.size(); ++j) {
        size_t lastClear = j + 1;
        for (size_t k = j + 2; k < path.size(); ++k) {
            if (blocked(path[j], path[k])) break;
            lastClear = k;
        }
        if (lastClear > j + 1) path.erase(path.begin() + long(j + 1), path.begin() + long(lastClear));
    }
    ResamplePath(path);
    if (reverse) return path;
    std::reverse(path.begin(), path.end());
    path = PathSmoothingFree(std::move(path), true);
    std::reverse(path.begin(), path.end());
    return path;
}

// The staircase (0,0) (1,0) (1,1) (2,1) (2,2) on free ground becomes (0,0) (1,1) (2,2).
std::vector<Vector3> AStar::PathSmoothing(const std::vector<NodeTD*>& srcPath) {
    std::vector<NodeTD*> nodes = srcPath;
    std::vector<NodeTD*> common;
    for (size_t i = 0; i + 2 < nodes.size(); ++i) {
        const NodeTD* a = nodes[i];
        const NodeTD* b = nodes[i + 2];
        // A shared x or z means the three nodes run straight, with no corner to cut.
        if (a->pos.x == b->pos.x || a->pos.z == b->pos.z) continue;
        common.clear();
        // Each shared neighbour is taken once, because a repeated link would otherwise pass for
        // the second free cell.
        for (NodeTD* n : a->neighbourNode)
            if (std::find(b->neighbourNode.begin(), b->neighbourNode.end(), n) != b->neighbourNode.end() &&
                std::find(common.begin(), common.end(), n) == common.end())
                common.push_back(n);
        bool free = common.size() >= 2 &&
                    std::all_of(common.begin(), common.end(), [](NodeTD* n) { return n->IsWalkable() && !n->IsOccupied(); });
        if (free) nodes.erase(nodes.begin() + long(i + 1));
    }
    std::vector<Vector3> out;
    out.reserve(nodes.size());
    for (NodeTD* n : nodes) out.push_back(n->pos);
    return out;
}

void AStar::ResamplePath(std::vector<Vector3>& path) {
    float g = GetGridSize();
    // The size is read anew on each turn, so the rest of a cut segment is cut again: with g 1, a
    // segment from 0 to 2.5 becomes 0, 1, 2, 2.5. It ends because SetGridSize keeps the size above
    // zero.
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        Vector3 d = path[i + 1] - path[i];
        if (d.magnitude() >= g) path.insert(path.begin() + long(i + 1), path[i] + d.normalized() * g);
    }
}

// The scores may stay, since ProcessNeighbour rewrites them before a node can be opened.
void AStar::ResetGraph(std::vector<NodeTD>& nodeGraph) {
    for (NodeTD& n : nodeGraph) {
        n.listState = NodeTD::ListStateTD::Unassigned;
        n.parent = nullptr;
    }
}

}  // namespace Dravik

/*
 * Finds, by best-first search over play states, a key sequence that wins a level without relying
 * on chance, and measures how many countdown frames it uses. The constructor loads the level
 * string into a Map and flattens it into cells_: each cell's kind, neighbours, colour, collectible
 * and broken bit numbers, and teleport target. Any load or size fault it records is returned by
 * every later solve. solve runs solveFrom for each start and keeps the worst result; solveFrom
 * tries an exact search first and falls back to a weighted one. search expands States, merges them
 * by a packed Key and orders them by countdown frames plus a weighted lower bound, with spend
 * letting pending pause frames absorb an action's frames before the countdown counts them.
 */
#include "LevelSolver.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <queue>
#include <tuple>
#include <unordered_map>

#include "app/CellType.h"
#include "level/Map.h"
#include "platform/sys/Failure.h"

namespace levelsolve {

namespace {

using Kind = CellType::Kind;

// The order matches each cell's next array (left, right, up, down), so a move's direction index
// selects its key here.
constexpr std::array<char, 4> DIRECTION_KEYS{'L', 'R', 'U', 'D'};
// Collected bits live in two 64-bit words of State, so the constructor refuses more neutral and
// mean cells than this.
constexpr std::int32_t MAX_COLLECTIBLES = 128;
// Paired colours and crumbled broken cells each go into 16 bits of the key, so more than 16 of
// either is a fault.
constexpr std::int32_t MAX_BITS = 16;

bool is(const LevelSolver::SolveCell& cell, Kind kind)
{
    return cell.kind == static_cast<std::int32_t>(kind);
}

// One situation of the level between two key presses.
struct State
{
    // cell is the current index; selected is a colour cell waiting for its partner (-1 for none);
    // paired has one bit per colour id and removed one bit per crumbled broken cell; credit is the
    // pause frames still to absorb; count is the masks taken.
    std::int32_t cell = -1;
    std::int32_t selected = -1;
    std::uint32_t paired = 0;
    std::uint32_t removed = 0;
    std::int32_t credit = 0;
    std::int32_t count = 0;
    // gathering turns on once every colour is paired. Won states are built from a fresh State, so
    // they all share one key.
    bool gathering = false;
    bool won = false;
    std::array<std::uint64_t, 2> collected{0, 0};

    // Bit b is stored in word b / 64 at position b % 64; for example, bit 70 is bit 6 of word 1.
    bool hasCollected(std::int32_t bit) const { return ((collected[bit / 64] >> (bit % 64)) & 1U) != 0; }
    void collect(std::int32_t bit) { collected[bit / 64] |= std::uint64_t{1} << (bit % 64); }
};

struct Key
{
    // The countdown and total frames are not part of the key, so the same situation reached at
    // different costs maps to one entry and offer keeps the cheaper one.
    std::array<std::uint64_t, 4> words{};
    bool operator==(const Key&) const = default;
};

struct KeyHash
{
    std::size_t operator()(const Key& key) const noexcept
    {
        // Mixes each word into a running value and multiplies it, then folds the high bits into
        // the low ones so the result depends on all four words.
        std::uint64_t h = 0x9E3779B97F4A7C15ULL;
        for (const std::uint64_t word : key.words) {
            h ^= word + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
            h *= 0xBF58476D1CE4E5B9ULL;
        }
        return static_cast<std::size_t>(h ^ (h >> 31));
    }
};

Key keyOf(const State& s)
{
    Key key;
    // cell takes bits 0–15 and selected + 1 takes bits 16–31, so -1 becomes 0. paired takes bits
    // 32–47 and removed bits 48–63; the constructor's 16-bit limits keep them in range.
    key.words[0] = static_cast<std::uint64_t>(static_cast<std::uint16_t>(s.cell)) |
                   static_cast<std::uint64_t>(static_cast<std::uint16_t>(s.selected + 1)) << 16 |
                   static_cast<std::uint64_t>(s.paired & 0xFFFFU) << 32 |
                   static_cast<std::uint64_t>(s.removed & 0xFFFFU) << 48;
    // credit starts at bit 0 and count at bit 16, gathering is bit 32 and won is bit 33.
    key.words[1] = static_cast<std::uint64_t>(s.credit) | static_cast<std::uint64_t>(s.count) << 16 |
                   static_cast<std::uint64_t>(s.gathering) << 32 | static_cast<std::uint64_t>(s.won) << 33;
    key.words[2] = s.collected[0];
    key.words[3] = s.collected[1];
    return key;
}

struct Node
{
    // countdown is the frames counted so far, total is all frames, steps is the moves made, and
    // parent is the node this one came from (-1 at the root), used to replay the keys.
    State state;
    std::int32_t countdown = 0;
    std::int32_t total = 0;
    std::int32_t steps = 0;
    std::int32_t parent = -1;
    // A move's direction (0..3, plus 4 when an iron cell held it first), or
    // ACTIVATE.
    std::uint8_t action = 0;
};

// ACTIVATE sits above any direction combined with HELD (at most 7), so the two kinds of action
// never collide.
constexpr std::uint8_t ACTIVATE = 8;
constexpr std::uint8_t HELD = 4;

std::string keysOf(std::uint8_t action)
{
    // Example: action 1 gives "R", and action 5 (1 | HELD) gives "R R".
    if (action == ACTIVATE) {
        return "A";
    }
    const char key = DIRECTION_KEYS[action % HELD];
    return action >= HELD ? std::string{key, ' ', key} : std::string(1, key);
}

struct Entry
{
    // f is the queue order, countdown plus the weighted bound; countdown is kept separately to
    // break ties.
    std::int32_t f = 0;
    std::int32_t total = 0;
    std::int32_t node = 0;
    std::int32_t countdown = 0;
    // Equal bounds go deepest first: orders of collection that tie are not all
    // opened.
    bool operator>(const Entry& other) const
    {
        // With std::greater the queue pops the smallest: lowest f first, then the larger
        // countdown, then the smaller total.
        if (f != other.f) {
            return f > other.f;
        }
        if (countdown != other.countdown) {
            return countdown < other.countdown;
        }
        return total > other.total;
    }
};

// What one action costs: its frames, the frames at its end that the countdown
// counts, and whether it ends the countdown's hold by resuming it.
struct Cost
{
    std::int32_t frames = 0;
    std::int32_t counted = 0;
    bool resumes = false;
};

// Spends an action's frames on the pending pause first; returns the frames the
// countdown counts.
std::int32_t spend(State& s, const Cost& cost)
{
    // Example: with credit 30, a 20-frame move that is fully counted gives before = 0 and counted
    // = max(0, 20 − 30) = 0, and credit drops to 10. A 12-frame flame with counted 0 only lowers
    // credit from 30 to 18. resumes drops whatever credit is left.
    const std::int32_t before = cost.frames - cost.counted;
    s.credit = std::max(0, s.credit - before);
    const std::int32_t counted = std::max(0, cost.counted - s.credit);
    s.credit = std::max(0, s.credit - cost.counted);
    if (cost.resumes) {
        s.credit = 0;
    }
    return counted;
}

}  // namespace

double Solution::margin() const
{
    // Returns 0 when the countdown does not apply or used no frames; otherwise the allowed seconds
    // divided by countdownSeconds().
    if (!counted || countdownFrames <= 0) {
        return 0.0;
    }
    return allowedSeconds / countdownSeconds();
}

bool Solution::inTime() const
{
    // A win is in time when no countdown applies, or when its frames stay strictly below the
    // allowed seconds times FPS.
    return won && (!counted || countdownFrames < allowedSeconds * FPS);
}

LevelSolver::LevelSolver(std::string_view levelString, std::optional<std::int32_t> time,
                         std::optional<std::int32_t> masks, bool bonus)
    : time_(time), masks_(masks), bonus_(bonus)
{
    // A load failure becomes fault_ and cells_ stays empty; solve and search then return the fault
    // as their reason without searching.
    Map map(std::string("levelsolve"));
    try {
        map.load(levelString);
    } catch (const pf::Failure& failure) {
        fault_ = failure.text();
        return;
    }
    // The table is sized by the highest index plus one.
    std::int32_t count = 0;
    for (const std::shared_ptr<Cell>& cell : map.getCells()) {
        if (cell) {
            count = std::max(count, cell->idx + 1);
        }
    }
    cells_.resize(static_cast<std::size_t>(count));
    std::map<std::string, std::int32_t> colours;
    for (std::int32_t index = 0; index < count; ++index) {
        const std::shared_ptr<IndexEntry> entry = map.getCell(index);
        SolveCell& cell = cells_[static_cast<std::size_t>(index)];
        const Kind kind = entry->cell->type.kind();
        cell.kind = static_cast<std::int32_t>(kind);
        cell.next = {entry->left, entry->right, entry->up, entry->down};
        cell.i = entry->cell->i;
        cell.j = entry->cell->j;
        // Weird, auto and eject cells count as walls. Back-to-start does too when there are
        // several starts, because its destination is then a random draw; with a single start it
        // stays enterable.
        cell.wall = kind == Kind::WEIRD || kind == Kind::AUTO || kind == Kind::EJECT ||
                    (kind == Kind::BACKTOSTART && map.starts.size() > 1);
        if (kind == Kind::COLOR) {
            // Colour ids follow the first appearance of each name, and emplace keeps an existing
            // id. For example, names a, b, a get ids 0, 1, 0.
            const auto [at, added] =
                colours.emplace(entry->cell->type.colorName(), static_cast<std::int32_t>(colours.size()));
            cell.colour = at->second;
        }
        if (kind == Kind::NEUTRAL || kind == Kind::MEAN) {
            // Collectible and broken cells get consecutive bit numbers in index order.
            cell.collectible = collectibleCount_++;
        }
        if (kind == Kind::NEUTRAL) {
            ++neutralCount_;
        }
        if (kind == Kind::BROKEN) {
            cell.broken = brokenCount_++;
        }
        if (kind == Kind::PAUSE) {
            hasPause_ = true;
        }
        if (kind == Kind::TELEPORT) {
            // Same wrapping rule as the teleport order, where the last id leads to the first. If
            // the own id is missing, or no teleport has the next id, teleportTo keeps its default,
            // and only values of 0 or more are used as jumps.
            const std::vector<std::int32_t>& order = map.telorder;
            const auto own = std::find(order.begin(), order.end(), entry->cell->state.teleportId);
            if (own != order.end()) {
                const auto target = std::next(own) == order.end() ? order.begin() : std::next(own);
                if (const std::shared_ptr<Cell> to = map.getTeleport(*target)) {
                    cell.teleportTo = to->idx;
                }
            }
        }
    }
    colourCount_ = static_cast<std::int32_t>(colours.size());
    for (const std::shared_ptr<Cell>& start : map.starts) {
        starts_.push_back(start->idx);
    }
    // Only the first fault that applies is kept, in this order.
    if (starts_.empty()) {
        fault_ = "no start cell";
    } else if (colourCount_ > MAX_BITS) {
        fault_ = "more than 16 colours";
    } else if (brokenCount_ > MAX_BITS) {
        fault_ = "more than 16 broken cells";
    } else if (collectibleCount_ > MAX_COLLECTIBLES) {
        fault_ = "more than 128 neutral and mean cells";
    }
}

std::int32_t LevelSolver::gridTime(std::int32_t start) const
{
    // Uses startDistance on the row and column offsets, not the length of walked paths.
    const SolveCell& from = cells_[static_cast<std::size_t>(start)];
    std::vector<std::int32_t> distances;
    for (const SolveCell& cell : cells_) {
        if (is(cell, Kind::NEUTRAL)) {
            distances.push_back(startDistance(cell.i - from.i, cell.j - from.j));
        }
    }
    std::sort(distances.begin(), distances.end());
    // The sorted distances, requiredFire(neutralCount_) and the neutral count go to nextTimeBudget
    // with -1 as its first argument; the result is the grid part given to countdownSeconds.
    return nextTimeBudget(-1, distances, requiredFire(neutralCount_), neutralCount_);
}

// Frames from each cell to the nearest start cell on the grid as loaded, for
// the lower bound of the gathering: holds and crumbled cells only make the real
// way longer.
std::vector<std::int32_t> LevelSolver::distancesToStart() const
{
    // far is a quarter of the int maximum, so adding bound terms to an unreachable cell's distance
    // cannot overflow.
    constexpr std::int32_t far = std::numeric_limits<std::int32_t>::max() / 4;
    const std::size_t n = cells_.size();
    // Edges are stored reversed (into[to] holds pairs of from and cost), so one Dijkstra run from
    // all starts gives each cell's distance to its nearest start.
    std::vector<std::vector<std::pair<std::int32_t, std::int32_t>>> into(n);
    for (std::size_t from = 0; from < n; ++from) {
        const SolveCell& cell = cells_[from];
        if (cell.wall) {
            continue;
        }
        for (const std::int32_t to : cell.next) {
            if (to < 0 || cells_[static_cast<std::size_t>(to)].wall) {
                continue;
            }
            // Stepping onto back-to-start lands on a start, so this edge goes to every start at
            // the cost of a move plus backToStart.
            if (is(cells_[static_cast<std::size_t>(to)], Kind::BACKTOSTART)) {
                for (const std::int32_t start : starts_) {
                    into[static_cast<std::size_t>(start)].push_back(
                        {static_cast<std::int32_t>(from), Timing::move() + Timing::backToStart()});
                }
            } else {
                into[static_cast<std::size_t>(to)].push_back({static_cast<std::int32_t>(from), Timing::move()});
            }
        }
        if (cell.teleportTo >= 0) {
            into[static_cast<std::size_t>(cell.teleportTo)].push_back(
                {static_cast<std::int32_t>(from), Timing::teleport()});
        }
    }
    std::vector<std::int32_t> distance(n, far);
    using Item = std::pair<std::int32_t, std::int32_t>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> queue;
    for (const std::int32_t start : starts_) {
        distance[static_cast<std::size_t>(start)] = 0;
        queue.push({0, start});
    }
    while (!queue.empty()) {
        const auto [d, at] = queue.top();
        queue.pop();
        // Entries superseded by a shorter distance are skipped.
        if (d != distance[static_cast<std::size_t>(at)]) {
            continue;
        }
        for (const auto& [from, cost] : into[static_cast<std::size_t>(at)]) {
            if (d + cost < distance[static_cast<std::size_t>(from)]) {
                distance[static_cast<std::size_t>(from)] = d + cost;
                queue.push({d + cost, from});
            }
        }
    }
    return distance;
}

Solution LevelSolver::solve(Difficulty difficulty) const
{
    if (!fault_.empty()) {
        Solution failed;
        failed.reason = fault_;
        return failed;
    }
    std::optional<Solution> worst;
    // The game draws one start at random, so a level is rated by its worst start.
    for (const std::int32_t start : starts_) {
        Solution solution = solveFrom(start, difficulty);
        const auto rank = [](const Solution& s) {
            // Ranks from worst to best: not in time before in time, lost before won, smaller
            // margin first (uncounted plays get the maximum), then the longer total play first
            // through -totalFrames.
            return std::make_tuple(s.inTime(), s.won, s.counted ? s.margin() : std::numeric_limits<double>::max(),
                                   -s.totalFrames);
        };
        if (!worst || rank(solution) < rank(*worst)) {
            worst = std::move(solution);
        }
    }
    // starts_ is not empty whenever fault_ is empty, so worst is set here.
    return *worst;
}

Solution LevelSolver::solveFrom(std::int32_t start, Difficulty difficulty) const
{
    // search clears exact only when it hits the state limit.
    Solution result = search(start, difficulty, 1, EXACT_LIMIT);
    if (!result.exact) {
        // Too many ways tie under the bound: lean on it to find a near-best play instead.
        result = search(start, difficulty, 2, STATE_LIMIT);
        // Weight 2 inflates the bound, so the play found may use more countdown than the least
        // possible.
        result.exact = false;
    }
    return result;
}

Solution LevelSolver::search(std::int32_t start, Difficulty difficulty, std::int32_t weight, std::size_t limit) const
{
    Solution result;
    result.start = start;
    if (!fault_.empty()) {
        result.reason = fault_;
        return result;
    }
    // Bonus levels need no masks and have no countdown.
    const std::int32_t required = bonus_ ? 0 : requiredMasks(masks_, requiredFire(neutralCount_), difficulty);
    const bool useTime = !bonus_ && neutralCount_ > 0;
    result.counted = useTime;
    result.masks = required;
    result.allowedSeconds = bonus_ ? 0 : countdownSeconds(time_, gridTime(start), difficulty);
    // One bit per colour; for example, 3 colours give 0b111.
    const std::uint32_t allPaired = colourCount_ >= 32 ? ~0U : (1U << colourCount_) - 1U;
    if (!bonus_ && colourCount_ == 0) {
        result.reason = "no colour pair: the gathering never starts";
        return result;
    }
    if (required > collectibleCount_) {
        result.reason =
            "needs " + std::to_string(required) + " masks, the level holds " + std::to_string(collectibleCount_);
        return result;
    }
    // Nearest-start frames for each cell, read by the bound.
    const std::vector<std::int32_t> toStart = distancesToStart();

    // Collectible cells nearest to a start first: the last mask is taken on one
    // of them.
    std::vector<std::pair<std::int32_t, std::int32_t>> homeward;
    for (std::size_t at = 0; at < cells_.size(); ++at) {
        if (cells_[at].collectible >= 0) {
            homeward.push_back({toStart[at], cells_[at].collectible});
        }
    }
    // Sorted by distance, so the bound finds the nearest untaken collectible with a forward scan.
    std::sort(homeward.begin(), homeward.end());

    // Each mask still to take needs a move onto a new cell and its flame, and the
    // way home starts from a collectible cell not yet taken (or from here when
    // one is left and here).
    const auto bound = [&](const State& s) -> std::int32_t {
        // Zero outside a timed gathering.
        if (!s.gathering || !useTime || s.won) {
            return 0;
        }
        // Example: required 3 and count 1 give left = 2. Standing on an untaken collectible sets
        // onOne, so moves = max(toStart[here], move × 1 + home). The result is 2 flames plus
        // moves, minus credit, and never below 0.
        const std::int32_t left = std::max(0, required - s.count);
        const SolveCell& here = cells_[static_cast<std::size_t>(s.cell)];
        const bool onOne = here.collectible >= 0 && !s.hasCollected(here.collectible) && left > 0;
        std::int32_t moves = toStart[static_cast<std::size_t>(s.cell)];
        if (left > 0 && !(onOne && left == 1)) {
            std::int32_t home = 0;
            for (const auto& [distance, bit] : homeward) {
                if (!s.hasCollected(bit)) {
                    home = distance;
                    break;
                }
            }
            moves = std::max(moves, Timing::move() * (left - (onOne ? 1 : 0)) + home);
        }
        return std::max(0, Timing::flame() * left + moves - s.credit);
    };

    std::vector<Node> nodes;
    std::unordered_map<Key, std::int32_t, KeyHash> seen;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    seen.reserve(1 << 16);

    // A pause that runs out before the gathering can start holds nothing: drop it, so that
    // the first phase is not searched once per second of pause left.
    const auto settle = [&](State& s) {
        if (s.gathering || s.credit == 0) {
            return;
        }
        const auto unpaired = static_cast<std::int32_t>(colourCount_ - std::popcount(s.paired));
        // Each unpaired colour needs two activations, one fewer when a cell is already selected.
        // For example, 2 unpaired colours with a selection need 3 activations: 3 flames and 2
        // moves between them, plus the interlude minus the one frame the starting activation
        // counts.
        const std::int32_t activations = 2 * unpaired - (s.selected >= 0 ? 1 : 0);
        const std::int32_t least = activations * Timing::flame() + std::max(0, activations - 1) * Timing::move() +
                                   (useTime ? Timing::gatherInterlude() - 1 : 0);
        // Credit this small is used up entirely on uncounted frames, so zeroing it changes no
        // countdown and merges states that differ only in credit.
        if (s.credit <= least) {
            s.credit = 0;
        }
    };

    const auto offer = [&](State s, std::int32_t countdown, std::int32_t total, std::int32_t steps, std::int32_t parent,
                           std::uint8_t action) {
        settle(s);
        const Key key = keyOf(s);
        // The first offer of a key takes the next node index. A repeat replaces the stored node
        // only when its (countdown, total) pair is strictly smaller; otherwise it is dropped.
        const auto [at, added] = seen.try_emplace(key, static_cast<std::int32_t>(nodes.size()));
        if (!added) {
            Node& old = nodes[static_cast<std::size_t>(at->second)];
            if (std::make_pair(old.countdown, old.total) <= std::make_pair(countdown, total)) {
                return;
            }
            old = Node{s, countdown, total, steps, parent, action};
        } else {
            nodes.push_back(Node{s, countdown, total, steps, parent, action});
        }
        // Each accepted offer pushes an entry, so older entries for the same node become stale.
        open.push(Entry{countdown + weight * bound(s), total, at->second, countdown});
    };

    State first;
    first.cell = start;
    offer(first, 0, 0, 0, -1, 0);

    while (!open.empty()) {
        const Entry entry = open.top();
        open.pop();
        // Copied because offer may grow nodes, which moves its elements.
        const Node node = nodes[static_cast<std::size_t>(entry.node)];
        // A stale entry no longer matches the node's current f or total, so it is skipped.
        if (entry.f != node.countdown + weight * bound(node.state) || entry.total != node.total) {
            continue;
        }
        const State& s = node.state;
        if (s.won) {
            std::vector<std::string> keys;
            // Walks the parent links from the won node up to the root, which has no action, then
            // reverses the keys into play order.
            for (std::int32_t at = entry.node; nodes[static_cast<std::size_t>(at)].parent >= 0;
                 at = nodes[static_cast<std::size_t>(at)].parent) {
                keys.push_back(keysOf(nodes[static_cast<std::size_t>(at)].action));
            }
            std::reverse(keys.begin(), keys.end());
            for (const std::string& key : keys) {
                result.keys += (result.keys.empty() ? "" : " ") + key;
            }
            result.won = true;
            result.steps = node.steps;
            result.countdownFrames = node.countdown;
            result.totalFrames = node.total;
            // Prints the countdown in seconds with one truncated tenth.
            if (!result.inTime()) {
                result.reason = "needs " + std::to_string(node.countdown / FPS) + "." +
                                std::to_string(node.countdown % FPS * 10 / FPS) + " s, the countdown gives " +
                                std::to_string(result.allowedSeconds) + " s";
            }
            return result;
        }
        // Checked after each pop against every node stored so far; going over the limit marks the
        // result as not exact.
        if (nodes.size() > limit) {
            result.exact = false;
            result.reason = "search gave up after " + std::to_string(limit) + " states";
            return result;
        }
        const SolveCell& here = cells_[static_cast<std::size_t>(s.cell)];
        // Moves count against the countdown only during the gathering, and only when time applies.
        const bool timed = s.gathering && useTime;
        // An activation; the one that starts the gathering counts its last frame
        // already.
        const auto activate = [&](State next, const Cost& cost) {
            // An activation counts when the gathering was already on, or when this activation
            // turns it on.
            const bool counts = useTime && (s.gathering || next.gathering);
            const std::int32_t counted = spend(next, cost);
            offer(next, node.countdown + (counts ? counted : 0), node.total + cost.frames, node.steps, entry.node,
                  ACTIVATE);
        };

        // Moves.
        for (std::size_t dir = 0; dir < 4; ++dir) {
            const std::int32_t to = here.next[dir];
            // A negative neighbour means there is no link in that direction.
            if (to < 0) {
                continue;
            }
            const SolveCell& there = cells_[static_cast<std::size_t>(to)];
            // A wall, or a broken cell that has already crumbled, blocks the move.
            if (there.wall || (there.broken >= 0 && ((s.removed >> there.broken) & 1U) != 0)) {
                continue;
            }
            State next = s;
            auto action = static_cast<std::uint8_t>(dir);
            std::int32_t frames = Timing::move();
            // The iron hold applies on leaving the cell, so it is charged to this move.
            if (is(here, Kind::IRON)) {
                frames += Timing::ironHold();
                action |= HELD;
            }
            // Leaving a broken cell crumbles it behind the player.
            if (here.broken >= 0) {
                next.removed |= 1U << here.broken;
            }
            next.cell = to;
            bool notice = false;
            bool pause = false;
            // Every kind is listed and there is no default: a new kind stops the build here until
            // the solver is taught its rule.
            switch (static_cast<Kind>(there.kind)) {
            // A neutral cell shows its notice only before the gathering; a colour cell only while
            // unpaired and not already selected.
            case Kind::NEUTRAL: notice = !s.gathering && !bonus_; break;
            case Kind::COLOR: notice = !bonus_ && ((s.paired >> there.colour) & 1U) == 0 && s.selected != to; break;
            case Kind::MEAN: notice = !bonus_ && !s.gathering; break;
            case Kind::START: notice = s.gathering && !bonus_; break;
            case Kind::BROKEN: notice = true; break;
            case Kind::PAUSE:
                notice = true;
                pause = true;
                break;
            case Kind::BACKTOSTART:
                frames += Timing::backToStart();
                // Enterable only with a single start (otherwise it is a wall), so front() is the
                // start the player is sent to.
                next.cell = starts_.front();
                break;
            // Entering costs the move alone: iron holds on leaving; teleports, rainbow and shadow
            // act when activated; rotate does nothing, and a mad teleport's jump is never taken.
            case Kind::IRON:
            case Kind::TELEPORT:
            case Kind::MADTELEPORT:
            case Kind::RAINBOW:
            case Kind::SHADOW:
            case Kind::ROTATE: break;
            // Walls, played by chance: never entered.
            case Kind::WEIRD:
            case Kind::EJECT:
            case Kind::AUTO: break;
            }
            if (notice) {
                frames += Timing::notice();
            }
            // All frames of a move count, but pending pause credit absorbs them first.
            const std::int32_t counted = spend(next, Cost{frames, frames, false});
            if (pause) {
                // Set after spend, so the move onto the pause cell is not absorbed by its own
                // pause; any earlier credit is replaced.
                next.credit = Timing::pause();
            }
            offer(next, node.countdown + (timed ? counted : 0), node.total + frames, node.steps + 1, entry.node,
                  action);
        }

        // Activation.
        if (here.teleportTo >= 0) {
            // A teleport cell offers only its jump as an activation; continue skips the rest.
            State next = s;
            next.cell = here.teleportTo;
            activate(next, Cost{Timing::teleport(), Timing::teleport(), false});
            continue;
        }
        if (bonus_) {
            if (is(here, Kind::RAINBOW) || is(here, Kind::SHADOW)) {
                State next;
                // A fresh State, so every bonus win shares one key.
                next.won = true;
                activate(next, Cost{Timing::winFlash(), 0, false});
            }
            continue;
        }
        if (!s.gathering) {
            // Skipped on a cell with no colour, on a colour already paired, or on the cell that is
            // already selected.
            if (here.colour < 0 || ((s.paired >> here.colour) & 1U) != 0 || s.selected == s.cell) {
                continue;
            }
            State next = s;
            // Matching the selected cell's colour completes the pair; a different colour, or no
            // selection, makes this cell the new selection.
            if (s.selected >= 0 && cells_[static_cast<std::size_t>(s.selected)].colour == here.colour) {
                next.paired |= 1U << here.colour;
                next.selected = -1;
                if (next.paired == allPaired) {
                    next.gathering = true;
                    const std::int32_t interlude = useTime ? Timing::gatherInterlude() : 0;
                    // The activation that starts the gathering charges the interlude and counts
                    // one frame when time applies.
                    activate(next, Cost{Timing::flame() + interlude, useTime ? 1 : 0, false});
                    continue;
                }
            } else {
                next.selected = s.cell;
            }
            activate(next, Cost{Timing::flame(), 0, false});
            continue;
        }
        // During the gathering, an untaken collectible gives a mask until the required count is
        // reached.
        if (here.collectible >= 0 && !s.hasCollected(here.collectible) && s.count < required) {
            State next = s;
            next.collect(here.collectible);
            ++next.count;
            const std::int32_t frames = next.count == required ? Timing::lastCollect() : Timing::flame();
            // resumes ends any pause hold that is still pending.
            activate(next, Cost{frames, frames, true});
            continue;
        }
        // Reaching a start with enough masks wins the level.
        if (is(here, Kind::START) && s.count >= required) {
            State next;
            next.won = true;
            activate(next, Cost{Timing::winFlash(), 0, false});
        }
    }
    // The queue ran empty without reaching a won state.
    result.reason = "no winning sequence without relying on chance";
    return result;
}

}  // namespace levelsolve

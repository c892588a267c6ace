// The level checker's searches over Tumbo's states: a best-first one for a
// run, and a looser one that proves a door out of reach.
#include "platformer_search.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <unordered_map>

namespace platformer {

Keys keys_of(Step step) { return {step.move == Move::LEFT, step.move == Move::RIGHT, step.jump}; }

namespace {

char move_letter(Move m) {
  switch (m) {
    case Move::LEFT:
      return 'L';
    case Move::RIGHT:
      return 'R';
    case Move::NONE:
      break;
  }
  return 'N';
}

}  // namespace

std::string format_steps(const std::vector<Step>& steps) {
  std::string out;
  for (std::size_t i = 0; i < steps.size();) {
    std::size_t j = i;
    while (j < steps.size() && steps[j] == steps[i]) ++j;
    if (!out.empty()) out += ' ';
    out += move_letter(steps[i].move);
    if (steps[i].jump) out += 'J';
    out += std::to_string(j - i);
    i = j;
  }
  return out;
}

std::vector<Step> parse_steps(std::string_view text) {
  std::vector<Step> steps;
  std::size_t i = 0;
  const auto bad = [&](const std::string& why) {
    throw std::invalid_argument("key sequence, at character " + std::to_string(i + 1) + ": " + why);
  };
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    Step step;
    switch (text[i]) {
      case 'L':
        step.move = Move::LEFT;
        break;
      case 'R':
        step.move = Move::RIGHT;
        break;
      case 'N':
        step.move = Move::NONE;
        break;
      default:
        bad("expected L, R or N");
    }
    ++i;
    if (i < text.size() && text[i] == 'J') {
      step.jump = true;
      ++i;
    }
    std::int64_t count = 0;
    const std::size_t digits = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      count = count * 10 + (text[i] - '0');
      if (count > 10'000'000) bad("a run longer than any level needs");
      ++i;
    }
    if (i == digits || count == 0) bad("expected a frame count of 1 or more");
    steps.insert(steps.end(), static_cast<std::size_t>(count), step);
  }
  return steps;
}

std::vector<std::string> level_traps(const Grid& grid) {
  std::vector<std::string> traps;
  if (grid.get_block(0, 0) == BlockType::GROUND) {
    traps.push_back("ground at (0, 0): Tumbo starts inside it and can never move");
  }
  bool any_door = false;
  bool door_in_reach = false;
  // The deepest a live Tumbo's hitbox can reach is the void depth plus its height.
  const std::int64_t deepest = Player::VOID + block_size;
  for (int y = 0; y < grid.height; ++y) {
    for (int x = 0; x < grid.width; ++x) {
      if (grid.get_block(x, y) != BlockType::DOOR) continue;
      any_door = true;
      if (static_cast<std::int64_t>(y) * block_size < deepest) door_in_reach = true;
    }
  }
  if (!any_door) {
    traps.push_back("no door");
  } else if (!door_in_reach) {
    traps.push_back("every door lies below the void depth, out of Tumbo's reach");
  }
  return traps;
}

namespace {

struct State {
  std::int32_t x;
  std::int32_t y;
  double x_vel;
  double y_vel;
  std::int32_t frame;
  std::uint32_t parent;
  Step step;
  bool on_ground;
};

// Beyond this nothing of a level can be touched again; it also keeps positions
// in 32 bits.
constexpr std::int64_t far_limit = std::int64_t{1} << 30;

// The best known state for each key: states that share a key are taken to
// have the same future, so only the one reached soonest is kept.
class Seen {
 public:
  Seen(const std::vector<State>& states, double speed_step)
      : states_(states), speed_step_(speed_step), slots_(std::size_t{1} << 16, empty) {}

  // Offers the last state; false when a state with its key was reached no later.
  bool offer() {
    if (2 * (count_ + 1) > slots_.size()) grow();
    const auto index = static_cast<std::uint32_t>(states_.size() - 1);
    const State& s = states_[index];
    const std::uint64_t h = hash(s);
    std::uint64_t& slot = find(s, h);
    if (slot == empty) {
      slot = pack(h, index);
      ++count_;
      return true;
    }
    // Of two states alike but for their speed, the faster is kept: picking
    // either one by chance would let the search slow down step by step.
    const State& known = states_[slot_index(slot)];
    if (known.frame < s.frame) return false;
    if (known.frame == s.frame && std::abs(known.x_vel) >= std::abs(s.x_vel)) return false;
    slot = pack(h, index);
    return true;
  }
  bool is_current(std::uint32_t index) {
    const State& s = states_[index];
    return slot_index(find(s, hash(s))) == index;
  }
  std::size_t size() const { return count_; }

 private:
  // A slot holds a state's index and the top half of its hash, so most
  // mismatches are told apart without reading the state.
  static constexpr std::uint64_t empty = std::numeric_limits<std::uint64_t>::max();
  static std::uint64_t pack(std::uint64_t h, std::uint32_t index) {
    return (h & 0xFFFFFFFF00000000ull) | index;
  }
  static std::uint32_t slot_index(std::uint64_t slot) {
    return static_cast<std::uint32_t>(slot & 0xFFFFFFFFull);
  }

  std::int64_t speed_key(double v) const {
    if (speed_step_ <= 0) return static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(v + 0.0));
    return static_cast<std::int64_t>(std::floor(v / speed_step_));
  }
  bool same(const State& a, const State& b) const {
    return a.x == b.x && a.y == b.y && a.on_ground == b.on_ground && a.y_vel == b.y_vel &&
           speed_key(a.x_vel) == speed_key(b.x_vel);
  }
  static std::uint64_t mix(std::uint64_t h) {
    h ^= h >> 30;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 27;
    h *= 0x94D049BB133111EBull;
    return h ^ (h >> 31);
  }
  std::uint64_t hash(const State& s) const {
    std::uint64_t h = mix((std::uint64_t{static_cast<std::uint32_t>(s.x)} << 32) |
                          static_cast<std::uint32_t>(s.y));
    h = mix(h ^ std::bit_cast<std::uint64_t>(s.y_vel + 0.0));
    h = mix(h ^ static_cast<std::uint64_t>(speed_key(s.x_vel)) ^ (s.on_ground ? 1u : 0u));
    return h;
  }
  std::uint64_t& find(const State& s, std::uint64_t h) {
    const std::size_t mask = slots_.size() - 1;
    const std::uint64_t tag = h & 0xFFFFFFFF00000000ull;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
      const std::uint64_t slot = slots_[i];
      if (slot == empty) return slots_[i];
      if ((slot & 0xFFFFFFFF00000000ull) == tag && same(states_[slot_index(slot)], s)) {
        return slots_[i];
      }
    }
  }
  void grow() {
    std::vector<std::uint64_t> old(slots_.size() * 2, empty);
    old.swap(slots_);
    for (std::uint64_t slot : old) {
      if (slot == empty) continue;
      const State& s = states_[slot_index(slot)];
      find(s, hash(s)) = slot;
    }
  }

  const std::vector<State>& states_;
  double speed_step_;
  std::vector<std::uint64_t> slots_;
  std::size_t count_ = 0;
};

// How far a hitbox spanning [lo, hi) must still move sideways to touch a door.
class Doors {
 public:
  explicit Doors(const Grid& grid) {
    for (int x = 0; x < grid.width; ++x) {
      for (int y = 0; y < grid.height; ++y) {
        if (grid.get_block(x, y) == BlockType::DOOR) {
          columns_.push_back(x);
          break;
        }
      }
    }
  }
  // For each door column: the distance, and +1 or -1 for the direction.
  std::vector<std::pair<std::int64_t, int>> gaps(std::int64_t lo, std::int64_t hi) const {
    std::vector<std::pair<std::int64_t, int>> out;
    for (int c : columns_) {
      const std::int64_t left = std::int64_t{c} * block_size;
      const std::int64_t right = left + block_size;
      if (hi <= left) {
        out.emplace_back(left - hi + 1, 1);
      } else if (lo >= right) {
        out.emplace_back(lo - right + 1, -1);
      } else {
        out.emplace_back(0, 1);
      }
    }
    return out;
  }

 private:
  std::vector<int> columns_;
};

// A lower bound on the frames needed to cover `gap` pixels sideways, starting
// at speed `v` towards them, when the speed can at best approach `limit`.
// Holding the key all the way gives speeds limit − (limit − v)·0.8^t, and the
// cut to whole pixels only shortens a step. -1: never.
std::int64_t fewest_frames(double gap, double v, double limit) {
  if (gap <= 0) return 0;
  v = std::max(v, 0.0);
  const double r = Player::SLIDE;
  const double lead = (limit - v) * r / (1 - r);
  // Distance after k frames: limit·k − lead·(1 − r^k).
  const auto reach = [&](std::int64_t k) {
    return limit * static_cast<double>(k) - lead * (1 - std::pow(r, static_cast<double>(k)));
  };
  const double top = std::max(limit, v);
  if (limit <= 0 && v * r / (1 - r) < gap) return -1;
  // A hair of slack so rounding in the bound never overestimates.
  const double need = gap * (1 - 1e-9) - 1e-6;
  std::int64_t k = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::floor(need / top)));
  while (reach(k) < need) ++k;
  return k;
}

// The same bound, sharper: whole-pixel steps, read from a table over a grid
// of starting speeds (each speed rounded up to the grid, which only lengthens
// the steps). Used for speeds from 0 to the limit.
class StepBound {
 public:
  explicit StepBound(double limit) : limit_(limit) {
    if (limit < 1) return;
    top_step_ = std::floor(limit + slack);
    for (int j = 0; j <= grain; ++j) {
      const double v0 = limit * j / grain;
      std::vector<double> sums{0};
      // Held all the way the speed climbs towards the limit; once its step is
      // the limit's own, every later frame adds that step.
      for (int t = 1;; ++t) {
        const double v = limit - (limit - v0) * std::pow(Player::SLIDE, t);
        const double step = std::floor(v + slack);
        if (step >= top_step_) break;
        sums.push_back(sums.back() + std::max(step, 0.0));
      }
      sums_.push_back(std::move(sums));
    }
  }
  bool covers(double v) const { return top_step_ >= 1 && v >= 0 && v <= limit_; }
  std::int64_t frames(double gap, double v) const {
    if (gap <= 0) return 0;
    const auto j = static_cast<std::size_t>(std::ceil(v / limit_ * grain));
    const std::vector<double>& sums = sums_[std::min<std::size_t>(j, grain)];
    if (gap <= sums.back()) {
      return std::lower_bound(sums.begin(), sums.end(), gap) - sums.begin();
    }
    const auto rest = static_cast<std::int64_t>(std::ceil((gap - sums.back()) / top_step_));
    return static_cast<std::int64_t>(sums.size() - 1) + rest;
  }

 private:
  static constexpr int grain = 512;
  // The game's speeds are rounded as they are computed; this covers that.
  static constexpr double slack = 1e-9;
  double limit_;
  double top_step_ = 0;
  std::vector<std::vector<double>> sums_;  // sums_[j][t]: pixels after t frames from speed j
};

constexpr Step actions[] = {
    {Move::RIGHT, false}, {Move::RIGHT, true}, {Move::NONE, false},
    {Move::NONE, true},   {Move::LEFT, false}, {Move::LEFT, true},
};

int middle_column(std::int64_t x) {
  const std::int64_t c = (x + block_size / 2) / block_size;
  return static_cast<int>(std::clamp<std::int64_t>(c, 0, std::numeric_limits<int>::max()));
}

}  // namespace

SearchResult find_run(const Grid& grid, const ParamMap& param, const SearchLimits& limits,
                      std::optional<Player> start) {
  SearchResult result;
  Player player = start.value_or(Player{});
  player.grid = &grid;
  if (!player.alive) return result;

  // Speeds scale with "vel", so the merging grain does too.
  const double accel = Player::SPEED * std::abs(static_cast<double>(param.number(param_vel, 1)));
  const double speed_step = limits.speed_resolution * std::max(accel, 1.0);
  const double limit = accel * Player::SLIDE / (1 - Player::SLIDE);
  const Doors doors(grid);
  const StepBound bound(limit);
  // The fewest frames in which a hitbox left edge at `x`, moving at `v`, can
  // touch a door; -1 for never.
  const auto frames_left = [&](std::int64_t x, double v) -> std::int64_t {
    std::int64_t best = -1;
    for (const auto& [gap, towards] : doors.gaps(x + 16, x + 16 + player.width - 32)) {
      const double toward = std::max(towards * v, 0.0);
      const std::int64_t k = bound.covers(toward)
                                 ? bound.frames(static_cast<double>(gap), toward)
                                 : fewest_frames(static_cast<double>(gap), toward, limit);
      if (k >= 0 && (best < 0 || k < best)) best = k;
    }
    return best;
  };

  std::vector<State> states;
  states.reserve(1 << 20);
  Seen seen(states, speed_step);
  // Best first by frames so far plus a lower bound on the frames still needed;
  // the bound never overestimates, so the first run to the door is a shortest.
  std::vector<std::vector<std::uint32_t>> open;
  const auto push = [&](std::uint32_t index, std::int64_t f) {
    const auto at = static_cast<std::size_t>(f);
    if (at >= open.size()) open.resize(std::max(at + 1, 2 * open.size()));
    open[at].push_back(index);
  };

  const std::int64_t h0 = frames_left(player.x, player.x_vel);
  if (h0 < 0) {
    result.complete = true;
    return result;
  }
  states.push_back({static_cast<std::int32_t>(player.x),
                    static_cast<std::int32_t>(player.y),
                    player.x_vel,
                    player.y_vel,
                    0,
                    0,
                    {},
                    player.on_ground});
  seen.offer();
  push(0, h0);
  result.furthest_column = middle_column(player.x);

  bool limited = false;
  std::vector<SoundPlay> sounds;
  for (std::size_t f = 0; f < open.size(); ++f) {
    while (!open[f].empty()) {
      const std::uint32_t i = open[f].back();
      open[f].pop_back();
      if (!seen.is_current(i)) continue;  // a shorter way here was found later
      const State from = states[i];
      if (from.frame + 1 > limits.max_frames || states.size() >= limits.max_states) {
        limited = true;
        continue;
      }
      for (const Step& step : actions) {
        // In the air a held jump changes nothing.
        if (step.jump && !from.on_ground) continue;
        Player p = player;
        p.x = from.x;
        p.y = from.y;
        p.x_vel = from.x_vel;
        p.y_vel = from.y_vel;
        p.on_ground = from.on_ground;
        sounds.clear();
        p.update(keys_of(step), param, sounds);
        if (!p.alive) continue;
        if (p.win) {
          result.reached = true;
          result.steps.push_back(step);
          for (std::size_t at = i; at != 0; at = states[at].parent) {
            result.steps.push_back(states[at].step);
          }
          std::reverse(result.steps.begin(), result.steps.end());
          result.states = seen.size();
          return result;
        }
        if (std::abs(p.x) > far_limit || std::abs(p.y) > far_limit) continue;
        const std::int64_t h = frames_left(p.x, p.x_vel);
        if (h < 0) continue;
        states.push_back({static_cast<std::int32_t>(p.x), static_cast<std::int32_t>(p.y), p.x_vel,
                          p.y_vel, from.frame + 1, i, step, p.on_ground});
        if (!seen.offer()) {
          states.pop_back();
          continue;
        }
        result.furthest_column = std::max(result.furthest_column, middle_column(p.x));
        // Never behind the bucket being worked on: the bound may dip by more
        // than the frame just taken.
        push(static_cast<std::uint32_t>(states.size() - 1),
             std::max<std::int64_t>(static_cast<std::int64_t>(f), from.frame + 1 + h));
      }
    }
  }
  result.states = seen.size();
  result.complete = !limited;
  return result;
}

namespace {

// Disjoint closed intervals of positions, kept sorted.
class Intervals {
 public:
  using Span = std::pair<std::int64_t, std::int64_t>;
  // Adds [lo, hi]; appends to `fresh` the parts that were not in yet.
  void add(std::int64_t lo, std::int64_t hi, std::vector<Span>& fresh) {
    std::vector<Span> out;
    out.reserve(spans_.size() + 1);
    std::size_t i = 0;
    while (i < spans_.size() && spans_[i].second < lo - 1) out.push_back(spans_[i++]);
    std::int64_t new_lo = lo;
    std::int64_t new_hi = hi;
    std::int64_t cursor = lo;  // the next position of [lo, hi] not yet accounted for
    while (i < spans_.size() && spans_[i].first <= hi + 1) {
      const Span& s = spans_[i++];
      if (s.first > cursor) fresh.emplace_back(cursor, std::min(hi, s.first - 1));
      cursor = std::max(cursor, s.second + 1);
      new_lo = std::min(new_lo, s.first);
      new_hi = std::max(new_hi, s.second);
    }
    if (cursor <= hi) fresh.emplace_back(cursor, hi);
    out.emplace_back(new_lo, new_hi);
    while (i < spans_.size()) out.push_back(spans_[i++]);
    spans_.swap(out);
  }
  std::int64_t highest() const { return spans_.empty() ? 0 : spans_.back().second; }

 private:
  std::vector<Span> spans_;
};

struct Height {
  std::int64_t y;
  double y_vel;
  bool on_ground;
  bool operator==(const Height& o) const {
    return y == o.y && y_vel == o.y_vel && on_ground == o.on_ground;
  }
};
struct HeightHash {
  std::size_t operator()(const Height& l) const {
    std::uint64_t h = static_cast<std::uint64_t>(l.y) * 0x9E3779B97F4A7C15ull;
    h ^= std::bit_cast<std::uint64_t>(l.y_vel + 0.0) + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
    return static_cast<std::size_t>(h ^ (l.on_ground ? 0x85EBCA77u : 0u));
  }
};

// The hitbox covers one column while its left edge lies in the first 33
// pixels of a cell, and two columns otherwise. Positions of one class meet the
// same cells, so they fare alike in a frame. Class 2k: one column k; 2k + 1:
// columns k and k + 1; 2·width: wholly right of the level.
struct Classes {
  int width;
  std::int64_t beyond() const { return std::int64_t{width} * block_size - 16; }
  std::int64_t of(std::int64_t x) const {
    if (x >= beyond()) return 2 * std::int64_t{width};
    const std::int64_t k = floor_div(x + 16, block_size);
    return 2 * k + ((x + 16 - k * block_size) <= 32 ? 0 : 1);
  }
  std::int64_t first(std::int64_t c) const {
    const std::int64_t k = c / 2;
    return c % 2 == 0 ? k * block_size - 16 : k * block_size + 17;
  }
  std::int64_t last(std::int64_t c) const {
    if (c >= 2 * std::int64_t{width}) return std::numeric_limits<std::int64_t>::max();
    const std::int64_t k = c / 2;
    return c % 2 == 0 ? k * block_size + 16 : k * block_size + 111;
  }
};

// A speed that friction turns into a step of exactly dx pixels.
double speed_for(std::int64_t dx) {
  if (dx == 0) return 0;
  const double half = dx > 0 ? 0.5 : -0.5;
  return (static_cast<double>(dx) + half) / Player::SLIDE;
}

}  // namespace

ReachResult prove_unreachable(const Grid& grid, const ParamMap& param, std::optional<Player> start,
                              std::size_t max_layers) {
  ReachResult result;
  Player player = start.value_or(Player{});
  player.grid = &grid;
  if (!player.alive) {
    result.door_reachable = false;
    return result;
  }
  const double limit = Player::SPEED * std::abs(static_cast<double>(param.number(param_vel, 1))) *
                       Player::SLIDE / (1 - Player::SLIDE);
  // The longest step a real Tumbo can take: friction pulls every speed towards
  // the limit, which is met exactly and never passed.
  const auto longest = static_cast<std::int64_t>(
      std::floor(std::min(std::max(limit, std::abs(player.x_vel)), 1e15) * (1 + 1e-12)));
  const Classes classes{grid.width};
  // Everywhere right of the level is alike; a Tumbo there is kept at its near
  // edge, which can only help it.
  const auto clamp_x = [&](std::int64_t x) { return std::min(x, classes.beyond()); };

  std::unordered_map<Height, std::uint32_t, HeightHash> ids;
  std::vector<Height> layers;
  std::vector<Intervals> reached;
  std::vector<std::vector<Intervals::Span>> pending;
  std::vector<std::uint32_t> work;
  // Outcome of (layer, jump, class): the layer landed in, or none.
  constexpr std::uint32_t lost = std::numeric_limits<std::uint32_t>::max();
  std::unordered_map<std::uint64_t, std::uint32_t> outcomes;

  const auto layer_id = [&](const Height& l) -> std::uint32_t {
    auto [it, fresh] = ids.emplace(l, static_cast<std::uint32_t>(layers.size()));
    if (fresh) {
      layers.push_back(l);
      reached.emplace_back();
      pending.emplace_back();
    }
    return it->second;
  };
  std::int64_t furthest = player.x;
  std::vector<Intervals::Span> fresh;
  const auto reach = [&](std::uint32_t id, std::int64_t lo, std::int64_t hi) {
    fresh.clear();
    reached[id].add(lo, hi, fresh);
    if (fresh.empty()) return;
    if (pending[id].empty()) work.push_back(id);
    pending[id].insert(pending[id].end(), fresh.begin(), fresh.end());
    furthest = std::max(furthest, hi);
  };
  reach(layer_id({player.y, player.y_vel, player.on_ground}), clamp_x(player.x), clamp_x(player.x));

  std::vector<SoundPlay> sounds;
  while (!work.empty()) {
    const std::uint32_t id = work.back();
    work.pop_back();
    const std::vector<Intervals::Span> spans = std::move(pending[id]);
    pending[id].clear();
    const Height layer = layers[id];
    for (const bool jump : {false, true}) {
      if (jump && !layer.on_ground) continue;
      for (const auto& [a, b] : spans) {
        // Every position within one step of the new ones, left edge kept in.
        const std::int64_t lo = std::max<std::int64_t>(a - longest, -16);
        const std::int64_t hi = clamp_x(b + longest);
        for (std::int64_t c = classes.of(lo); c <= classes.of(hi); ++c) {
          const std::int64_t p = std::max(lo, classes.first(c));
          const std::int64_t q = std::min(hi, classes.last(c));
          if (p > q) continue;
          const std::uint64_t key =
              (std::uint64_t{id} << 32) | (static_cast<std::uint64_t>(c) << 1) | (jump ? 1u : 0u);
          auto found = outcomes.find(key);
          if (found == outcomes.end()) {
            const std::int64_t from = std::clamp(p, a, b);
            Player t = player;
            t.x = from;
            t.y = layer.y;
            t.y_vel = layer.y_vel;
            t.on_ground = layer.on_ground;
            t.x_vel = speed_for(p - from);
            sounds.clear();
            t.update(Keys{false, false, jump}, param, sounds);
            ++result.physics_steps;
            std::uint32_t to = lost;
            if (t.alive && t.win) {
              result.layers = layers.size();
              result.furthest_column = middle_column(std::max(furthest, p));
              return result;
            }
            // A refused step leaves Tumbo where it stood, which standing still
            // covers already.
            const bool moved = t.x == p;
            if (t.alive && moved && std::abs(t.y) <= far_limit) {
              if (layers.size() >= max_layers) {
                result.layers = layers.size();
                result.furthest_column = middle_column(furthest);
                return result;  // unproven: still door_reachable
              }
              to = layer_id({t.y, t.y_vel, t.on_ground});
            }
            found = outcomes.emplace(key, to).first;
          }
          if (found->second != lost) reach(found->second, p, q);
        }
      }
    }
  }
  result.door_reachable = false;
  result.layers = layers.size();
  result.furthest_column = middle_column(furthest);
  return result;
}

ParamMap parse_params(std::string_view text) {
  ParamMap param;
  if (text.empty() || text == "-") return param;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) comma = text.size();
    const std::string_view item = text.substr(start, comma - start);
    const std::size_t eq = item.find('=');
    if (eq == std::string_view::npos || eq == 0) {
      throw std::invalid_argument("parameters are key=number,...: \"" + std::string(item) + "\"");
    }
    const std::string value(item.substr(eq + 1));
    std::size_t used = 0;
    int number = 0;
    try {
      number = std::stoi(value, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    if (value.empty() || used != value.size()) {
      throw std::invalid_argument("parameter " + std::string(item) + " is not a whole number");
    }
    param.set(std::string(item.substr(0, eq)), number);
    start = comma + 1;
  }
  return param;
}

std::int64_t replay_steps(const Grid& grid, const ParamMap& param, const std::vector<Step>& steps,
                          Player player) {
  player.grid = &grid;
  std::vector<SoundPlay> sounds;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    player.update(keys_of(steps[i]), param, sounds);
    sounds.clear();
    if (!player.alive) return 0;
    if (player.win) return static_cast<std::int64_t>(i) + 1;
  }
  return 0;
}

}  // namespace platformer

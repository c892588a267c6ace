// A session's input, frame by frame, as a short text that replays exactly:
// what the loop handed each frame's scene, the game's version and the level
// files it ran on, and what the session came to, so anyone can play it again
// and check it. Plain data, no SDL.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "settings.hpp"
#include "types.hpp"

namespace run_file {

// The first line of every run file; the number counts changes of the notation.
constexpr std::string_view magic = "tumbo run 1";
// Bounds that hold for any file, so reading one never takes more than a few
// times its size: a file of more bytes, a longer line, more frames (five
// hours at 60 a second) or more held keys in a frame is refused.
constexpr std::size_t max_file_bytes = 8u << 20;
constexpr std::size_t max_line_bytes = 512;
constexpr std::int64_t max_frames = 5LL * 60 * 60 * 60;
constexpr std::size_t max_held = 16;
constexpr std::size_t max_levels = 256;
constexpr int max_scene = 15;
// A check of the game's state every so many frames, besides one at every
// change of scene, level or deaths.
constexpr std::int64_t check_every = 60;

// Everything one frame's scenes read: the key handed to the scene, whether
// a controller pressed it, the held keys (scancodes, ascending, each once)
// and the pointer in canvas pixels.
struct Input {
  Keycode key = 0;
  bool key_from_pad = false;
  std::vector<int> held;
  int mouse_x = 0;
  int mouse_y = 0;
  bool mouse_left = false;
  bool operator==(const Input&) const = default;
};

// `frames` frames in a row with the same input: the run-length code.
struct Span {
  std::int64_t frames = 0;
  Input input;
  bool operator==(const Span&) const = default;
};

// The game's state after frame `frame`: where a replay that differs is caught.
struct Check {
  std::int64_t frame = 0;
  int scene = 0;
  int level = 0;
  int deaths = 0;
  std::uint64_t digest = 0;  // of the avatars' places and the board
  bool operator==(const Check&) const = default;
};

// What the whole session came to.
struct Tally {
  std::int64_t frames = 0;      // every frame the loop ran
  int levels = 0;               // doors gone through
  int deaths = 0;               // crashes; restarts are not deaths
  int hints = 0;                // hints shown
  std::int64_t run_frames = 0;  // of the game, developer mode and the crash screen
  bool operator==(const Tally&) const = default;
};

// A file of the level folder and the FNV-1a 64 hash of its bytes.
struct LevelHash {
  std::string name;
  std::uint64_t hash = 0;
  bool operator==(const LevelHash&) const = default;
};

// What the session began with that its input does not say, and a replay
// must have to play alike: the progress (where Continue goes, which levels
// the level select opens, where the ghost may run) and each action's keys.
struct Start {
  int continue_level = 1;
  std::vector<int> finished;  // ascending, each once
  // As scancodes; none given: the action's default keys.
  std::array<std::optional<std::vector<int>>, settings::action_count> keys;
  bool operator==(const Start&) const = default;
};

struct Run {
  std::string version;
  std::uint64_t seed = 0;         // of the levels' decorations
  std::vector<LevelHash> levels;  // by name, ascending
  Start start;
  std::vector<Span> spans;    // in frame order
  std::vector<Check> checks;  // by frame, ascending
  Tally tally;
  std::int64_t input_frames() const;
  bool operator==(const Run&) const = default;
};

// Why a text is not a run file: one line naming the source and the line.
class RunFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The text in the file's notation, as parse() reads it.
std::string format(const Run& run);
// Reads a run file's text; `source` names it in messages. Anything out of
// its notation or beyond the bounds above is a RunFileError.
Run parse(std::string_view text, const std::string& source);

// One more frame of input, joined to the last span when it is the same.
void append(Run& run, const Input& input);
// The next frame's input, walking spans from the cursor a replay keeps; none past the end.
struct Cursor {
  std::size_t span = 0;
  std::int64_t used = 0;  // frames of spans[span] already given
};
const Input* next_input(const Run& run, Cursor& cursor);

// FNV-1a 64: small, fast, no library; it tells changed files apart, which is
// all a run needs, since a run is proven by playing it, not by its hash.
std::uint64_t fnv1a64(std::string_view bytes, std::uint64_t hash = 0xcbf29ce484222325ULL);

// Every regular file of the level folder, hashed, by name.
std::vector<LevelHash> hash_levels(const std::filesystem::path& dir);
// Empty when the two sets are the same; otherwise why not, naming a file:
// "Level2.grid has changed", "Level9.grid is missing", "Level13.grid is new".
std::string level_difference(const std::vector<LevelHash>& recorded,
                             const std::vector<LevelHash>& present);

// The index of the first check where a replay parts from the record (in one
// list and not the other, or different), or npos when none does.
constexpr std::size_t npos = static_cast<std::size_t>(-1);
std::size_t first_difference(const std::vector<Check>& recorded,
                             const std::vector<Check>& replayed);

// The name of a session's file from the local time it began: "20251225-130455.run".
std::string file_name(int year, int month, int day, int hour, int minute, int second);

}  // namespace run_file

// Developer mode's ladder of hints on H: the level's needs on the console, the
// rule's rows faint in the console panel, and the board keys played from the
// level's starting board as the avatar's own steps.
#include <algorithm>

#include "dev_mode.hpp"
#include "hints.hpp"
#include "location_helper.hpp"

namespace dev_mode {

namespace {
constexpr int step_frames = 12;  // between two keys of rung 3
constexpr int row_block = 56;    // the faint blocks' size
constexpr int row_gap = 6;
constexpr Uint8 faint = 110;  // their opacity
constexpr SDL_Color caption_colour{128, 138, 168, 255};

using location_helper::levels_dir;

struct HintState {
  int level = 1;
  level_info::Table facts;
  bool facts_read = false;
  hints::Ladder ladder;
  bool rows_shown = false;
  media::Surface rows;  // made when rung 2 shows
  std::string playing;  // rung 3's keys still to play
  int wait = 0;
};
HintState state;

const level_info::LevelInfo* level_facts() {
  if (!state.facts_read) {
    // A bad file is the loop's to report, as it starts; here it only means no hints.
    try {
      state.facts = level_info::read(levels_dir());
    } catch (const std::exception&) {
      state.facts.clear();
    }
    state.facts_read = true;
  }
  const auto found = state.facts.find(state.level);
  return found == state.facts.end() ? nullptr : &found->second;
}

// The rows as blocks on a transparent picture, under a caption.
media::Surface rows_picture(const level_info::LevelInfo& info) {
  std::vector<std::vector<BlockType>> rows;
  std::size_t widest = 0;
  for (const std::string& row : info.rule_rows) {
    std::vector<BlockType> blocks;
    for (std::size_t at = 0; at < row.size();) {
      const std::size_t end = std::min(row.find(' ', at), row.size());
      if (auto type = block_from_name(std::string_view(row).substr(at, end - at))) {
        blocks.push_back(*type);
      }
      at = end + 1;
    }
    widest = std::max(widest, blocks.size());
    rows.push_back(std::move(blocks));
  }
  const media::Surface caption =
      media::render_text(font.get(), "the rule to build", caption_colour);
  const int w = std::max(caption->w, static_cast<int>(widest) * (row_block + row_gap));
  const int h = caption->h + row_gap + static_cast<int>(rows.size()) * (row_block + row_gap);
  media::Surface out = media::make_surface(w, h);
  media::blit(caption.get(), out.get(), 0, 0);
  // The board's own pictures, read once for every board; a board without them reads its own.
  std::shared_ptr<const Image_storage> images = grid != nullptr ? grid->imgs : nullptr;
  if (images == nullptr) images = std::make_shared<const Image_storage>();
  for (std::size_t y = 0; y < rows.size(); ++y) {
    for (std::size_t x = 0; x < rows[y].size(); ++x) {
      const media::Surface block =
          media::scale_to(images->get_image(rows[y][x]), row_block, row_block);
      media::blit(block.get(), out.get(), static_cast<int>(x) * (row_block + row_gap),
                  caption->h + row_gap + static_cast<int>(y) * (row_block + row_gap));
    }
  }
  SDL_SetSurfaceAlphaMod(out.get(), faint);
  return out;
}

void show_tab_sets() { console.set_tab_sets(processor.eval_silently()); }

void start_playing() {
  // The player's board is one undo step; the level's starting board goes on
  // without one, and so does every key played, so one Z brings it all back.
  memory.history.push(save(*grid, *player));
  try {
    restore(hints::starting_board(levels_dir(), state.level), *grid, *player);
  } catch (const std::exception& e) {
    console.note(std::string("The level's board cannot be read: ") + e.what());
    return;
  }
  show_tab_sets();
  state.playing = level_facts()->board_keys;
  state.wait = step_frames;
  console.note("Playing the board keys; any key stops them, Z brings your board back");
}

}  // namespace

void set_hint_level(int level) {
  if (level != state.level) state.ladder = hints::Ladder();
  state.level = level;
}

void reset_hints() {
  state.facts_read = false;  // read again, in case the levels have changed
  state.ladder = hints::Ladder();
  state.rows_shown = false;
  state.rows.reset();
  state.playing.clear();
}

bool level_has_hints() { return hints::has_hints(level_facts()); }

std::string press_hint() {
  state.playing.clear();
  const level_info::LevelInfo* info = level_facts();
  if (!hints::has_hints(info)) {
    console.note("This level needs no new rules: no hints");
    return "";
  }
  const hints::Ladder::Press press = state.ladder.press();
  switch (press.shown) {
    case hints::Rung::Needs:
      console.note(hints::needs_line(*info));
      break;
    case hints::Rung::Rows:
      state.rows_shown = true;
      console.note("The rule's rows stand faint at the foot of this panel");
      break;
    case hints::Rung::Keys:
      start_playing();
      break;
    case hints::Rung::None:
      break;
  }
  if (!press.ask.empty()) console.note(press.ask);
  return press.shown == hints::Rung::None ? "" : "hint";
}

bool hint_playing() { return !state.playing.empty(); }

void stop_hint() { state.playing.clear(); }

void play_hint_frame() {
  if (--state.wait > 0) {
    player->tick_frame(false);
    return;
  }
  apply_key(*player, processor, key_from_letter(state.playing.front()));
  state.playing.erase(0, 1);
  state.wait = step_frames;
  show_tab_sets();
  if (state.playing.empty()) console.note("The board keys are played: TAB sets the level's rules");
}

int hint_rows_height() {
  if (!state.rows_shown) return 0;
  if (!state.rows) {
    state.rows = rows_picture(*level_facts());
    picture_remade();
  }
  return state.rows->h + 2 * row_gap;
}

void draw_hint_rows(SDL_Surface* window, SDL_Point at) {
  if (!state.rows_shown || !state.rows) return;
  media::blit(state.rows.get(), window, at.x, at.y);
}

}  // namespace dev_mode

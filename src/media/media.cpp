// Starting SDL, fonts and text, sound and music with their log, and the cursor.
#include "media.hpp"

#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include "file_read.hpp"
#include "location_helper.hpp"
#include "media_internal.hpp"
#include "quoted.hpp"

namespace media {
namespace fs = std::filesystem;
using namespace detail;

std::string detail::shown(const fs::path& file) { return quoted_path(file.string()); }

SDL_RWops* detail::open_asset(const fs::path& file, const std::string& what) {
  int fd = -1;
  try {
    fd = file_read::open_regular_file(file, what);
  } catch (const file_read::FileError& e) {
    throw AssetError(e.what());
  }
  std::FILE* stream = ::fdopen(fd, "rb");
  if (stream == nullptr) ::close(fd);
  SDL_RWops* rw = stream == nullptr ? nullptr : SDL_RWFromFP(stream, SDL_TRUE);
  if (rw == nullptr) {
    const std::string why = stream == nullptr ? std::strerror(errno) : SDL_GetError();
    if (stream != nullptr) std::fclose(stream);
    throw AssetError("cannot read " + what + " " + shown(file) + ": " + why);
  }
  return rw;
}

namespace {

bool display_started = false;
bool audio_started = false;
bool font_started = false;
bool controllers_started = false;
Mix_Music* music = nullptr;
fs::path music_path;
double music_vol = 0.0;    // as played
double music_asked = 0.0;  // as the track was started with
double music_scale = 1.0;
double effects_scale = 1.0;
int music_started = 0;
bool recording = false;
std::vector<SoundPlay> plays;
Cursor cursor = Cursor::NONE;
SDL_Cursor* system_cursors[3] = {nullptr, nullptr, nullptr};
unsigned font_generation = 1;
// Never destroyed: fonts held by other units may close during static destruction.
std::vector<TTF_Font*>& open_fonts = *new std::vector<TTF_Font*>;

// Family names compare without case or blanks: "Arialblack" is "Arial Black".
std::string folded(const std::string& name) {
  std::string out;
  for (unsigned char c : name) {
    if (!std::isspace(c)) out += static_cast<char>(std::tolower(c));
  }
  return out;
}

// The type its name gives, as SDL_mixer guesses it when it opens a file by
// name; none lets it judge by the bytes.
Mix_MusicType music_type(const fs::path& file) {
  const std::string ext = folded(file.extension().string());
  if (ext == ".wav") return MUS_WAV;
  if (ext == ".mp3" || ext == ".mpg" || ext == ".mpeg" || ext == ".mad") return MUS_MP3;
  if (ext == ".ogg") return MUS_OGG;
  if (ext == ".opus") return MUS_OPUS;
  if (ext == ".flac") return MUS_FLAC;
  if (ext == ".mid" || ext == ".midi" || ext == ".kar") return MUS_MID;
  return MUS_NONE;
}

fs::path system_font(const std::string& family) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
  if (pattern == nullptr) return {};
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return {};
  fs::path file;
  FcChar8* found_family = nullptr;
  FcChar8* found_file = nullptr;
  // fontconfig always answers with something; only a face of the asked family counts.
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &found_family) == FcResultMatch; ++i) {
    if (folded(reinterpret_cast<const char*>(found_family)) == folded(family) &&
        FcPatternGetString(match, FC_FILE, 0, &found_file) == FcResultMatch) {
      file = reinterpret_cast<const char*>(found_file);
      break;
    }
  }
  FcPatternDestroy(match);
  return file;
}

}  // namespace

void start_display() {
  if (display_started) return;
  // Frames are drawn in software; presenting them through a GL texture costs
  // more time and a hundred megabytes of driver for nothing.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) fail(SDL_GetError());
  // With no display SDL falls back to a window that nobody sees. Headless runs
  // name such a driver; when none was named, there is no screen to play on.
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((asked == nullptr || *asked == '\0') && (driver == "offscreen" || driver == "dummy")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    fail("no display to open the window on");
  }
  display_started = true;
}

void start_audio() {
  if (audio_started) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) fail(SDL_GetError());
  Mix_Init(MIX_INIT_MP3);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) fail(Mix_GetError());
  Mix_AllocateChannels(32);
  audio_started = true;
}

void start_font() {
  if (font_started) return;
  if (TTF_Init() != 0) fail(TTF_GetError());
  font_started = true;
}

void start_controllers() {
  if (controllers_started) return;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) fail(SDL_GetError());
  controllers_started = true;
}

void shutdown_all() {
  if (music != nullptr) {
    Mix_HaltMusic();
    Mix_FreeMusic(music);
    music = nullptr;
  }
  music_path.clear();
  for (auto*& c : system_cursors) {
    if (c != nullptr) SDL_FreeCursor(c);
    c = nullptr;
  }
  cursor = Cursor::NONE;
  if (audio_started) {
    Mix_CloseAudio();
    Mix_Quit();
    audio_started = false;
  }
  if (font_started) {
    for (TTF_Font* f : open_fonts) TTF_CloseFont(f);
    open_fonts.clear();
    ++font_generation;
    TTF_Quit();
    font_started = false;
  }
  const bool display_gone = end_display_watch();
  display_started = false;
  controllers_started = false;
  pad_keys.clear();
  // SDL's video shutdown waits on the window and the display; with either
  // gone, the program's end closes the connection instead.
  if (display_gone) {
    SDL_QuitSubSystem(SDL_WasInit(0) & ~SDL_INIT_VIDEO);
  } else {
    SDL_Quit();
  }
}

fs::path font_file(const std::string& family) {
  fs::path found = system_font(family);
  if (!found.empty()) return found;
  return location_helper::project_root() / "Textures" / "Fonts" / "ArchivoBlack-Regular.ttf";
}

Font open_font(const std::string& family, int points) {
  start_font();
  const fs::path file = font_file(family);
  static std::map<std::pair<fs::path, int>, std::weak_ptr<TTF_Font>>& shared_fonts =
      *new std::map<std::pair<fs::path, int>, std::weak_ptr<TTF_Font>>;
  std::weak_ptr<TTF_Font>& held = shared_fonts[{file, points}];
  if (Font open = held.lock();
      open && std::get_deleter<FontDeleter>(open)->generation == font_generation) {
    return open;
  }
  TTF_Font* f = TTF_OpenFontRW(open_asset(file, "font"), 1, points);
  if (f == nullptr) throw AssetError("cannot open font " + shown(file) + ": " + TTF_GetError());
  open_fonts.push_back(f);
  Font made(f, FontDeleter{font_generation});
  held = made;
  return made;
}

void FontDeleter::operator()(TTF_Font* f) const {
  if (generation != font_generation) return;
  std::erase(open_fonts, f);
  TTF_CloseFont(f);
}

Surface render_text(TTF_Font* font, const std::string& text, SDL_Color colour) {
  // An empty text has no pixels; SDL_ttf refuses it, so give a transparent sliver.
  if (text.empty()) return make_surface(1, TTF_FontHeight(font));
  Surface s = checked(TTF_RenderUTF8_Blended(font, text.c_str(), colour), "cannot render text");
  SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_BLEND);
  return s;
}

int draw_text(SDL_Surface* on, TTF_Font* font, const std::string& text, SDL_Color colour, int x,
              int y) {
  if (text.empty()) return 0;
  const Surface t = render_text(font, text, colour);
  blit(t.get(), on, x, y);
  return t->w;
}

int text_width(TTF_Font* font, const std::string& text) {
  int w = 0;
  if (!text.empty() && TTF_SizeUTF8(font, text.c_str(), &w, nullptr) != 0) {
    throw std::runtime_error(std::string("cannot measure text: ") + TTF_GetError());
  }
  return w;
}

Sound load_sound(const fs::path& file) {
  start_audio();
  Mix_Chunk* c = Mix_LoadWAV_RW(open_asset(file, "sound"), 1);
  if (c == nullptr) throw AssetError("cannot load sound " + shown(file) + ": " + Mix_GetError());
  return Sound(c);
}

void play_sound(Mix_Chunk* sound, double designed) {
  const double volume = designed * effects_scale;
  const int v = static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME));
  Mix_VolumeChunk(sound, v);
  if (recording) plays.push_back({sound, volume});
  // With every channel busy the effect is dropped, as a mixer does.
  Mix_PlayChannel(-1, sound, 0);
}

void play_music(const fs::path& file, double volume) {
  start_audio();
  Mix_HaltMusic();
  if (music != nullptr) Mix_FreeMusic(music);
  music = nullptr;
  music_path.clear();
  music = Mix_LoadMUSType_RW(open_asset(file, "music"), music_type(file), 1);
  if (music == nullptr) {
    throw AssetError("cannot load music " + shown(file) + ": " + Mix_GetError());
  }
  music_path = file;
  music_asked = volume;
  music_vol = volume * music_scale;
  ++music_started;
  Mix_VolumeMusic(static_cast<int>(std::lround(std::clamp(music_vol, 0.0, 1.0) * MIX_MAX_VOLUME)));
  if (Mix_PlayMusic(music, -1) != 0) fail(Mix_GetError());
}

void set_volume_scales(double music_factor, double effects_factor) {
  music_scale = music_factor;
  effects_scale = effects_factor;
  if (music == nullptr) return;
  music_vol = music_asked * music_scale;
  Mix_VolumeMusic(static_cast<int>(std::lround(std::clamp(music_vol, 0.0, 1.0) * MIX_MAX_VOLUME)));
}

const fs::path& music_file() { return music_path; }
double music_volume() { return music_vol; }
int music_starts() { return music_started; }

void record_sounds(bool on) {
  recording = on;
  plays.clear();
}
std::vector<SoundPlay>& sound_log() { return plays; }

void set_cursor(Cursor c) {
  cursor = c;
  if (c == Cursor::NONE) return;
  const auto index = static_cast<std::size_t>(c);
  if (system_cursors[index] == nullptr) {
    system_cursors[index] = SDL_CreateSystemCursor(c == Cursor::HAND ? SDL_SYSTEM_CURSOR_HAND
                                                                     : SDL_SYSTEM_CURSOR_ARROW);
  }
  if (system_cursors[index] != nullptr) SDL_SetCursor(system_cursors[index]);
}
Cursor current_cursor() { return cursor; }

}  // namespace media

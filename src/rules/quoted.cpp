// The one quoting rule for anything a message shows: file content, arguments, paths.
#include "quoted.hpp"

#include <cstdint>
#include <cstdio>

namespace {

// The length of the well-formed UTF-8 sequence at the start of `s`, or 0 when
// its first byte does not start one: no overlong forms, no surrogates,
// nothing past U+10FFFF.
std::size_t sequence_length(std::string_view s, char32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(0);
  std::size_t n = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;  // the range of the second byte
  if (lead < 0x80) {
    code = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3;
    code = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4;
    code = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (s.size() < n) return 0;
  for (std::size_t i = 1; i < n; ++i) {
    const unsigned char b = byte(i);
    if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF)) return 0;
    code = (code << 6) | (b & 0x3F);
  }
  return n;
}

// Characters that show nothing or turn the text around them: the C1 controls,
// the byte-order mark, zero-width and bidirectional marks, separators that
// break a line, interlinear annotation and the invisible tag characters.
bool hidden(char32_t c) {
  return (c >= 0x80 && c <= 0x9F) || c == 0xAD || c == 0x061C || c == 0x180E ||
         (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
         (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB) ||
         (c >= 0xE0000 && c <= 0xE007F);
}

bool needs_escape(std::size_t length, char32_t code) {
  return length == 0 || code < 0x20 || code == 0x7F || hidden(code);
}

std::string escape(const char* format, std::uint32_t value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

}  // namespace

std::string quoted_content(std::string_view text, std::size_t limit) {
  std::string shown;
  std::size_t width = 0;  // characters in `shown`
  bool cut = false;
  while (!text.empty()) {
    char32_t code = 0;
    const std::size_t n = sequence_length(text, code);
    const std::size_t step = n == 0 ? 1 : n;
    const bool plain = !needs_escape(n, code) && code != '\\' && code != '"';
    std::string piece;
    if (plain) {
      piece = std::string(text.substr(0, n));
    } else if (n == 0) {
      piece = escape("\\x%02x", static_cast<unsigned char>(text[0]));
    } else if (code == '\\' || code == '"') {
      piece = {'\\', static_cast<char>(code)};
    } else if (code < 0x80) {
      piece = escape("\\x%02x", static_cast<std::uint32_t>(code));
    } else {
      piece = escape(code > 0xFFFF ? "\\U%08x" : "\\u%04x", static_cast<std::uint32_t>(code));
    }
    const std::size_t piece_width = plain ? 1 : piece.size();
    // Room for the "…" is kept until the rest is known to fit without it.
    if (width + piece_width > limit - 1 && (width + piece_width > limit || text.size() > step)) {
      cut = true;
      break;
    }
    shown += piece;
    width += piece_width;
    text.remove_prefix(step);
  }
  return "\"" + shown + (cut ? "…" : "") + "\"";
}

std::string quoted_path(std::string_view path) {
  return quoted_content(path, static_cast<std::size_t>(-1));
}

bool shows_as_written(std::string_view text) {
  while (!text.empty()) {
    char32_t code = 0;
    const std::size_t n = sequence_length(text, code);
    if (needs_escape(n, code)) return false;
    text.remove_prefix(n);
  }
  return true;
}

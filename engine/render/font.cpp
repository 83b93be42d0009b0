/*
 * Bakes a fixed set of characters from a TrueType file into one square alpha atlas, and answers
 * glyph, kerning and width queries from the result. The constructor does all the loading: read the
 * bytes, take the metrics, pack the ranges, fill the glyph table, then upload the texture. A
 * failure at any of these checks logs and returns with loaded_ still false and no glyphs, so
 * lookups give nullptr and widths come out as 0. Kerning still reads the font data after baking,
 * which is why the file's bytes are kept as long as the font.
 */
#include "engine/render/font.h"

#include <stb_truetype.h>

#include <cstdlib>

#include "engine/core/file.h"
#include "engine/core/log.h"
#include "engine/render/texture2d.h"

namespace eng {

// The stb font info keeps pointers into ttf_, so that buffer must not be changed or reallocated
// while info is in use. scale turns font units into pixels at the bake size.
struct font::info_holder {
  stbtt_fontinfo info{};
  float scale = 1.0f;
};

namespace {

struct code_range {
  int first, count;
};

// What the game's texts need: Latin with its accented letters, Cyrillic, typographic punctuation.
constexpr code_range k_ranges[] = {
    {0x20, 0x5f},    // Basic Latin
    {0xa0, 0x60},    // Latin-1
    {0x100, 0x80},   // Latin Extended-A
    {0x400, 0x60},   // Cyrillic
    {0x2013, 0x02},  // en and em dash
    {0x2018, 0x07},  // quotes
    {0x2026, 0x01},  // ellipsis
    {0x20ac, 0x01},  // euro
    {0x2116, 0x01},  // numero
};

std::string& default_path() {
  static std::string p;
  return p;
}

}  // namespace

// Works only before the first get_default(), which picks its font once and keeps it.
void font::set_default_path(std::string path) { default_path() = std::move(path); }

std::shared_ptr<font> font::get_default() {
  // Runs once, and the outcome is kept even when it is the empty font; a font installed later is
  // not looked for again.
  static std::shared_ptr<font> f = [] {
    std::vector<std::string> tries;
    if (!default_path().empty()) tries.push_back(default_path());
    if (const char* env = std::getenv("BRAK_FONT")) tries.emplace_back(env);
    for (const char* p :
         {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
          "/usr/share/fonts/dejavu/DejaVuSans.ttf", "/usr/local/share/fonts/DejaVuSans.ttf"})
      tries.emplace_back(p);
    for (const std::string& p : tries) {
      // Missing files are passed over silently. One that exists but cannot be loaded logs its own
      // error in the constructor, and the search goes on.
      if (!file::exists(p)) continue;
      auto candidate = std::make_shared<font>(p);
      if (candidate->loaded()) return candidate;
    }
    log::error(
        "font: DejaVu Sans not found (install fonts-dejavu-core or set BRAK_FONT); texts draw nothing");
    // An empty path makes the constructor return early, so callers get a font object that is not
    // null and simply has no glyphs.
    return std::make_shared<font>(std::string());
  }();
  return f;
}

font::font(const std::string& path, float bake_size)
    : path_(path), bake_size_(bake_size > 4.0f ? bake_size : 4.0f), info_(std::make_unique<info_holder>()) {
  // A 1 by 1 placeholder, so atlas() is not null even when loading fails.
  atlas_ = std::make_shared<texture2d>(1, 1);
  atlas_->name = "font atlas";
  if (path.empty()) return;
  std::vector<unsigned char> bytes;
  const file::read_result r = file::read_bytes(path, bytes);
  if (!r || bytes.empty()) {
    log::error("font: cannot read " + path + " (" + (r ? std::string("empty") : r.why) +
               "); texts draw nothing");
    return;
  }
  // Moved before stbtt_InitFont, because the info will point into this buffer.
  ttf_ = std::move(bytes);
  const int offset = stbtt_GetFontOffsetForIndex(ttf_.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info_->info, ttf_.data(), offset)) {
    log::error("font: " + path + " is not a TrueType font");
    ttf_.clear();
    return;
  }
  info_->scale = stbtt_ScaleForPixelHeight(&info_->info, bake_size_);
  int a = 0, d = 0, gap = 0;
  stbtt_GetFontVMetrics(&info_->info, &a, &d, &gap);
  ascent_ = static_cast<float>(a) * info_->scale;
  descent_ = static_cast<float>(d) * info_->scale;
  // The descent d is negative, so subtracting it adds its depth. With a = 1900, d = -500, gap = 0
  // and 48 px, the scale is 48 / 2400 = 0.02, giving ascent 38, descent -10 and line height 48.
  line_height_ = static_cast<float>(a - d + gap) * info_->scale;

  constexpr int n_ranges = static_cast<int>(sizeof k_ranges / sizeof k_ranges[0]);
  std::vector<std::vector<stbtt_packedchar>> packed(n_ranges);
  std::vector<stbtt_pack_range> ranges(n_ranges);
  for (int i = 0; i < n_ranges; ++i) {
    packed[static_cast<std::size_t>(i)].assign(static_cast<std::size_t>(k_ranges[i].count), {});
    ranges[static_cast<std::size_t>(i)] = {};
    ranges[static_cast<std::size_t>(i)].font_size = bake_size_;
    ranges[static_cast<std::size_t>(i)].first_unicode_codepoint_in_range = k_ranges[i].first;
    ranges[static_cast<std::size_t>(i)].num_chars = k_ranges[i].count;
    // Packing writes through this pointer, so the inner vectors must keep their size from here on.
    ranges[static_cast<std::size_t>(i)].chardata_for_range = packed[static_cast<std::size_t>(i)].data();
  }
  // The smallest square atlas that holds every glyph. Packing renders the glyphs as it goes, so sizes
  // smaller than the glyphs' area together (padding included) are not tried: they cannot hold them, and
  // each failed try would render most of the glyphs for nothing.
  std::size_t area = 0;
  for (const code_range& range : k_ranges)
    for (int cp = range.first; cp < range.first + range.count; ++cp) {
      const int g = stbtt_FindGlyphIndex(&info_->info, cp);
      if (g == 0 && cp != 0x20 && cp != 0xa0) continue;
      int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      stbtt_GetGlyphBitmapBox(&info_->info, g, info_->scale, info_->scale, &x0, &y0, &x1, &y1);
      // The extra 1 each way is the padding passed to stbtt_PackBegin: a 20 by 30 box counts as 21
      // * 31 = 651 pixels.
      area += static_cast<std::size_t>(x1 - x0 + 1) * static_cast<std::size_t>(y1 - y0 + 1);
    }
  std::vector<unsigned char> bitmap;
  // For an area of 300000 pixels, 256 (65536) and 512 (262144) are skipped and packing starts at
  // 1024.
  int size = 256;
  while (size < 4096 && static_cast<std::size_t>(size) * static_cast<std::size_t>(size) < area) size *= 2;
  bool fits = false;
  for (; size <= 4096 && !fits; size *= 2) {
    bitmap.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, bitmap.data(), size, size, 0, 1, nullptr)) break;
    stbtt_PackSetSkipMissingCodepoints(&pc, 1);
    fits = stbtt_PackFontRanges(&pc, ttf_.data(), 0, ranges.data(), n_ranges) != 0;
    stbtt_PackEnd(&pc);
    // Leaves before the loop doubles size again, so size is still the side that fitted.
    if (fits) break;
  }
  if (!fits) {
    log::error("font: the glyphs of " + path + " do not fit a 4096 atlas at " + std::to_string(bake_size_) +
               " px");
    ttf_.clear();
    return;
  }
  atlas_size_ = size;
  const float inv = 1.0f / static_cast<float>(size);
  for (int r = 0; r < n_ranges; ++r)
    for (int i = 0; i < k_ranges[r].count; ++i) {
      const int cp = k_ranges[r].first + i;
      // Characters the font lacks stay out of the table, so glyph_or_fallback can put '?' in their
      // place. The two spaces are kept for their advance.
      if (cp != 0x20 && cp != 0xa0 && stbtt_FindGlyphIndex(&info_->info, cp) == 0) continue;
      const stbtt_packedchar& pc = packed[static_cast<std::size_t>(r)][static_cast<std::size_t>(i)];
      glyph_info g;
      // Rows count down from the top but v counts up, so y1 gives the lower edge: rows 0 to 128 of
      // 512 become v 0.75 to 1.
      g.uv_min = {pc.x0 * inv, 1.0f - pc.y1 * inv};
      g.uv_max = {pc.x1 * inv, 1.0f - pc.y0 * inv};
      // stb offsets run y down; yoff -30 and yoff2 2 become a box from -2 to 30 around the
      // baseline.
      g.box_min = {pc.xoff, -pc.yoff2};
      g.box_max = {pc.xoff2, -pc.yoff};
      g.advance = pc.xadvance;
      glyphs_[static_cast<char32_t>(cp)] = g;
    }
  // The atlas bitmap runs top-down; textures run bottom-up.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 255);
  // Row 0 lands in the last texture row, matching the flipped v above. Only alpha is written; the
  // colour stays white.
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      rgba[(static_cast<std::size_t>(size - 1 - y) * static_cast<std::size_t>(size) +
            static_cast<std::size_t>(x)) *
               4 +
           3] =
          bitmap[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)];
  atlas_->set_raw_data(size, size, std::move(rgba));
  atlas_->set_wrap_mode(texture_wrap::clamp);
  atlas_->apply();
  loaded_ = true;
}

font::~font() = default;

const glyph_info* font::find_glyph(char32_t cp) const {
  auto it = glyphs_.find(cp);
  return it == glyphs_.end() ? nullptr : &it->second;
}

const glyph_info* font::glyph_or_fallback(char32_t cp) const {
  if (const glyph_info* g = find_glyph(cp)) return g;
  return find_glyph(U'?');
}

float font::kerning(char32_t a, char32_t b) const {
  // After a failed load info_ may be unset or point into the cleared ttf_, so it must not be read.
  if (!loaded_) return 0.0f;
  return static_cast<float>(
             stbtt_GetCodepointKernAdvance(&info_->info, static_cast<int>(a), static_cast<int>(b))) *
         info_->scale;
}

float font::measure_line(std::u32string_view text) const {
  float w = 0.0f;
  char32_t prev = 0;
  for (char32_t c : text) {
    if (c == U'\n') break;
    const glyph_info* g = glyph_or_fallback(c);
    if (!g) continue;
    // Kerning uses the characters as written, even where '?' is drawn instead. Advances 10 and 12
    // with kerning -1 measure 21.
    if (prev) w += kerning(prev, c);
    w += g->advance;
    prev = c;
  }
  return w;
}

std::u32string font::decode_utf8(std::string_view s) {
  std::u32string out;
  decode_utf8(s, out);
  return out;
}

void font::decode_utf8(std::string_view s, std::u32string& out) {
  out.clear();
  // A code point takes at least one byte, so this is enough room for the whole text.
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the sequence length; 0 marks a stray continuation byte or an
    // invalid lead.
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
    if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) {
      out.push_back(0xfffd);
      ++i;
      continue;
    }
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      const unsigned char cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((cc & 0xc0) != 0x80) {
        ok = false;
        break;
      }
      // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 41 = 233, which is
      // U+00E9.
      cp = (cp << 6) | (cc & 0x3f);
    }
    if (!ok) {
      out.push_back(0xfffd);
      // Skips only the lead byte, so decoding picks up again at the next one and a valid character
      // right after a broken sequence is not lost.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(len);
  }
}

}  // namespace eng

#include "runtime/backend/desktop/FontBook.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/log.h"

namespace wh {
namespace {

// Latin letters with their accents, the usual punctuation, the euro sign and arrows:
// what the game's texts use, and few enough glyphs to bake many sizes.
const ImWchar kRanges[] = {0x0020, 0x017F, 0x2010, 0x2044, 0x20AC, 0x20AC, 0x2190, 0x2193, 0};

// Sizes baked before the first frame, so the first picture is already sharp for the
// usual label sizes at 1280 x 720.
const int kStartSizes[] = {14, 18, 22, 24, 28, 32, 36, 48};

}  // namespace

std::vector<std::string> FontBook::candidates() {
    std::vector<std::string> out;
    if (const char* own = std::getenv("WILDHAUL_FONT"); own && *own) out.emplace_back(own);
    out.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    out.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    return out;
}

int FontBook::bakeSize(float pixelSize) {
    if (!std::isfinite(pixelSize)) return 6;
    return int(std::lround(std::clamp(pixelSize, 6.0f, 160.0f)));
}

bool FontBook::loadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    // A TrueType file starts with its version tag and a table directory; anything
    // shorter cannot be one, and the loader would read past it.
    if (bytes.size() < 12) {
        Log::warning("desktop: the font file " + path + " is too short to be a TrueType font");
        return false;
    }
    data_ = std::move(bytes);
    path_ = path;
    std::vector<int> sizes(std::begin(kStartSizes), std::end(kStartSizes));
    bake(sizes);
    if (faces_.empty()) {
        Log::warning("desktop: the font file " + path + " could not be read as TrueType");
        data_.clear();
        path_.clear();
        return false;
    }
    return true;
}

bool FontBook::load() {
    for (const std::string& p : candidates())
        if (loadFile(p)) return true;
    Log::warning(
        "desktop: no TrueType font found (install fonts-dejavu-core or set WILDHAUL_FONT); "
        "texts use the UI library's small built-in font");
    return false;
}

void FontBook::bake(std::vector<int> sizes) {
    std::sort(sizes.begin(), sizes.end());
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    atlas.Clear();
    faces_.clear();
    for (int size : sizes) {
        ImFontConfig cfg;
        // The bytes stay ours: every bake reuses them.
        cfg.FontDataOwnedByAtlas = false;
        // Baked at the drawn size and snapped to pixels, so no sub-pixel copies are needed.
        cfg.OversampleH = 1;
        cfg.OversampleV = 1;
        cfg.PixelSnapH = true;
        ImFont* f =
            atlas.AddFontFromMemoryTTF(data_.data(), int(data_.size()), float(size), &cfg, kRanges);
        if (f) faces_.push_back({size, f});
    }
    if (faces_.empty() || !atlas.Build()) {
        atlas.Clear();
        faces_.clear();
        atlas.AddFontDefault();
        atlas.Build();
    }
    asked_.clear();
    missing_ = false;
}

ImFont* FontBook::font(float pixelSize) {
    if (faces_.empty()) return nullptr;
    const int want = bakeSize(pixelSize);
    if (std::find(asked_.begin(), asked_.end(), want) == asked_.end()) asked_.push_back(want);
    const Face* best = &faces_.front();
    for (const Face& f : faces_) {
        if (f.size == want) return f.font;
        if (std::abs(f.size - want) < std::abs(best->size - want)) best = &f;
    }
    missing_ = true;
    return best->font;
}

bool FontBook::refresh() {
    if (!missing_ || data_.empty()) return false;
    // Keep what was drawn since the last bake and what the canvases reserved; sizes no
    // longer used fall out so the atlas does not grow with every window resize.
    std::vector<int> sizes = asked_;
    sizes.insert(sizes.end(), reserved_.begin(), reserved_.end());
    bake(sizes);
    return true;
}

void FontBook::reserve(const std::vector<float>& pixelSizes) {
    std::vector<int> sizes;
    for (float p : pixelSizes)
        if (std::isfinite(p) && p > 0) sizes.push_back(bakeSize(p));
    std::sort(sizes.begin(), sizes.end());
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    reserved_ = std::move(sizes);
    if (faces_.empty()) return;
    for (int size : reserved_) {
        bool baked = false;
        for (const Face& f : faces_)
            baked = baked || f.size == size;
        if (!baked) missing_ = true;
    }
}

std::vector<int> FontBook::bakedSizes() const {
    std::vector<int> out;
    for (const Face& f : faces_)
        out.push_back(f.size);
    return out;
}

}  // namespace wh

#pragma once
// The faces the UI draws its texts with: one TrueType font file baked by the UI
// library's own loader at exactly the pixel sizes the canvases ask for.
//
// Design: a canvas's scale follows the window, so the sizes in use are only known
// while drawing. A size not yet baked is drawn for one frame with the nearest baked
// face and remembered; refresh(), called between UI frames, bakes the atlas again
// with every size asked for since the last bake, so no text stays a scaled copy.
// Rebaking costs a frame, so the renderer reserves every size its canvases' texts will
// need (hidden panels included) while a scene's first frames draw under the loading
// cover, or when the window's shape changes; opening a panel then bakes nothing.
// Headless builds never come here: they need no font file.
#include <string>
#include <vector>

struct ImFont;

namespace wh {

class FontBook {
public:
    FontBook() = default;
    FontBook(const FontBook&) = delete;
    FontBook& operator=(const FontBook&) = delete;

    /// Reads the first readable font file of candidates() into memory and bakes the
    /// starting sizes. Needs a current ImGui context. False (with one logged warning)
    /// leaves the UI library's own font in place.
    bool load();
    /// Reads the font at path instead of the candidates (tests, players' own fonts).
    bool loadFile(const std::string& path);
    /// True once a TrueType file was read.
    bool loaded() const { return !data_.empty(); }
    /// The file in use ("" before load).
    const std::string& path() const { return path_; }

    /// The face for text drawn pixelSize pixels tall: baked at exactly that size
    /// (rounded) when it is in the atlas, else the nearest baked face (the size is
    /// then baked by the next refresh). nullptr when nothing is loaded.
    ImFont* font(float pixelSize);
    /// Bakes the atlas again when a size was asked for that it lacks, keeping only the
    /// sizes asked for since the last bake. Call outside an ImGui frame; true when the
    /// atlas changed (the caller uploads it again).
    bool refresh();
    /// Pixel sizes in the atlas, ascending.
    std::vector<int> bakedSizes() const;
    /// Sizes the canvases will draw (texts in hidden panels too), pixels: kept in every
    /// later bake until the next reserve, and baked by the next refresh when missing,
    /// so a panel that opens later finds its faces ready instead of rebaking then.
    void reserve(const std::vector<float>& pixelSizes);

    /// The size a face is baked at for text pixelSize tall: rounded, 6..160 pixels.
    static int bakeSize(float pixelSize);
    /// Font files tried in order: WILDHAUL_FONT, then the Debian font package's.
    static std::vector<std::string> candidates();

private:
    struct Face {
        int size = 0;
        ImFont* font = nullptr;
    };
    void bake(std::vector<int> sizes);

    std::string path_;
    std::vector<unsigned char> data_;
    std::vector<Face> faces_;
    std::vector<int> asked_;
    std::vector<int> reserved_;
    bool missing_ = false;
};

}  // namespace wh

// Design: UiService::drawList() already gives screen corners (origin bottom-left)
// and colours with the CanvasGroup alphas applied, bottom first; this file only
// flips y into the draw list's top-left space and turns each graphic into shapes.
// Fills are cut in the image's own unit square and mapped through its corners, so a
// rotated image fills along its own edges.
#include "runtime/backend/desktop/UiRenderer.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "runtime/backend/desktop/FontBook.h"
#include "runtime/input/InputService.h"
#include "runtime/ui/UiService.h"

namespace wh {
namespace {

struct ToList {
    float left, top;
    int height;
    ImVec2 operator()(Vec3 screen) const {
        return {left + screen.x, top + (float(height) - screen.y)};
    }
};

ImU32 packed(Vec4 c) {
    return ImGui::ColorConvertFloat4ToU32(
        ImVec4(std::clamp(c.x, 0.f, 1.f), std::clamp(c.y, 0.f, 1.f), std::clamp(c.z, 0.f, 1.f),
               std::clamp(c.w, 0.f, 1.f)));
}

// A point of the image's unit square (u right, v up) on its screen corners.
Vec3 onImage(const std::array<Vec3, 4>& c, float u, float v) {
    Vec3 bottom = c[0] + (c[3] - c[0]) * u;
    Vec3 top = c[1] + (c[2] - c[1]) * u;
    return bottom + (top - bottom) * v;
}

// Where a ray from centre along dir leaves the unit square.
Vec2 toSquareEdge(Vec2 centre, Vec2 dir) {
    float t = FLT_MAX;
    for (int a = 0; a < 2; ++a) {
        if (dir[a] > 1e-6f) t = std::min(t, (1 - centre[a]) / dir[a]);
        if (dir[a] < -1e-6f) t = std::min(t, -centre[a] / dir[a]);
    }
    return centre + dir * t;
}

// Points around the ellipse inside the image's unit square, enough for a smooth edge
// at the image's drawn size.
int roundSteps(const std::array<Vec3, 4>& c) {
    const float across = std::max(glm::length(c[3] - c[0]), glm::length(c[1] - c[0]));
    return std::clamp(int(across * 0.35f), 16, 96);
}

// The whole ellipse inside the image's unit square, mapped through its corners.
void drawDisc(ImDrawList& list, const ToList& to, const std::array<Vec3, 4>& c, ImU32 col) {
    const int steps = roundSteps(c);
    std::vector<ImVec2> points;
    points.reserve(std::size_t(steps));
    for (int i = 0; i < steps; ++i) {
        const float a = 2 * float(M_PI) * float(i) / float(steps);
        points.push_back(to(onImage(c, 0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a))));
    }
    list.AddConvexPolyFilled(points.data(), int(points.size()), col);
}

void drawImage(ImDrawList& list, const ToList& to, const UiService::DrawItem& item,
               const Image& image, ImU32 col, ImU32 backing = 0) {
    const auto& c = item.corners;
    float amount = image.type == ImageType::Filled ? image.fillAmount() : 1.0f;
    const bool filled = image.type == ImageType::Filled;
    // The empty part of a gauge shows on its backing, under the fill.
    if (filled && backing != 0 && amount < 1) {
        if (image.round)
            drawDisc(list, to, c, backing);
        else
            list.AddQuadFilled(to(c[1]), to(c[2]), to(c[3]), to(c[0]), backing);
    }
    if (amount <= 0 || col == 0) return;
    auto quadUV = [&](float u0, float v0, float u1, float v1) {
        list.AddQuadFilled(to(onImage(c, u0, v0)), to(onImage(c, u0, v1)), to(onImage(c, u1, v1)),
                           to(onImage(c, u1, v0)), col);
    };
    if (!filled || amount >= 1) {
        if (image.round)
            drawDisc(list, to, c, col);
        else
            quadUV(0, 0, 1, 1);
        return;
    }
    const float pi = float(M_PI);
    const int origin = image.fillOrigin;
    Vec2 centre;
    float start = 0, sweep = 0;
    switch (image.fillMethod) {
        case FillMethod::Horizontal:
            if (origin == 1)
                quadUV(1 - amount, 0, 1, 1);
            else
                quadUV(0, 0, amount, 1);
            return;
        case FillMethod::Vertical:
            if (origin == 1)
                quadUV(0, 1 - amount, 1, 1);
            else
                quadUV(0, 0, 1, amount);
            return;
        case FillMethod::Radial90: {
            static const Vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            centre = corners[origin & 3];
            start = pi * 0.5f - float(origin & 3) * pi * 0.5f;
            sweep = -pi * 0.5f * amount;
            break;
        }
        case FillMethod::Radial180: {
            static const Vec2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            centre = edges[origin & 3];
            start = pi - float(origin & 3) * pi * 0.5f;
            sweep = -pi * amount;
            break;
        }
        case FillMethod::Radial360: {
            // Origins bottom, right, top, left; the fill runs clockwise from there.
            centre = {0.5f, 0.5f};
            start = -pi * 0.5f + float(origin & 3) * pi * 0.5f;
            sweep = -2 * pi * amount;
            break;
        }
    }
    int steps = std::max(2, int(std::abs(sweep) / (pi / 32)));
    ImVec2 mid = to(onImage(c, centre.x, centre.y));
    // A round image is cut like a pie: its edge points lie on the ellipse.
    const bool pie = image.round && image.fillMethod == FillMethod::Radial360;
    auto edge = [&](float a) {
        Vec2 dir{std::cos(a), std::sin(a)};
        return pie ? centre + dir * 0.5f : toSquareEdge(centre, dir);
    };
    Vec2 prev = edge(start);
    for (int i = 1; i <= steps; ++i) {
        float a = start + sweep * float(i) / float(steps);
        Vec2 next = edge(a);
        list.AddTriangleFilled(mid, to(onImage(c, prev.x, prev.y)), to(onImage(c, next.x, next.y)),
                               col);
        prev = next;
    }
}

// The dark edge round light text: eight copies around it (the diagonals a little
// closer, so the edge keeps an even width), then the text on top. Light text stays
// readable over pale sky, snow and sand.
const ImVec2 kOutline[8] = {{1, 0},       {-1, 0},       {0, 1},        {0, -1},
                            {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
constexpr float kOutlineAlpha = 0.55f;

void drawText(ImDrawList& list, const ToList& to, const UiService::DrawItem& item, const Text& text,
              Vec4 color, FontBook* fonts) {
    const Canvas* canvas = text.canvas();
    float size = float(text.fontSize) * (canvas ? canvas->effectiveScale() : 1.0f);
    if (!(size > 0) || !std::isfinite(size)) return;
    ImFont* font = fonts ? fonts->font(size) : nullptr;
    if (!font) font = ImGui::GetFont();
    if (!font) return;
    // A face baked at this size draws it 1:1; the rounding of the bake is kept so
    // glyphs land on whole pixels.
    if (fonts && fonts->loaded()) size = float(FontBook::bakeSize(size));
    const float shadow = UiRenderer::textShadowOffset(size, color);
    const float scale = size / font->FontSize;
    const Rect& r = item.screenRect;
    std::string shown = text.visibleText();

    // Lines: explicit breaks, then word wrap at the rectangle's width.
    struct Line {
        const char* begin;
        const char* end;
        int firstLetter;
    };
    std::vector<Line> lines;
    const char* p = shown.c_str();
    const char* end = p + shown.size();
    int letter = 0;
    auto letters = [](const char* b, const char* e) {
        int n = 0;
        while (b < e) {
            unsigned cp = 0;
            b += std::max(1, ImTextCharFromUtf8(&cp, b, e));
            ++n;
        }
        return n;
    };
    while (p <= end) {
        const char* lineEnd = std::find(p, end, '\n');
        const char* q = p;
        do {
            const char* cut =
                r.width > 0 ? font->CalcWordWrapPositionA(scale, q, lineEnd, r.width) : lineEnd;
            if (cut <= q) cut = lineEnd;
            lines.push_back({q, cut, letter});
            letter += letters(q, cut);
            q = cut;
            while (q < lineEnd && *q == ' ') {
                ++q;
                ++letter;
            }
        } while (q < lineEnd);
        if (lineEnd == end) break;
        p = lineEnd + 1;
        ++letter;  // the line break is a letter too
    }

    int anchor = int(text.alignment);
    int column = anchor % 3, row = anchor / 3;
    float blockHeight = size * float(lines.size());
    // Screen y grows upwards: the upper row starts at the rectangle's top.
    float top = row == 0   ? r.yMax()
                : row == 1 ? r.y + (r.height + blockHeight) * 0.5f
                           : r.y + blockHeight;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        float width = font->CalcTextSizeA(size, FLT_MAX, 0, line.begin, line.end).x;
        float x = column == 0   ? r.x
                  : column == 1 ? r.x + (r.width - width) * 0.5f
                                : r.xMax() - width;
        ImVec2 pos = to(Vec3(x, top - size * float(i), 0));
        bool plain = true;
        int n = letters(line.begin, line.end);
        for (int k = 0; k < n && plain; ++k)
            plain = text.letterAlpha(line.firstLetter + k) == 1.0f;
        if (plain) {
            if (shadow > 0) {
                Vec4 dark{0, 0, 0, color.w * kOutlineAlpha};
                for (const ImVec2& d : kOutline)
                    list.AddText(font, size, ImVec2(pos.x + d.x * shadow, pos.y + d.y * shadow),
                                 packed(dark), line.begin, line.end);
            }
            list.AddText(font, size, pos, packed(color), line.begin, line.end);
            continue;
        }
        const char* c = line.begin;
        for (int k = 0; c < line.end; ++k) {
            unsigned cp = 0;
            const char* next = c + std::max(1, ImTextCharFromUtf8(&cp, c, line.end));
            Vec4 lc = color;
            lc.w *= text.letterAlpha(line.firstLetter + k);
            if (shadow > 0 && lc.w > 0) {
                Vec4 dark{0, 0, 0, lc.w * kOutlineAlpha};
                for (const ImVec2& d : kOutline)
                    list.AddText(font, size, ImVec2(pos.x + d.x * shadow, pos.y + d.y * shadow),
                                 packed(dark), c, next);
            }
            list.AddText(font, size, pos, packed(lc), c, next);
            pos.x += font->CalcTextSizeA(size, FLT_MAX, 0, c, next).x;
            c = next;
        }
    }
}

// The built-in icons, drawn in a square of the image's shorter side at its centre.
// Shapes are given in that square's own units (x right, y up, 0..1) and mapped through
// the image's corners, so a turned image (a dial's needle, a goal arrow) turns its icon.
class IconPen {
public:
    IconPen(ImDrawList& list, const ToList& to, const std::array<Vec3, 4>& c, ImU32 col)
        : list_(list), to_(to), c_(c), col_(col) {
        const float w = glm::length(c[3] - c[0]), h = glm::length(c[1] - c[0]);
        side_ = std::min(w, h);
        su_ = w > 0 ? side_ / w : 0;
        sv_ = h > 0 ? side_ / h : 0;
    }
    float side() const { return side_; }
    ImVec2 at(float x, float y) const {
        return to_(onImage(c_, 0.5f + (x - 0.5f) * su_, 0.5f + (y - 0.5f) * sv_));
    }
    void poly(std::initializer_list<Vec2> points, ImU32 col = 0) const {
        std::vector<ImVec2> out;
        for (Vec2 p : points)
            out.push_back(at(p.x, p.y));
        list_.AddConvexPolyFilled(out.data(), int(out.size()), col ? col : col_);
    }
    void box(float x0, float y0, float x1, float y1, ImU32 col = 0) const {
        poly({{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}}, col);
    }
    void disc(float x, float y, float r, ImU32 col = 0) const {
        std::vector<ImVec2> out;
        for (int i = 0; i < 32; ++i) {
            const float a = 2 * float(M_PI) * float(i) / 32.0f;
            out.push_back(at(x + r * std::cos(a), y + r * std::sin(a)));
        }
        list_.AddConvexPolyFilled(out.data(), int(out.size()), col ? col : col_);
    }
    void ring(float x, float y, float r, float width, int steps = 40) const {
        std::vector<ImVec2> out;
        for (int i = 0; i < steps; ++i) {
            const float a = 2 * float(M_PI) * float(i) / float(steps);
            out.push_back(at(x + r * std::cos(a), y + r * std::sin(a)));
        }
        list_.AddPolyline(out.data(), int(out.size()), col_, ImDrawFlags_Closed,
                          std::max(1.0f, width * side_));
    }
    void line(float x0, float y0, float x1, float y1, float width) const {
        list_.AddLine(at(x0, y0), at(x1, y1), col_, std::max(1.0f, width * side_));
    }

private:
    ImDrawList& list_;
    const ToList& to_;
    const std::array<Vec3, 4>& c_;
    ImU32 col_;
    float side_ = 0, su_ = 0, sv_ = 0;
};

void drawIcon(ImDrawList& list, const ToList& to, const std::array<Vec3, 4>& c, Icon icon,
              Vec4 color) {
    if (icon == Icon::None || color.w <= 0) return;
    const ImU32 col = packed(color);
    // Inner details (a lens, ribs) in a darker shade of the icon's own colour.
    const ImU32 shade = packed({color.x * 0.3f, color.y * 0.3f, color.z * 0.3f, color.w});
    IconPen pen(list, to, c, col);
    if (pen.side() < 3) return;
    switch (icon) {
        case Icon::None:
            return;
        case Icon::Pause:
            pen.box(0.24f, 0.18f, 0.42f, 0.82f);
            pen.box(0.58f, 0.18f, 0.76f, 0.82f);
            return;
        case Icon::Gas:
            // A tall pedal with grip ribs, slightly wider at the top.
            pen.poly({{0.3f, 0.06f}, {0.26f, 0.94f}, {0.74f, 0.94f}, {0.7f, 0.06f}});
            for (int i = 0; i < 4; ++i) {
                const float y = 0.22f + 0.18f * float(i);
                pen.box(0.36f, y, 0.64f, y + 0.06f, shade);
            }
            return;
        case Icon::Brake:
            // A wide, low pedal with grip ribs.
            pen.poly({{0.14f, 0.26f}, {0.1f, 0.74f}, {0.9f, 0.74f}, {0.86f, 0.26f}});
            for (int i = 0; i < 3; ++i) {
                const float y = 0.36f + 0.11f * float(i);
                pen.box(0.22f, y, 0.78f, y + 0.05f, shade);
            }
            return;
        case Icon::SteeringWheel:
            pen.ring(0.5f, 0.5f, 0.4f, 0.09f);
            pen.line(0.14f, 0.52f, 0.86f, 0.52f, 0.09f);
            pen.line(0.5f, 0.5f, 0.5f, 0.12f, 0.09f);
            pen.disc(0.5f, 0.5f, 0.13f);
            return;
        case Icon::ArrowLeft:
            pen.poly({{0.18f, 0.5f}, {0.72f, 0.86f}, {0.72f, 0.14f}});
            return;
        case Icon::ArrowRight:
            pen.poly({{0.82f, 0.5f}, {0.28f, 0.14f}, {0.28f, 0.86f}});
            return;
        case Icon::ArrowUp:
            // A navigation arrow: a head with a notched tail, as two halves (the whole
            // outline is not convex).
            pen.poly({{0.5f, 0.9f}, {0.16f, 0.12f}, {0.5f, 0.32f}});
            pen.poly({{0.5f, 0.9f}, {0.5f, 0.32f}, {0.84f, 0.12f}});
            return;
        case Icon::Camera:
            pen.box(0.1f, 0.24f, 0.9f, 0.72f);
            pen.box(0.34f, 0.72f, 0.58f, 0.82f);
            pen.disc(0.5f, 0.48f, 0.17f, shade);
            pen.disc(0.5f, 0.48f, 0.09f);
            return;
        case Icon::Horn:
            pen.box(0.12f, 0.4f, 0.34f, 0.6f);
            pen.poly({{0.34f, 0.4f}, {0.34f, 0.6f}, {0.78f, 0.86f}, {0.78f, 0.14f}});
            pen.box(0.8f, 0.14f, 0.88f, 0.86f);
            return;
        case Icon::Fire:
            pen.ring(0.5f, 0.5f, 0.33f, 0.07f);
            pen.line(0.5f, 0.04f, 0.5f, 0.32f, 0.07f);
            pen.line(0.5f, 0.68f, 0.5f, 0.96f, 0.07f);
            pen.line(0.04f, 0.5f, 0.32f, 0.5f, 0.07f);
            pen.line(0.68f, 0.5f, 0.96f, 0.5f, 0.07f);
            pen.disc(0.5f, 0.5f, 0.06f);
            return;
        case Icon::Zoom:
            pen.ring(0.42f, 0.58f, 0.27f, 0.08f);
            pen.line(0.62f, 0.38f, 0.88f, 0.12f, 0.13f);
            pen.line(0.3f, 0.58f, 0.54f, 0.58f, 0.06f);
            pen.line(0.42f, 0.46f, 0.42f, 0.7f, 0.06f);
            return;
        case Icon::Ring:
            pen.ring(0.5f, 0.5f, 0.475f, 0.05f, 96);
            return;
        case Icon::Needle:
            pen.poly({{0.5f, 0.97f}, {0.455f, 0.5f}, {0.545f, 0.5f}});
            pen.poly({{0.455f, 0.5f}, {0.5f, 0.4f}, {0.545f, 0.5f}});
            pen.disc(0.5f, 0.5f, 0.07f);
            return;
    }
}

// A button face as a rounded plate over a darker lip, with a light ring when chosen.
// Only upright, unfilled faces are drawn so; anything else takes the plain path.
bool drawButton(ImDrawList& list, const ToList& to, const UiService::DrawItem& item,
                const Image& image, Vec4 color, UiRenderer::ButtonLook look) {
    const auto& c = item.corners;
    const bool upright = std::abs(c[0].x - c[1].x) < 0.5f && std::abs(c[0].y - c[3].y) < 0.5f;
    if (!upright || image.type == ImageType::Filled || !image.sprite.empty()) return false;
    const Rect& r = item.screenRect;
    if (r.width < 4 || r.height < 4) return false;
    ImVec2 lo = to(Vec3(r.xMin(), r.yMax(), 0)), hi = to(Vec3(r.xMax(), r.yMin(), 0));
    const float rounding = std::min(std::min(r.width, r.height) * 0.3f, 14.0f);
    Vec4 face = UiRenderer::buttonFace(color, look);
    const bool pressed = look == UiRenderer::ButtonLook::Pressed;
    // A see-through face would show its lip through it: only solid faces stand out.
    const float lip = pressed || face.w < 0.99f ? 0.0f : std::clamp(r.height * 0.06f, 1.0f, 4.0f);
    Vec4 dark{face.x * 0.6f, face.y * 0.6f, face.z * 0.6f, face.w};
    if (lip > 0)
        list.AddRectFilled(ImVec2(lo.x, lo.y + lip), ImVec2(hi.x, hi.y), packed(dark), rounding);
    list.AddRectFilled(lo, ImVec2(hi.x, hi.y - lip), packed(face), rounding);
    if (look == UiRenderer::ButtonLook::Selected)
        list.AddRect(ImVec2(lo.x - 2, lo.y - 2), ImVec2(hi.x + 2, hi.y + 2),
                     packed({1, 1, 1, face.w}), rounding + 2, 0, 3.0f);
    return true;
}

}  // namespace

float UiRenderer::textShadowOffset(float pixelSize, Vec4 color) {
    const float luminance = 0.2126f * color.x + 0.7152f * color.y + 0.0722f * color.z;
    if (luminance < 0.45f || !(pixelSize > 0)) return 0;
    return std::max(1.0f, std::round(pixelSize / 16.0f));
}

UiRenderer::ButtonLook UiRenderer::buttonLook(const Graphic& graphic) {
    Button* button = graphic.gameObject().getComponent<Button>();
    if (!button || (button->targetGraphic.get() && button->targetGraphic.get() != &graphic))
        return ButtonLook::None;
    // The setting in force shows as chosen even where it cannot be pressed again.
    if (button->chosen) return ButtonLook::Selected;
    if (!button->isInteractable()) return ButtonLook::Disabled;
    Vec4 tint = buttonTint(graphic);
    if (tint.x < 0.8f) return ButtonLook::Pressed;
    if (tint.x < 1.0f) return ButtonLook::Hovered;
    return ButtonLook::Normal;
}

Vec4 UiRenderer::buttonFace(Vec4 base, ButtonLook look) {
    const bool plain = base.x >= 1.0f && base.y >= 1.0f && base.z >= 1.0f;
    if (plain) {
        Vec4 face;
        switch (look) {
            case ButtonLook::None:
                return base;
            case ButtonLook::Normal:
                face = {0.98f, 0.74f, 0.28f, 1};
                break;
            case ButtonLook::Hovered:
                face = {1.0f, 0.83f, 0.45f, 1};
                break;
            case ButtonLook::Pressed:
                face = {0.82f, 0.56f, 0.16f, 1};
                break;
            case ButtonLook::Disabled:
                face = {0.6f, 0.6f, 0.58f, 0.6f};
                break;
            case ButtonLook::Selected:
                face = {0.46f, 0.82f, 0.36f, 1};
                break;
        }
        face.w *= base.w;
        return face;
    }
    switch (look) {
        case ButtonLook::None:
        case ButtonLook::Normal:
            return base;
        case ButtonLook::Hovered:
            return {base.x + (1 - base.x) * 0.2f, base.y + (1 - base.y) * 0.2f,
                    base.z + (1 - base.z) * 0.2f, base.w};
        case ButtonLook::Pressed:
            return {base.x * 0.78f, base.y * 0.78f, base.z * 0.78f, base.w};
        case ButtonLook::Disabled:
            return {base.x * 0.7f, base.y * 0.7f, base.z * 0.7f, base.w * 0.5f};
        case ButtonLook::Selected:
            return {base.x + (1 - base.x) * 0.35f, base.y + (1 - base.y) * 0.35f,
                    base.z + (1 - base.z) * 0.35f, base.w};
    }
    return base;
}

Vec4 UiRenderer::buttonTint(const Graphic& graphic) {
    Button* button = graphic.gameObject().getComponent<Button>();
    if (!button || (button->targetGraphic.get() && button->targetGraphic.get() != &graphic))
        return {1, 1, 1, 1};
    if (!button->isInteractable()) return {0.78f, 0.78f, 0.78f, 0.5f};
    UiService& ui = UiService::get();
    InputService* input = InputService::find();
    if (!input) return {1, 1, 1, 1};
    Graphic* hit = ui.raycast(input->pointer());
    bool hovered = false;
    for (Transform* t = hit ? &hit->transform() : nullptr; t && !hovered; t = t->parent())
        hovered = &t->gameObject() == &button->gameObject();
    if (!hovered) return {1, 1, 1, 1};
    if (ui.pointerPressed(-1)) return {0.78f, 0.78f, 0.78f, 1};
    return {0.92f, 0.92f, 0.92f, 1};
}

std::vector<float> UiRenderer::textSizesInUse() {
    std::vector<float> out;
    for (Text* t : FindObjectsOfType<Text>(true)) {
        const Canvas* canvas = t->canvas();
        if (!canvas) continue;
        const float size = float(t->fontSize) * canvas->effectiveScale();
        if (std::isfinite(size) && size > 0) out.push_back(size);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

namespace {
// Looks again for the sizes the canvases need when the canvases or their scale change,
// and every second besides (texts made later, a scene loaded behind the cover).
void reserveFaces(UiService& ui, FontBook& fonts) {
    static std::vector<std::pair<const void*, float>> lastCanvases;
    static int framesSinceLook = 0;
    std::vector<std::pair<const void*, float>> canvases;
    for (Canvas* c : ui.rootCanvases())
        canvases.emplace_back(c, c->effectiveScale());
    if (canvases == lastCanvases && ++framesSinceLook < 60) return;
    lastCanvases = std::move(canvases);
    framesSinceLook = 0;
    fonts.reserve(UiRenderer::textSizesInUse());
}
}  // namespace

void UiRenderer::draw(ImDrawList& list, float left, float top, int width, int height,
                      FontBook* fonts) {
    UiService* ui = UiService::find();
    if (!ui) return;
    if (fonts && fonts->loaded()) reserveFaces(*ui, *fonts);
    ToList to{left, top, height};
    list.PushClipRect(ImVec2(left, top), ImVec2(left + float(width), top + float(height)));
    for (const UiService::DrawItem& item : ui->drawList()) {
        Graphic* g = item.graphic.get();
        if (!g) continue;
        Vec4 color = item.color;
        auto* image = dynamic_cast<Image*>(g);
        // An icon or a gauge's backing may show on an otherwise see-through image.
        const float group =
            g->color.w > 0 ? item.color.w / g->color.w : GroupAlpha(g->gameObject());
        const bool extras =
            image && (image->icon != Icon::None || image->fillBacking.w > 0) && group > 0;
        if (color.w <= 0 && !extras) continue;
        if (item.clip) {
            if (item.clip->width <= 0 || item.clip->height <= 0) continue;
            // Screen rectangles count up from the bottom; the draw list counts down.
            const Rect& c = *item.clip;
            list.PushClipRect(to(Vec3(c.xMin(), c.yMax(), 0)), to(Vec3(c.xMax(), c.yMin(), 0)),
                              true);
        }
        if (image) {
            ButtonLook look = buttonLook(*g);
            Vec4 tint = buttonTint(*g);
            if (look == ButtonLook::None || color.w <= 0 ||
                !drawButton(list, to, item, *image, color, look)) {
                color *= tint;
                Vec4 backing = image->fillBacking;
                backing.w *= group;
                drawImage(list, to, item, *image, color.w > 0 ? packed(color) : 0,
                          backing.w > 0 ? packed(backing) : 0);
            }
            Vec4 iconColor = image->iconColor;
            iconColor.w *= group * tint.w;
            drawIcon(list, to, item.corners, image->icon, iconColor);
        } else if (auto* text = dynamic_cast<Text*>(g)) {
            drawText(list, to, item, *text, color, fonts);
        }
        if (item.clip) list.PopClipRect();
    }
    list.PopClipRect();
}

}  // namespace wh

/*
 * Builds screen elements from the ui::Make functions and then adjusts their anchors, colours and
 * pointer handling. Sizes and positions are in canvas units, with positions measured from the
 * parent's centre. IconOnButton and PinToEdges work on elements that already exist, so they are
 * called after those have been placed.
 */
#include "content/ui/Layout.h"

#include <algorithm>

namespace wh::content::layout {

Canvas& ScreenCanvas(std::string name, int sortingOrder) {
    Canvas& canvas = ui::MakeCanvas(std::move(name), sortingOrder, kReference, 0.5f);
    // Every screen keeps the whole 1280 x 720 layout visible; wider or taller windows
    // give the room to the edges, where corner-pinned elements follow them.
    canvas.fitInside = true;
    // The canvas was placed on the screen when it was enabled, with the old scale.
    if (auto* rt = canvas.gameObject().getComponent<RectTransform>()) rt->syncLayout();
    return canvas;
}

// Anchors on opposite corners with a zero size delta make the element follow its parent's size.
// PinToEdges recognises stretched children by these same values.
void Stretch(RectTransform& element) {
    element.set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

GameObject& Panel(Transform& parent, std::string name, bool shown, Vec4 color) {
    // The reference size is only a starting value; Stretch replaces it at once.
    Image& image = ui::MakeImage(parent, std::move(name), kReference, {0, 0}, color);
    Stretch(*image.rectTransform());
    image.gameObject().setActive(shown);
    return image.gameObject();
}

GameObject& Box(Transform& parent, std::string name, Vec2 size, Vec2 position, Vec4 color) {
    return ui::MakeImage(parent, std::move(name), size, position, color).gameObject();
}

Text& Label(Transform& parent, std::string name, std::string text, Vec2 size, Vec2 position,
            int fontSize) {
    Text& t = ui::MakeText(parent, std::move(name), std::move(text), size, position, fontSize);
    t.alignment = TextAnchor::MiddleCenter;
    t.color = colors::kText;
    return t;
}

Button& PlainButton(Transform& parent, std::string name, std::string label, Vec2 size,
                    Vec2 position) {
    return ui::MakeButton(parent, std::move(name), std::move(label), size, position);
}

Image& FillBar(Transform& parent, std::string name, Vec2 size, Vec2 position, float fill,
               Vec4 fillColor) {
    Image& track = ui::MakeImage(parent, std::move(name), size, position, colors::kBarTrack);
    track.raycastTarget = false;
    Image& bar = ui::MakeImage(track.transform(), "Fill", size, {0, 0}, fillColor);
    // The fill's rectangle always covers the whole track; the fill amount decides how much of it
    // is drawn.
    Stretch(*bar.rectTransform());
    bar.type = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillOrigin = 0;
    bar.raycastTarget = false;
    bar.setFillAmount(fill);
    return bar;
}

Image& IconMark(Transform& parent, std::string name, Icon icon, Vec2 size, Vec2 position,
                Vec4 color) {
    Image& image = ui::MakeImage(parent, std::move(name), size, position, {0, 0, 0, 0});
    image.raycastTarget = false;
    image.icon = icon;
    image.iconColor = color;
    return image;
}

Image& IconOnButton(Button& button, Icon icon, Vec4 color) {
    RectTransform* own = button.gameObject().getComponent<RectTransform>();
    const Vec2 size = own ? own->rect().size() : Vec2{100, 60};
    // Icon and margin scale with the button's height: a 200 x 60 button gets a 33-unit icon with a
    // margin of 9.6, centred at x = -73.9.
    const float side = size.y * 0.55f;
    const float margin = size.y * 0.16f;
    Image& mark = IconMark(button.transform(), "Icon", icon, {side, side},
                           {-size.x * 0.5f + margin + side * 0.5f, 0}, color);
    if (Text* label = button.labelText())
        if (RectTransform* rt = label->rectTransform()) {
            // The label takes the room right of the icon, a little narrower at the edge.
            const float left = margin + side + margin * 0.5f;
            // On that 200 x 60 button the label starts 47.4 from the left edge and is 147.8 wide.
            // The floor of 0 covers buttons too narrow to leave any room.
            const float width = std::max(0.0f, size.x - left - margin * 0.5f);
            rt->set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {width, size.y},
                    {-size.x * 0.5f + left + width * 0.5f, 0});
            // A long word shrinks to one line rather than breaking (bold capitals run
            // about 0.75 of the size wide).
            const float letters = float(label->letterCount());
            // Ten letters at size 28 need about 210 units; in a width of 147.8 the size drops to
            // int(147.8 / 7.5) = 19. It is not shrunk below 12, so a very long label can still be
            // wider than its room.
            if (letters > 0 && letters * 0.75f * float(label->fontSize) > width)
                label->fontSize = std::max(12, int(width / (letters * 0.75f)));
        }
    return mark;
}

Image& RoundGauge(Transform& parent, std::string name, float diameter, Vec2 position,
                  Vec4 fillColor) {
    Image& fill = ui::MakeImage(parent, std::move(name), {diameter, diameter}, position, fillColor);
    fill.round = true;
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Radial360;
    // Origin 2 is the top: the ring fills clockwise from twelve o'clock.
    fill.fillOrigin = 2;
    fill.fillBacking = {0.04f, 0.05f, 0.05f, 0.85f};
    fill.raycastTarget = false;
    fill.setFillAmount(0);
    // As a child of the fill, the disc is drawn over it and leaves a ring 13 % of the diameter
    // wide.
    Image& hole = ui::MakeImage(fill.transform(), "Inner", {diameter * 0.74f, diameter * 0.74f},
                                {0, 0}, {0.06f, 0.08f, 0.07f, 0.92f});
    hole.round = true;
    hole.raycastTarget = false;
    return fill;
}

void PinToEdges(Transform& parent, const std::vector<const Transform*>& keep) {
    for (int i = 0; i < parent.childCount(); ++i) {
        Transform& child = parent.child(i);
        auto* rt = child.gameObject().getComponent<RectTransform>();
        if (!rt || std::find(keep.begin(), keep.end(), &child) != keep.end()) continue;
        const Vec2 lo = rt->anchorMin(), hi = rt->anchorMax();
        // A stretched child has no side of its own, so its children are pinned as if they sat
        // directly in the parent.
        if (lo == Vec2(0, 0) && hi == Vec2(1, 1) && rt->sizeDelta() == Vec2(0, 0)) {
            PinToEdges(child, keep);
            continue;
        }
        // Only elements anchored at the exact centre are moved. One that was placed on an edge by
        // hand, or pinned by an earlier call, keeps its anchor.
        if (lo != Vec2(0.5f, 0.5f) || hi != Vec2(0.5f, 0.5f)) continue;
        const Vec2 size = rt->sizeDelta(), pivot = rt->pivot();
        Vec2 pos = rt->anchoredPosition();
        Vec2 anchor{0.5f, 0.5f};
        for (int a = 0; a < 2; ++a) {
            // For x, half is 640 and outer is 256; for y they are 360 and 144.
            const float half = kReference[a] * 0.5f, outer = kReference[a] * 0.2f;
            // The pivot is taken into account because pos is the pivot's place, not the element's
            // centre.
            const float low = pos[a] - pivot[a] * size[a], high = low + size[a];
            if (low > outer) {
                anchor[a] = 1;
                // Subtracting half keeps the element in place on the reference canvas: 100 wide
                // and centred at x = 560, its low edge is 510, so it is anchored right at -80.
                // Each axis is decided separately, so a corner element is pinned on both.
                pos[a] -= half;
            } else if (high < -outer) {
                anchor[a] = 0;
                pos[a] += half;
            }
        }
        if (anchor != Vec2(0.5f, 0.5f)) rt->set(anchor, anchor, pivot, size, pos);
    }
}

// Index 5 in 3 columns is column 2, row 1. The row offset is subtracted because y grows upwards;
// columns must not be 0.
Vec2 GridCell(int index, int columns, Vec2 pitch, Vec2 first) {
    int column = index % columns;
    int row = index / columns;
    return {first.x + float(column) * pitch.x, first.y - float(row) * pitch.y};
}

}  // namespace wh::content::layout

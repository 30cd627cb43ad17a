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

void Stretch(RectTransform& element) {
    element.set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

GameObject& Panel(Transform& parent, std::string name, bool shown, Vec4 color) {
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
    Stretch(*bar.rectTransform());
    bar.type = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillOrigin = 0;
    bar.raycastTarget = false;
    bar.setFillAmount(fill);
    return bar;
}

void PinToEdges(Transform& parent, const std::vector<const Transform*>& keep) {
    for (int i = 0; i < parent.childCount(); ++i) {
        Transform& child = parent.child(i);
        auto* rt = child.gameObject().getComponent<RectTransform>();
        if (!rt || std::find(keep.begin(), keep.end(), &child) != keep.end()) continue;
        const Vec2 lo = rt->anchorMin(), hi = rt->anchorMax();
        if (lo == Vec2(0, 0) && hi == Vec2(1, 1) && rt->sizeDelta() == Vec2(0, 0)) {
            PinToEdges(child, keep);
            continue;
        }
        if (lo != Vec2(0.5f, 0.5f) || hi != Vec2(0.5f, 0.5f)) continue;
        const Vec2 size = rt->sizeDelta(), pivot = rt->pivot();
        Vec2 pos = rt->anchoredPosition();
        Vec2 anchor{0.5f, 0.5f};
        for (int a = 0; a < 2; ++a) {
            const float half = kReference[a] * 0.5f, outer = kReference[a] * 0.2f;
            const float low = pos[a] - pivot[a] * size[a], high = low + size[a];
            if (low > outer) {
                anchor[a] = 1;
                pos[a] -= half;
            } else if (high < -outer) {
                anchor[a] = 0;
                pos[a] += half;
            }
        }
        if (anchor != Vec2(0.5f, 0.5f)) rt->set(anchor, anchor, pivot, size, pos);
    }
}

Vec2 GridCell(int index, int columns, Vec2 pitch, Vec2 first) {
    int column = index % columns;
    int row = index / columns;
    return {first.x + float(column) * pitch.x, first.y - float(row) * pitch.y};
}

}  // namespace wh::content::layout

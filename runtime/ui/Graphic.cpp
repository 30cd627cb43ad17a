// Graphics (Text, Image) and the CanvasGroup chain they are drawn through.
#include <algorithm>
#include <sstream>

#include "platform/ui.h"
#include "runtime/ui/UiService.h"

namespace wh {
namespace {
// Walks the CanvasGroups from object up, stopping after one that ignores its parents.
template <class F>
void forEachGroup(const GameObject& object, F&& fn) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        for (CanvasGroup* g : t->gameObject().getComponents<CanvasGroup>()) {
            // A disabled group has no effect at all, so its ignoreParentGroups does not end the
            // walk either.
            if (!g->enabled()) continue;
            fn(*g);
            // Checked after fn, so the group that cuts off its parents still counts itself.
            if (g->ignoreParentGroups) return;
        }
    }
}
bool isContinuation(unsigned char c) {
    // In UTF-8 every byte after the first of a character has the form 10xxxxxx.
    return (c & 0xC0) == 0x80;
}
}  // namespace

float GroupAlpha(const GameObject& object) {
    float a = 1;
    // Alphas multiply up the chain: two nested groups at 0.5 give 0.25, and an object with no
    // groups keeps 1.
    forEachGroup(object, [&](const CanvasGroup& g) { a *= std::clamp(g.alpha, 0.0f, 1.0f); });
    return a;
}
bool GroupInteractable(const GameObject& object) {
    bool ok = true;
    // One locked group in the chain is enough to lock the object.
    forEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}
bool GroupBlocksRaycasts(const GameObject& object) {
    bool ok = true;
    forEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

// ---- Graphic ----
RectTransform* Graphic::rectTransform() const {
    return gameObject().getComponent<RectTransform>();
}
Canvas* Graphic::canvas() const {
    return gameObject().getComponentInParent<Canvas>(true);
}
float Graphic::effectiveAlpha() const {
    return color.w * GroupAlpha(gameObject());
}
void Graphic::onEnable() {
    // Pointer routing lives in the UI service; make sure it runs once anything is shown.
    UiService::get();
}
void Graphic::onDisable() {}

// ---- Text ----
void Text::setLetterAlpha(int index, float alpha) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    auto it = std::find_if(letterAlphas_.begin(), letterAlphas_.end(),
                           [&](auto& e) { return e.first == index; });
    // Full opacity is stored as no entry, which letterAlpha reads as 1, so the list holds only
    // letters that are dimmed.
    if (alpha >= 1.0f) {
        if (it != letterAlphas_.end()) letterAlphas_.erase(it);
    } else if (it != letterAlphas_.end()) {
        it->second = alpha;
    } else {
        letterAlphas_.emplace_back(index, alpha);
    }
}
float Text::letterAlpha(int index) const {
    for (auto& [i, a] : letterAlphas_)
        if (i == index) return a;
    return 1.0f;
}
int Text::letterCount() const {
    // Counts the bytes that start a character, so a two-byte letter such as é counts once. A
    // separate combining mark counts as a letter of its own.
    return int(std::count_if(text_.begin(), text_.end(), [](char c) {
        return !isContinuation(static_cast<unsigned char>(c));
    }));
}
std::string Text::visibleText() const {
    // A negative count means no limit, while 0 shows nothing.
    if (visibleCharacters < 0) return text_;
    int letters = 0;
    for (std::size_t i = 0; i < text_.size(); ++i) {
        if (isContinuation(static_cast<unsigned char>(text_[i]))) continue;
        // Tested at the first byte of the next letter, so the cut never splits a character. For
        // "aéb" with 2 visible, the limit is met at byte 3 and the first three bytes, "aé", are
        // returned.
        if (letters == visibleCharacters) return text_.substr(0, i);
        ++letters;
    }
    return text_;
}
void Text::describe(std::vector<std::string>& lines) const {
    lines.push_back("text: \"" + text_ + "\"");
    // The full text is listed above in any case; this line appears only when a limit is set.
    if (visibleCharacters >= 0)
        lines.push_back("visible characters: " + std::to_string(visibleCharacters));
}

// ---- Image ----
void Image::setFillAmount(float amount) {
    // Out-of-range amounts are limited here, so readers of the fill can count on 0..1 for ordinary
    // numbers.
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}
void Image::describe(std::vector<std::string>& lines) const {
    std::ostringstream o;
    o << "fill: " << fillAmount_;
    lines.push_back(o.str());
    if (!sprite.empty()) lines.push_back("sprite: " + sprite);
    if (icon != Icon::None) lines.push_back("icon: " + std::to_string(int(icon)));
}

}  // namespace wh

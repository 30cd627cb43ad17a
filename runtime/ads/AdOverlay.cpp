/*
 * Mirrors the network's current state onto a canvas: syncOverlay reads the tracked banners and the
 * showing full-screen ad, then updates reusable UI objects to match. Control runs back only
 * through the close button, which hands the click to AdNetwork::closeShownAd. The canvas is built
 * by AdOverlay::create when there is first something to draw, and banner rectangles are added as
 * they are needed. The overlay keeps no ad state of its own, so whatever it displays follows from
 * banners_ and showing_ at the time of the sync.
 */
#include "runtime/ads/AdOverlay.h"

#include <cmath>
#include <string>

#include "runtime/ads/AdNetwork.h"
#include "runtime/ads/SimAds.h"

namespace wh {
namespace {

constexpr Vec4 kBannerColor{0.93f, 0.86f, 0.35f, 0.95f};
constexpr Vec4 kRectangleColor{0.35f, 0.62f, 0.9f, 0.95f};
constexpr Vec4 kScreenColor{0.04f, 0.05f, 0.08f, 1.0f};

// Anchor point (fractions of the screen) of a banner position; the banner's own
// corner at the same fractions sits on it, so it hugs that edge or corner.
Vec2 anchorOf(Ads::AdPosition p) {
    // Fractions count from the bottom left, so y = 1 is the top edge and y = 0 the bottom.
    switch (p) {
        case Ads::AdPosition::Top:
            return {0.5f, 1};
        case Ads::AdPosition::Bottom:
            return {0.5f, 0};
        case Ads::AdPosition::TopLeft:
            return {0, 1};
        case Ads::AdPosition::TopRight:
            return {1, 1};
        case Ads::AdPosition::BottomLeft:
            return {0, 0};
        case Ads::AdPosition::BottomRight:
            return {1, 0};
        case Ads::AdPosition::Center:
            return {0.5f, 0.5f};
    }
    // A value the switch does not list lands in the centre.
    return {0.5f, 0.5f};
}

const char* titleOf(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "INTERSTITIAL AD";
        case AdKind::Rewarded:
            return "REWARDED VIDEO";
        case AdKind::AppOpen:
            return "APP-OPEN AD";
        default:
            return "AD";
    }
}

}  // namespace

// Uses find() rather than get(), so a click never creates a network just to close nothing.
void AdOverlay::CloseButton() {
    if (AdNetwork* net = AdNetwork::find()) net->closeShownAd();
}

// Builds the canvas and the full-screen panel only; banner slots are left to syncOverlay, which
// knows how many are needed.
AdOverlay& AdOverlay::create() {
    Canvas& canvas = ui::MakeCanvas("AdOverlay", kSortingOrder);
    GameObject& root = canvas.gameObject();
    KeepAcrossLoads(root);
    auto& overlay = root.addComponent<AdOverlay>();
    Transform& t = root.transform();

    Image& screen = ui::MakeImage(t, "FullScreen", {0, 0}, {0, 0}, kScreenColor);
    RectTransform* srt = screen.gameObject().getComponent<RectTransform>();
    // Anchors at opposite corners with no extra size stretch the panel over the whole canvas,
    // whatever its resolution.
    srt->set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Transform& st = screen.transform();
    overlay.fullScreen = screen.gameObject();
    overlay.title = ui::MakeText(st, "Title", "AD", {900, 90}, {0, 40}, 64);
    ui::MakeText(st, "Sponsor", "A word from our sponsors", {900, 50}, {0, -40}, 28);
    Text& count = ui::MakeText(st, "Countdown", "", {420, 50}, {0, 0}, 30);
    // Anchors and pivot all sit in the top right corner, so the offset of -24, -24 moves the text
    // inwards from both edges.
    count.gameObject().getComponent<RectTransform>()->set({1, 1}, {1, 1}, {1, 1}, {420, 50},
                                                          {-24, -24});
    overlay.countdown = count;
    Button& close = ui::MakeButton(st, "Close", kCloseLabel, {200, 60});
    // The same layout mirrored to the top left, hence the positive x offset.
    close.gameObject().getComponent<RectTransform>()->set({0, 1}, {0, 1}, {0, 1}, {200, 60},
                                                          {24, -24});
    close.onClick.add<&AdOverlay::CloseButton>(Ref<AdOverlay>(overlay));
    overlay.close = close;
    // Starts hidden; syncOverlay switches it on while showing_ holds an ad.
    screen.gameObject().setActive(false);
    return overlay;
}

void AdNetwork::syncOverlay() {
    struct Visible {
        AdKind kind;
        Ads::AdSize size;
        Ads::AdPosition position;
    };
    std::vector<Visible> visible;
    for (const TrackedBanner& b : banners_) {
        // The network holds banners weakly. One the game has dropped locks to null, the cast then
        // gives null too, and it simply stops being drawn. The local view keeps a live banner in
        // existence while the raw pointer is used.
        auto view = b.view.lock();
        auto* sim = dynamic_cast<ads_sim::SimBanner*>(view.get());
        if (sim && sim->visible()) visible.push_back({b.kind, sim->Size(), sim->Position()});
    }
    // A full-screen ad covers the banners as it covers the game.
    if (showing_) visible.clear();
    AdOverlay* overlay = overlay_.get();
    // Nothing on screen and nothing drawn yet: no overlay objects at all.
    if (!overlay && visible.empty() && !showing_) return;
    if (!overlay) {
        overlay = &AdOverlay::create();
        overlay_ = *overlay;
    }

    // Slots are only ever added. Slot i draws the i-th visible banner, so when two banners become
    // one, slot 1 is hidden and slot 0 may take over the other banner's place and size.
    while (overlay->bannerSlots.size() < visible.size()) {
        const std::string name = "Banner" + std::to_string(overlay->bannerSlots.size());
        Image& img = ui::MakeImage(overlay->transform(), name, {320, 50});
        // Banners take no clicks here, so the game's buttons under them keep working.
        img.raycastTarget = false;
        ui::MakeText(img.transform(), "Label", "AD", {300, 40}, {0, 0}, 22).raycastTarget = false;
        overlay->bannerSlots.emplace_back(img.gameObject());
    }
    for (std::size_t i = 0; i < overlay->bannerSlots.size(); ++i) {
        GameObject* slot = overlay->bannerSlots[i].get();
        // An empty slot is skipped but keeps its index, so the others still match their banners.
        if (!slot) continue;
        if (i >= visible.size()) {
            if (slot->activeSelf()) slot->setActive(false);
            continue;
        }
        const Visible& v = visible[i];
        if (!slot->activeSelf()) slot->setActive(true);
        // One point serves as both anchors and the pivot: for Bottom it is {0.5, 0}, which puts
        // the middle of the banner's lower edge on the middle of the screen's lower edge.
        const Vec2 a = anchorOf(v.position);
        const Vec2 size{float(v.size.width), float(v.size.height)};
        // Laid out again only when the slot shows another banner: a layout pass per
        // frame for a banner that stays put is wasted.
        RectTransform* rt = slot->getComponent<RectTransform>();
        if (rt->anchorMin() != a || rt->sizeDelta() != size) rt->set(a, a, a, size, {0, 0});
        slot->getComponent<Image>()->color =
            v.kind == AdKind::Rectangle ? kRectangleColor : kBannerColor;
        if (Text* label = slot->getComponentInChildren<Text>())
            label->setText(v.kind == AdKind::Rectangle ? "AD  300 x 250" : "AD  320 x 50");
    }

    GameObject* screen = overlay->fullScreen.get();
    if (!screen) return;
    if (screen->activeSelf() != showing_.has_value()) screen->setActive(showing_.has_value());
    // Everything below reads showing_, so this return has to come first.
    if (!showing_) return;
    if (Text* title = overlay->title.get()) title->setText(titleOf(showing_->kind));
    if (Text* count = overlay->countdown.get()) {
        // Rounds up so that a started second still counts: 4.2 shows 5 and 0.4 shows 1. The small
        // subtraction absorbs floating-point noise, so 3.0000001 shows 3 and not 4.
        const int left = int(std::ceil(countdown() - 1e-6));
        std::string line;
        if (left <= 0)
            line = showing_->kind == AdKind::Rewarded ? "REWARD EARNED" : "AD OVER";
        else
            line = (showing_->kind == AdKind::Rewarded ? "REWARD IN " : "AD ENDS IN ") +
                   std::to_string(left);
        count->setText(line);
    }
}

}  // namespace wh

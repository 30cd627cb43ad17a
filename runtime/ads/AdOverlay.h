#pragma once
// The canvas the simulated network draws its ads on: banner rectangles at their
// anchors and a full-screen ad with its countdown and close button, above every
// canvas of the game. It is kept across loads and built the first time an ad shows.
#include <vector>

#include "platform/engine.h"
#include "platform/ui.h"

namespace wh {

class AdOverlay : public Component {
    WH_COMPONENT(AdOverlay)
public:
    /// Draw order of the overlay's canvas: above every canvas of the game.
    static constexpr int kSortingOrder = 30000;
    /// The label of the full-screen ad's close button.
    static constexpr const char* kCloseLabel = "CLOSE AD";

    /// The full-screen panel and its parts.
    Ref<GameObject> fullScreen;
    Ref<Text> title;
    Ref<Text> countdown;
    Ref<Button> close;
    /// One rectangle per banner slot, reused as banners come and go.
    std::vector<Ref<GameObject>> bannerSlots;

    /// The close button: the user closes the shown full-screen ad.
    void CloseButton();

    /// Builds the overlay object (kept across loads) and returns its component.
    static AdOverlay& create();
};

}  // namespace wh

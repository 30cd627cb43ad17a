#pragma once
// Gives the pictures below an image that image's colour, so a crosshair drawn from
// several marks takes the colour the aiming HUD gives its centre (the gun's crosshair
// colour) as one picture.
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui.h"

namespace wh::content::hunting {

class ChildTint : public Component {
    WH_COMPONENT(ChildTint)
public:
    ChildTint() = default;
    /// The marks that follow this object's image colour.
    std::vector<Ref<Image>> marks;

    void onLateUpdate() override;
};

}  // namespace wh::content::hunting

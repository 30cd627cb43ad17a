/*
 * Makes the mouse pointer visible once, on the component's first frame.
 */
#include "game/presentation/MouseVisibility.h"

namespace wh {

void MouseVisibility::onStart() {
    Device::setCursorVisible(true);
}

}  // namespace wh

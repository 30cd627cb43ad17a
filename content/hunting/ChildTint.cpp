/*
 * Copies this image's colour to its marks in late update, after ordinary updates may have changed
 * it.
 */
#include "content/hunting/ChildTint.h"

namespace wh::content::hunting {

void ChildTint::onLateUpdate() {
    const Image* own = gameObject().getComponent<Image>();
    if (!own) return;
    for (const Ref<Image>& mark : marks)
        if (Image* m = mark.get()) m->color = own->color;
}

}  // namespace wh::content::hunting

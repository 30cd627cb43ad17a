/*
 * Makes a single first-frame check of memory and saved quality, then deactivates the listed
 * objects.
 */
#include "game/presentation/OptimizationScript.h"

namespace wh {

void OptimizationScript::onStart() {
    if (Device::memoryMB() > MemorySizeCondition) return;
    if (SaveStore::ReadInt("Graphics") < 3) return;
    // Empty entries are skipped.
    for (const Ref<GameObject>& heavy : _objects)
        if (GameObject* object = heavy.get()) object->setActive(false);
}

}  // namespace wh

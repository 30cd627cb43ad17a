/*
 * Builds the one real camera, whose brain blends between views, and turns rigs, animals' own
 * camera objects and the intro into virtual views for it.
 */
#include "content/scenes/DriveCamera.h"

#include "game/animals/AnimalCamera.h"
#include "platform/render.h"
#include "platform/virtual_camera.h"

namespace wh::content {

GameObject& BuildDriveCamera() {
    GameObject& o = CreateObject("Main Camera");
    o.setTag("MainCamera");
    Camera& camera = o.addComponent<Camera>();
    camera.fieldOfView = 60;
    auto& brain = o.addComponent<CameraBrain>();
    brain.defaultBlend = CameraBlend{BlendStyle::EaseInOut, kDriveBlendSeconds};
    return o;
}

void UseRigAsView(GameObject& rig) {
    // Same priority as an animal's view, so priority alone does not rank the two.
    MakeVirtualView(rig, kPlayViewPriority);
}

void UseAnimalView(GameObject& animal) {
    AnimalCamera* own = animal.getComponent<AnimalCamera>();
    GameObject* view = own ? own->_animalCamera.get() : nullptr;
    // An animal with no AnimalCamera, or an empty view reference, is skipped silently.
    if (!view) return;
    VirtualCamera& v = MakeVirtualView(*view, kPlayViewPriority);
    v.collisionPivot = animal;
}

void UseIntroAsView(GameObject& intro) {
    MakeVirtualView(intro, kIntroViewPriority);
}

}  // namespace wh::content

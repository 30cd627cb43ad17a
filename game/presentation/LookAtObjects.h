#pragma once
// Makes an animal's head follow a bird: half a second after the first frame the
// first bird of the flock becomes the look target of the head look on this object.
#include "platform/engine.h"
#include "platform/visual_extras.h"

namespace wh {

class LookAtObjects : public Component {
    WH_COMPONENT(LookAtObjects)
public:
    LookAtObjects() = default;

    /// The flock whose first child is followed.
    Ref<Flock> BirdFlock;
    /// The bird followed (found 0.5 s after the first frame).
    Ref<GameObject> bird;

    /// Takes the flock's first child as the bird and hands it to the head look.
    void getBird();

    /// First frame: looks for the bird 0.5 s later.
    void onStart() override;
};

}  // namespace wh

#pragma once
// The picture of the animal just killed, framed half a second after the kill.
#include <string>
#include <vector>

#include "platform/engine.h"

namespace wh {

/// One species picture: its name and the picture object shown for it.
struct AnimalPictureEntry {
    /// Species label ("Buffalo"); for readers of the scene only.
    std::string animalName;
    /// The picture object, shown or hidden as a whole.
    Ref<GameObject> AnimalImage;
};

class KillNotification : public Component {
    WH_COMPONENT(KillNotification)
public:
    KillNotification() = default;
    /// Pictures in objective-slot order (slot 0 buffalo ... slot 11 velociraptor variant).
    std::vector<AnimalPictureEntry> animalObject;
    /// The frame around the picture, shown 0.5 s after a kill (optional).
    Ref<GameObject> ShowAnimalImageParentObject;

    /// Shows only the picture of `slot` (a slot without an entry shows none) and frames
    /// it 0.5 s later.
    void showAnimal(int slot);
    /// Shows the frame when wired.
    void showAnimalKilled();

    void describe(std::vector<std::string>& lines) const override;
};

}  // namespace wh

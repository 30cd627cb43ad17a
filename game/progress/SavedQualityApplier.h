#pragma once
// Hands the saved quality preset to the engine as soon as its object exists, so the
// picture the player chose in the settings is the one drawn from the first frame on
// (the level controllers apply it again when a level resumes). Placed in the boot
// scene, which every way back to the menu passes through.
#include "platform/engine.h"

namespace wh {

class SavedQualityApplier : public Component {
    WH_COMPONENT(SavedQualityApplier)
public:
    SavedQualityApplier() = default;

    /// The preset handed to the engine by the last Apply(), 0..4; -1 before any or when
    /// nothing was saved yet.
    int appliedPreset = -1;

    /// Sets the engine's quality level to the saved "Graphics" preset. A first launch
    /// (no "Graphics" yet) keeps the engine's own default; a damaged value takes the
    /// nearest preset, logged once and repaired in the save.
    void Apply();
    /// Applies the saved preset when the object is created.
    void onCreate() override;
};

}  // namespace wh

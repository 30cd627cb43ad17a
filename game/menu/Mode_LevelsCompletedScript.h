#pragma once
// Progress label of a level list: "cleared/total" for the hunting list, "cleared/20"
// for the open-world list, refreshed each time the label is shown.
#include "platform/engine.h"
#include "platform/ui.h"

namespace wh {

class Mode_LevelsCompletedScript : public Component {
    WH_COMPONENT(Mode_LevelsCompletedScript)
public:
    Mode_LevelsCompletedScript() = default;

    /// Shows hunting progress ("Carrier_Level_Index" / "Carrier_Total_Levels").
    bool Carrier_Mode = false;
    /// Shows open-world progress ("glumode_Level_Index" followed by "/20"); used when
    /// Carrier_Mode is off.
    bool GluModeType_Mode = false;
    /// The label written.
    Ref<Text> levelWonText;

    /// Rewrites the label from the saved progress (nothing with neither mode set).
    void onEnable() override;
};

}  // namespace wh

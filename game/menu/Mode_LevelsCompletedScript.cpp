/*
 * Builds the progress label from saved integers only at the moment of enabling, so a count that
 * changes while the label stays visible appears at the next enable.
 */
#include "game/menu/Mode_LevelsCompletedScript.h"

#include <string>

#include "game/progress/SaveKeys.h"

namespace wh {

void Mode_LevelsCompletedScript::onEnable() {
    if (Carrier_Mode) {
        levelWonText->setText(std::to_string(SaveStore::ReadInt(keys::Carrier_Level_Index)) + "/" +
                              std::to_string(SaveStore::ReadInt(keys::Carrier_Total_Levels)));
    } else if (GluModeType_Mode) {
        levelWonText->setText(std::to_string(SaveStore::ReadInt(keys::glumode_Level_Index)) +
                              "/20");
    }
}

}  // namespace wh

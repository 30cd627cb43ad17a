#include "game/hunting/WaveManager.h"
namespace wh {
void WaveManager::setNewWaveTime(float value) {
    newWaveTime = value;
}
std::vector<int> WaveManager::SelectRandomWaypoints(int) const {
    return {};
}
void WaveManager::onStart() {}
void WaveManager::describe(std::vector<std::string>&) const {}
}  // namespace wh

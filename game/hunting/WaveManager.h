#pragma once
// Keeps a hunting area populated with waves. The wave points are inactive scene
// objects, each carrying an organized spawner whose configurations list one entry per
// species in objective-slot order. Two routines run side by side on scaled time:
//   - the timed wave: whenever the scene's animal list is down to 3 entries or fewer,
//     every wave point is switched off and up to 5 random points are switched on, each
//     point after the first asking its spawner for one random non-target animal;
//   - the target top-up: every 3 s, when no listed animal is a live target, one target
//     of the level's first required species is asked of a random wave point.
//
// Design note: a point's spawner acts just before its first frame, so the
// configuration changes are made in the same frame as the switch and are seen by that
// first run; a point already switched on once spawns nothing again. Points are scene
// data and are checked where they are used: a missing point or one without a spawner,
// or a spawner with too few configurations, is skipped with one warning line instead of
// reading past its list.
#include <string>
#include <vector>

#include "platform/engine.h"

namespace wh {

class LevelManagerSpawnerOrganized;

class WaveManager : public Component {
    WH_COMPONENT(WaveManager)
public:
    WaveManager() = default;

    /// Animals left in the scene's list at or below which a wave is launched.
    static constexpr int kWaveThreshold = 3;
    /// Wave points switched on per wave (fewer when the list is shorter).
    static constexpr int kPointsPerWave = 5;
    /// Species a wave draws its extra animals from: objective slots 0..10.
    static constexpr int kWaveSpeciesCount = 11;
    /// Seconds of scaled time between two target top-up tests.
    static constexpr float kTopUpInterval = 3.0f;

    /// The wave points (inactive objects, each carrying a LevelManagerSpawnerOrganized).
    std::vector<Ref<GameObject>> waypoints;
    /// Seconds of scaled time between wave tests once the first wave has been launched
    /// (usually 5).
    float newWaveStartTime = 5.0f;
    /// Current seconds between wave tests; 0 until the first wave, so the first test
    /// runs on the next frame.
    float newWaveTime = 0.0f;
    /// When set, the target top-up routine is not started.
    bool instantiat_One_time = false;

    /// Sets newWaveTime (seconds of scaled time; a negative or non-finite value is
    /// refused with a warning); called from scene events.
    void setNewWaveTime(float value);
    /// Indices into waypoints of min(count, waypoints.size()) distinct points, drawn
    /// uniformly at random, in the order drawn.
    std::vector<int> SelectRandomWaypoints(int count) const;

    /// Waves launched so far.
    int wavesLaunched() const { return waves_; }
    /// Target top-ups asked for so far.
    int topUps() const { return topUps_; }

    void onStart() override;
    void describe(std::vector<std::string>& lines) const override;

private:
    Routine waveRoutine();
    Routine topUpRoutine();
    void launchWave(const std::vector<int>& picked);
    void topUp(const std::vector<int>& picked);
    // The spawner of wave point index, or nullptr (with one warning) when the point or
    // its spawner is missing.
    LevelManagerSpawnerOrganized* spawnerOf(int index) const;
    int waves_ = 0;
    int topUps_ = 0;
};

}  // namespace wh

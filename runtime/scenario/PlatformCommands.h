#pragma once
// Scenario commands that drive the platform services (UI, input, placement).
// Each service family adds its own commands from its own file; the runner calls
// addPlatformCommands once when it is constructed.
namespace wh {

class ScenarioRunner;

/// Adds every platform command family below to runner.
void addPlatformCommands(ScenarioRunner& runner);

/// click "LABEL", click-path PATH, expect text PATH "TEXT", expect fill PATH VALUE.
void addUiCommands(ScenarioRunner& runner);
/// axis NAME VALUE, button NAME down|up, key CODE down|up, touches N, pointer X Y down|up,
/// teleport PATH X Y Z.
void addInputCommands(ScenarioRunner& runner);
/// aim PATH [ZONE], fire, zoom, reload, expect aimed PATH, expect locked true|false.
void addHuntCommands(ScenarioRunner& runner);
/// set ads fill|delay|video|choice|answer VALUE, expect ad KIND shown|hidden,
/// expect ad-count KIND N.
void addAdsCommands(ScenarioRunner& runner);

}  // namespace wh

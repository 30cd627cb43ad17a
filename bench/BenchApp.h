#pragma once
// The Application a benchmark runs in: one empty scene, quiet log.
#include <memory>

#include "platform/log.h"
#include "runtime/core/Application.h"

namespace wh::bench {

/// A started Application on an empty scene "Bench", with the log echo off.
inline std::unique_ptr<Application> makeApp() {
    Log::setEcho(false);
    AppConfig config;
    config.buildList = {{"Bench", {}}};
    auto app = std::make_unique<Application>(config);
    app->start();
    return app;
}

}  // namespace wh::bench

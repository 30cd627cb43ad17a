#pragma once
// Small visual components: minimap icons, off-screen target indicators, the
// outline highlight, the procedural head look and bird flocks.
#include "platform/visual_extras/flock.h"
#include "platform/visual_extras/head_look_target.h"
#include "platform/visual_extras/minimap_icon.h"
#include "platform/visual_extras/offscreen_target_indicator.h"
#include "platform/visual_extras/outline.h"

#pragma once
// The engine as the game sees it: objects and components, time, scenes, delays,
// routines, messages, action lists, statics, the device and the log.
#include "platform/engine/action_list.h"
#include "platform/engine/app_static.h"
#include "platform/engine/component.h"
#include "platform/engine/device.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/random.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/scenes.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/log.h"
#include "platform/save_store.h"

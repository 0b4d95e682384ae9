#pragma once
// The engine settings every launch makes before its first scene, whichever platform drives it:
// the device frame and the design resolution that best fits it (show-all), the 2-D projection,
// 60 frames per second, premultiplied alpha for PVR atlases and, in builds that encipher their
// textures, the texture key; and the game's answers to the host's callbacks (HostHandlers.h),
// before anything uses the save data.

#include "engine/core/Geometry.h"

namespace slots::app {

// `frame` is the drawing surface in pixels (768 x 1280 on the usual phone).
void launchEngine(engine::Size frame);

}  // namespace slots::app

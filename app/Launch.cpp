/*
 * Prepares the engine for the first scene in an order that matters: the frame size is set before
 * the resolution helper is first asked for, because the helper fits itself to that frame when
 * made, and its design size then goes to the director.
 */
#include "app/Launch.h"

#include "app/HostHandlers.h"
#include "app/ScreenOpeners.h"
#include "config/ShippedWorld.h"
#include "config/VnResolutionHelper.h"
#include "engine/codec/ImageCodec.h"
#include "engine/core/ViewInfo.h"
#include "engine/run/Director.h"

namespace slots::app {

void launchEngine(engine::Size frame) {
    installHostHandlers();
    installScreenOpeners();
    engine::ViewInfo::getInstance()->setFrameSize(frame);
    auto* resolutions = vantorel::VnResolutionHelper::sharedResolutionHelper();  // fits the frame when made
    engine::Director* director = engine::Director::getInstance();
    director->setDesignResolutionSize(resolutions->getDesignResolution());
    director->setProjection(engine::Projection::TwoD);
    director->setAnimationInterval(1.0 / 60);

    engine::image::setPvrImagesHavePremultipliedAlpha(true);
    installShippedTextureKey();
}

}  // namespace slots::app

#include "app/Launch.h"

#include "BuildSettings.h"
#include "config/VnResolutionHelper.h"
#include "engine/core/ViewInfo.h"
#include "engine/run/Director.h"
#include "engine/codec/ImageCodec.h"

namespace slots::app {

void launchEngine(engine::Size frame) {
    engine::ViewInfo::getInstance()->setFrameSize(frame);
    auto* resolutions = vantorel::VnResolutionHelper::sharedResolutionHelper();  // fits the frame when made
    engine::Director* director = engine::Director::getInstance();
    director->setDesignResolutionSize(resolutions->getDesignResolution());
    director->setProjection(engine::Projection::TwoD);
    director->setAnimationInterval(1.0 / 60);

    engine::image::setPvrImagesHavePremultipliedAlpha(true);
    if (buildsettings::kTextureEncryptionEnabled)
        engine::image::setTextureKey({buildsettings::kTextureKey1, buildsettings::kTextureKey2,
                                      buildsettings::kTextureKey3, buildsettings::kTextureKey4});
}

}  // namespace slots::app

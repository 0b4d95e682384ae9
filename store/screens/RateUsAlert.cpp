/*
 * Shows the request to rate the game and records the player's answer. The view is built once, with
 * the stars and the text picture above a single rate button. The rate button and the close handler
 * each update the shared AppInfo before they dismiss the alert, so the answer is already stored
 * when the alert starts to go.
 */
#include "store/screens/RateUsAlert.h"

#include "kit/VnGameCommon.h"
#include "kit/VnUmengHelper.h"
#include "model/data/AppInfo.h"
#include "model/data/DataSource.h"
#include "store/screens/AlertParts.h"

RateUsAlert* RateUsAlert::create() {
    return createSmallAlert(new RateUsAlert(), kFrameImage, {kRateAtlas, kFrameAtlas});
}

bool RateUsAlert::createView() {
    // Returning early on a repeat call keeps both the children and the "shown" event from being
    // doubled.
    if (getLayerCreated()) return true;
    createSmallView("Title.HavingFun");
    const engine::Size size = getBackgroundNode()->getContentSize();

    engine::Sprite* stars = storescreens::frameSprite("RateUsAlert/stars.png");
    stars->setPosition(size.width / 2, size.height * 0.72f);
    addChild(stars, 2);
    engine::Sprite* info = storescreens::localizedSprite("RateUsAlert/str_info");
    info->setPosition(size.width / 2, size.height * 0.48f);
    addChild(info, 2);

    rateButton_ = storescreens::createButton("RateUsAlert/btn_nor.png", "RateUsAlert/btn_dow.png",
                                             storescreens::localizedSprite("RateUsAlert/str_rate"), [this] { rate(); });
    rateButton_->setPosition(size.width / 2, size.height * 0.2f);
    getMenu()->addChild(rateButton_);

    vantorel::VnUmengHelper::event("Rate_Alert_Did_Show");
    return true;
}

// The press itself counts as rating: no result of opening the page is looked at, so a player who
// leaves it without rating is recorded all the same.
void RateUsAlert::rate() {
    vantorel::VnGameCommon::openRateUrl();
    DataSource::sharedDataSource()->getAppInfo()->setDidRate(true);
    vantorel::VnUmengHelper::event("Rate_Alert_Did_Click");
    dismiss(true);
}

// Closing leaves the rated flag untouched and sends no analytics event from here.
void RateUsAlert::closeButtonPressed() {
    DataSource::sharedDataSource()->getAppInfo()->ratePromptPutOff();
    dismiss(true);
}

/*
 * Runs a race between two time servers and posts one result for each round. requestServerTime
 * opens a round by setting loading_ and sends the requests; their callbacks go to
 * requestCompleted, which parses and checks the answer and closes the round by clearing loading_.
 * The two in-flight flags can outlast a round, because the slower request may still be pending
 * when the faster one has won.
 */
#include "kit/VnDateKitHelper.h"

#include "BuildSettings.h"
#include "engine/core/Dictionary.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/WorldReset.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "kit/LogUtil.h"
#include "kit/VnDate.h"
#include "kit/VnJSON.h"
#include "kit/VnNumber.h"

namespace vantorel {

namespace {
engine::SharedInstance<VnDateKitHelper> gShared(engine::ResetStage::Clock);
constexpr double kLatestServerTime = 4102444800.0;  // 2100-01-01 00:00:00 UTC
}

VnDateKitHelper::VnDateKitHelper() : servers_{buildsettings::kTimeServer1, buildsettings::kTimeServer2} {}

VnDateKitHelper* VnDateKitHelper::sharedDateKitHelper() {
    return gShared.getOrMake([] { return new VnDateKitHelper(); });
}

void VnDateKitHelper::purgeSharedDateKitHelper() { gShared.release(); }

void VnDateKitHelper::setTimeServers(const std::string& first, const std::string& second) {
    servers_[0] = first;
    servers_[1] = second;
}

void VnDateKitHelper::requestServerTime(double timeoutSeconds) {
    if (loading_) return;
    loading_ = true;
    // After server 1 has won, server 2 may still be pending; a new round then sends to server 1
    // alone, and the late answer from server 2 counts for the new round.
    if (!firstInFlight_) {
        firstInFlight_ = true;
        send(1, timeoutSeconds);
    }
    if (!secondInFlight_) {
        secondInFlight_ = true;
        send(2, timeoutSeconds);
    }
}

void VnDateKitHelper::send(int which, double timeoutSeconds) {
    engine::HttpClient* client = engine::HttpClient::getInstance();
    // Fractions of a second are cut off: 10.9 becomes 10.
    client->setTimeoutForConnect(static_cast<int>(timeoutSeconds));
    auto* request = engine::HttpRequest::create();
    request->setRequestType(engine::HttpRequest::Type::Get);
    request->setUrl(servers_[which - 1] + (which == 1 ? kTimeServerPath1 : kTimeServerPath2));
    retain();  // kept alive for each pending request
    request->setResponseCallback([this, which](engine::HttpClient*, engine::HttpResponse* response) {
        requestCompleted(which, response);
        // Comes last because this may be the final reference and destroy the helper. It balances
        // the retain above, so the callback has to run exactly once for each request.
        release();
    });
    client->send(request);
}

void VnDateKitHelper::requestCompleted(int which, engine::HttpResponse* response) {
    LogUtil::info("requestServerTimeCompleted%d", which);
    (which == 1 ? firstInFlight_ : secondInFlight_) = false;
    VnDate* date = response && response->isSucceed() ? parseDate(response->getResponseData().c_str()) : nullptr;
    // An answer that cannot be now counts as no answer, so the other server can still win.
    if (date && !isPlausibleServerTime(date->getSecondsSince1970())) {
        LogUtil::warn("time server %d answered an implausible time: %f", which, date->getSecondsSince1970());
        date = nullptr;
    }
    if (!loading_) return;  // an answer after the first good one (or after giving up)
    if (date) {
        // Cleared before posting, so an observer that calls requestServerTime on being notified is
        // not turned away.
        loading_ = false;
        engine::NotificationCenter::getInstance()->postNotification(kNotificationVnDateKitDidLoadServerTime, date);
        return;
    }
    // A failure is final only when the other request has finished as well; otherwise the round
    // stays open for it.
    bool otherInFlight = which == 1 ? secondInFlight_ : firstInFlight_;
    if (!otherInFlight) {
        loading_ = false;
        engine::NotificationCenter::getInstance()->postNotification(kNotificationVnDateKitLoadServerTimeFailed);
    }
}

bool VnDateKitHelper::isPlausibleServerTime(double seconds) {
    // Written so that NaN fails too.
    return seconds >= static_cast<double>(buildsettings::kEarliestServerTime) && seconds <= kLatestServerTime;
}

VnDate* VnDateKitHelper::parseDate(const char* text) {
    auto* object = dynamic_cast<engine::Dictionary*>(VnJSON::create()->objectWithString(text));
    if (!object) return nullptr;
    auto* ms = dynamic_cast<VnNumber*>(object->objectForKey("servertimestamp"));
    if (!ms || ms->valueType() == VnNumber::kTypeBool) return nullptr;  // true is no time stamp
    // A stamp of 1700000000000 gives 1700000000 seconds.
    return VnDate::createWithSecondsSince1970(ms->doubleValue() / 1000.0);
}

}  // namespace vantorel

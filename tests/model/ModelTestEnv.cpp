#include "tests/model/ModelTestEnv.h"

#include <tuple>

#include "config/GameConfig.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Value.h"
#include "kit/DateUtil.h"
#include "kit/VnDateKitHelper.h"
#include "model/data/ModelReset.h"

namespace slots::test {

namespace {
constexpr const char* kNoTimeServer = "http://127.0.0.1:1";
}  // namespace

ModelTestEnv::ModelTestEnv(const std::string& contentRoot) : ModelTestEnv(std::vector<std::string>{contentRoot}) {}

ModelTestEnv::ModelTestEnv(std::vector<std::string> contentRoots) : contentRoots_(std::move(contentRoots)) {
    // Model tests write thousands of throw-away saves; the tests of durability turn it back on.
    durableWrites_ = engine::FileUtils::getInstance()->isDurableWrites();
    engine::FileUtils::getInstance()->setDurableWrites(false);
    dropSingletons();
    configure();
}

ModelTestEnv::~ModelTestEnv() {
    dropSingletons();
    engine::FileUtils::getInstance()->setDurableWrites(durableWrites_);
    engine::FileUtils::getInstance()->setResourceRoots({});
    engine::FileUtils::getInstance()->setWritablePath("");
    engine::AutoreleasePool::drainMain();
}

std::string ModelTestEnv::fixtureContent() { return std::string(SLOTS_FIXTURES_DIR) + "/model/content"; }

std::string ModelTestEnv::shippedContent() { return std::string(SLOTS_SOURCE_DIR) + "/content"; }

void ModelTestEnv::configure() {
    auto* files = engine::FileUtils::getInstance();
    files->setWritablePath(dir_.path() + "/");
    files->setResourceRoots(contentRoots_);
    // Where a packed archive sits under a root (the build's resources), as the launch lays it.
    files->setSearchPaths({"EncryptConfig"});
    GameConfig::sharedGameConfig()->decryptGameCfg();
    // The build's time servers are the local ones `make run` starts; a developer playing while the
    // tests run must not answer the tests' requests. Port 1 refuses at once; tests that want an
    // answer start a server of their own and point the helper at it.
    vantorel::VnDateKitHelper::sharedDateKitHelper()->setTimeServers(kNoTimeServer, kNoTimeServer);
}

void ModelTestEnv::dropSingletons() {
    releaseModelSingletons();
}

GameUser* ModelTestEnv::user() { return DataSource::sharedDataSource()->getGameUser(); }

Slots* ModelTestEnv::chooseMachine(int index) {
    user()->setCurrentSlotsIndex(index);
    return user()->getCurrentSlots();
}

GameUser* ModelTestEnv::restart() {
    DataSource::saveDataSource();
    return reload();
}

GameUser* ModelTestEnv::reload() {
    dropSingletons();
    configure();
    return user();
}

void ModelTestEnv::serverTimeReceived() {
    vantorel::DateUtil::sharedDateUtil()->setRequestServerTimeStatus(vantorel::RequestServerTimeStatusReceived);
}

std::vector<vantorel::VnRecordingHost::Event> ModelTestEnv::eventsNamed(const std::string& name) const {
    std::vector<vantorel::VnRecordingHost::Event> out;
    for (auto& e : host_.events())
        if (e.name == name) out.push_back(e);
    return out;
}

std::vector<std::string> ModelTestEnv::attributeValues(const std::string& event, const std::string& attribute) const {
    std::vector<std::string> out;
    for (const auto& e : eventsNamed(event))
        for (const auto& [k, v] : e.attributes)
            if (k == attribute) out.push_back(v);
    return out;
}

engine::Array* window(std::initializer_list<int> types) {
    auto* out = engine::Array::create();
    for (int t : types) out->addObject(Symbol::createWithType(t));
    return out;
}

engine::Dictionary* windows(std::initializer_list<std::initializer_list<int>> reels) {
    auto* out = engine::Dictionary::create();
    int k = 0;
    for (auto reel : reels) out->setObject(window(reel), k++);
    return out;
}

engine::Dictionary* rewardTable(std::initializer_list<std::tuple<int, int, int>> entries) {
    auto* out = engine::Dictionary::create();
    for (auto [symbol, count, pay] : entries) {
        std::string key = std::to_string(symbol);
        auto* row = dynamic_cast<engine::Dictionary*>(out->objectForKey(key));
        if (!row) {
            row = engine::Dictionary::create();
            out->setObject(row, key);
        }
        row->setObject(engine::String::createWithFormat("%d", pay), std::to_string(count));
    }
    return out;
}

}  // namespace slots::test

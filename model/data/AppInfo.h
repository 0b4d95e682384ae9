#pragma once
// App-level counters kept in the save file: the version last run, the rating prompt and the
// ad removal.

#include <string>

#include "kit/VnCoder.h"
#include "kit/VnCoding.h"

class AppInfo : public vantorel::VnCoding {
public:
    // The prompt offset never grows past this many returns to the lobby.
    static constexpr int kShowRatePlayTimesMax = 20;

    static AppInfo* create();
    ~AppInfo() override;

    void encodeWithCoder(vantorel::VnCoder* coder) override;
    void initWithCoder(vantorel::VnCoder* coder) override;

    [[nodiscard]] const std::string& localAppVersion() const { return localAppVersion_; }
    // The running app's version, as the host shell reports it.
    [[nodiscard]] static std::string currentAppVersion();
    [[nodiscard]] virtual bool getDidRate() const { return didRate_; }
    virtual void setDidRate(bool rated) { didRate_ = rated; }
    [[nodiscard]] virtual int getShowRatePlayTimes() const { return showRatePlayTimes_; }
    // Values above 20 are stored as 20.
    virtual void setShowRatePlayTimes(int times);
    [[nodiscard]] virtual int getPlayGameTimes() const { return playGameTimes_; }
    virtual void setPlayGameTimes(int times) { playGameTimes_ = times; }
    [[nodiscard]] virtual bool getDidRemoveAd() const { return didRemoveAd_; }
    virtual void setDidRemoveAd(bool removed) { didRemoveAd_ = removed; }
    // Stores the running version when it differs from the saved one; true then.
    bool updateVersion();

    // The rating prompt was put off (its alert closed, or "later" in the host's dialog): it
    // comes back 5 returns later than before (at most 20) and the count starts again.
    void ratePromptPutOff();
    // Registers the host's rating callbacks (the save data's app record answers them).
    static void installHostHandlers();

private:
    AppInfo() = default;
    std::string localAppVersion_;
    bool didRate_ = false;
    int showRatePlayTimes_ = 5;
    int playGameTimes_ = 0;
    bool didRemoveAd_ = false;
};

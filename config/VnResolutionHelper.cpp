/*
 * Picks the supported resolution that best suits the device frame and derives sizes, folders,
 * scales and file names from it. Setting the supported list runs the fit at once and stores the
 * winner in type_, which the other getters read. Orientation is not stored but asked from the view
 * each time. Folder overrides sit in a dictionary and win over the built-in names.
 */
#include "config/VnResolutionHelper.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/Value.h"
#include "engine/core/ViewInfo.h"
#include "engine/core/WorldReset.h"
#include "kit/LogUtil.h"

namespace vantorel {

namespace {
// Shapes (width / height) closer than this count as equally good.
constexpr double kShapeTolerance = 0.0012;

engine::SharedInstance<VnResolutionHelper> gShared(engine::ResetStage::Config);
}  // namespace

VnResolutionHelper* VnResolutionHelper::sharedResolutionHelper() {
    return gShared.getOrMake([] { return new VnResolutionHelper(); });
}

VnResolutionHelper* VnResolutionHelper::create() { return engine::autoreleased(new VnResolutionHelper()); }

// Ends by fitting, so the view's frame size should be known before the shared helper is first
// asked for.
VnResolutionHelper::VnResolutionHelper() : folders_(engine::Dictionary::create()) {
    folders_->retain();
    auto* list = engine::Array::create();
    for (VnResolutionType t : {kVnResolution480x800, kVnResolution480x854, kVnResolution768x1280,
                               kVnResolution768x1366})
        list->addObject(VnResolution::create(t));
    setSupportResolutions(list);
}

VnResolutionHelper::~VnResolutionHelper() {
    if (supported_) supported_->release();
    if (folders_) folders_->release();
}

bool VnResolutionHelper::isLandscapeOrientation() {
    engine::Size frame = engine::ViewInfo::getInstance()->getFrameSize();
    return frame.width > frame.height;
}

void VnResolutionHelper::setSupportResolutions(engine::Array* resolutions) {
    if (!resolutions) return;
    // Retaining before releasing keeps the list alive when the same one is passed in again.
    resolutions->retain();
    if (supported_) supported_->release();
    supported_ = resolutions;
    fitResolution(engine::ViewInfo::getInstance()->getFrameSize());
}

// Takes an exact size match first, then the nearest shape, then the nearest pixel size. With the
// four default types, a 1080 x 1920 frame has shape 0.5625. 480x854 (0.5621) and 768x1366 (0.5622)
// tie within the tolerance and the 0.6 shapes drop out. The width gaps are 600 and 312, so
// 768x1366 is chosen.
void VnResolutionHelper::fitResolution(engine::Size frame) {
    std::vector<VnResolution*> all = engine::typedItems<VnResolution>(supported_);
    const VnResolution* chosen = nullptr;

    for (VnResolution* r : all) {
        if (r->getResolutionSize() == frame) {
            chosen = r;
            break;
        }
    }

    if (!chosen && !all.empty()) {
        // A frame of zero height gets shape 0 instead of a division by zero.
        const double shape = frame.height != 0 ? double(frame.width) / frame.height : 0.0;
        std::vector<VnResolution*> candidates;
        double best = 0;
        for (VnResolution* r : all) {
            engine::Size s = r->getResolutionSize();
            double d = std::fabs(shape - double(s.width) / s.height);
            if (candidates.empty()) {
                candidates.push_back(r);
                best = d;
            } else if (best - d > kShapeTolerance) {
                // A clearly better shape discards all earlier candidates, since they tied only
                // with the old best.
                candidates.assign(1, r);
                best = d;
            } else if (std::fabs(d - best) <= kShapeTolerance) {
                // best stays that of the first candidate, so a run of near ties cannot drift
                // beyond the tolerance from it.
                candidates.push_back(r);
            }
        }
        // Among equally good shapes the closest width wins, else the closest height.
        auto widthGap = [&](const VnResolution* r) { return int(std::fabs(r->getResolutionSize().width - frame.width)); };
        // Gaps are cut to whole pixels, so 3.2 and 3.9 compare as equal.
        auto heightGap = [&](const VnResolution* r) { return int(std::fabs(r->getResolutionSize().height - frame.height)); };
        chosen = candidates.front();
        // The comparisons are strict, so on a full tie the resolution listed earlier stays.
        for (std::size_t i = 1; i < candidates.size(); ++i) {
            const VnResolution* c = candidates[i];
            if (widthGap(c) < widthGap(chosen) || heightGap(c) < heightGap(chosen)) chosen = c;
        }
    }

    // An empty supported list leaves the previous type in force.
    if (chosen) type_ = chosen->getResolutionType();
    LogUtil::info("frameSize:%dx%d --> fit resolution: %s", int(frame.width), int(frame.height),
                  defaultFolderOfResolutionType(type_).c_str());
}

engine::Size VnResolutionHelper::getDesignResolution() const {
    engine::Size s = portraitSizeOfResolutionType(type_);
    // A rotated frame swaps the sides here without a new fit.
    if (isLandscapeOrientation()) return {s.height, s.width};
    return s;
}

std::string VnResolutionHelper::getSearchPatch() const {
    // Overrides are keyed by the type in decimal, "8" for type 8, and setSearchPath must build the
    // key the same way.
    if (const auto* folder = folders_->stringForKey(std::to_string(type_))) return folder->getString();
    return defaultFolderOfResolutionType(type_);
}

void VnResolutionHelper::setSearchPath(const std::string& folder, VnResolutionType type) {
    // This changes only what getSearchPatch returns; the fitted type stays as it is.
    folders_->setObject(engine::String::create(folder), std::to_string(type));
}

bool VnResolutionHelper::isSupportResolutionType(VnResolutionType type) const {
    for (const VnResolution* r : engine::typedItems<VnResolution>(supported_))
        if (r->getResolutionType() == type) return true;
    return false;
}

bool VnResolutionHelper::isSupportResolution(const VnResolution* resolution) const {
    // Compares by type, not by object, so a newly created resolution matches a listed one. Null
    // gives false.
    return resolution && isSupportResolutionType(resolution->getResolutionType());
}

float VnResolutionHelper::getBackgroundContentScale() const {
    // The factors are ratios of long sides between types of like shape: 1280 / 800 is 1.6 and 2048
    // / 1024 is 2.
    switch (type_) {
        case kVnResolution750x1334: return 1334.0f / 1136.0f;
        case kVnResolution768x1280: return 1.6f;
        case kVnResolution768x1366: return 1366.0f / 854.0f;
        case kVnResolution1536x2048: return 2.0f;
        default: return 1.0f;
    }
}

// Expects a name without extension: "bg" gives "bg-android.png" on type 8 but "bg.png" on type 9,
// as the taller Android types take the plain name.
std::string VnResolutionHelper::getFitResolutionFileName(const std::string& name) const {
    switch (type_) {
        case kVnResolution640x960: return name + "-ip4.png";
        case kVnResolution480x800:
        case kVnResolution768x1280: return name + "-android.png";
        default: return name + ".png";
    }
}

}  // namespace vantorel

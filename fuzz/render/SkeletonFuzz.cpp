// Feeds arbitrary text to the skeleton reader and poses every bone of what it read along its
// tracks: armatures or nothing, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/scene/Armature.h"
#include "fuzz/render/SilentLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    silenceEngineLog();
    auto armatures = engine::parseSkeletonJson(std::string(reinterpret_cast<const char*>(data), size));
    if (!armatures) return 0;
    for (const engine::ArmatureData& a : *armatures)
        for (const engine::MovementData& m : a.movements)
            for (const engine::BoneData& bone : a.bones)
                for (float frame : {-1.0f, 0.0f, 2.5f, 1e6f}) (void)engine::poseAt(bone, m.track(bone.name), frame);
    return 0;
}

// Feeds arbitrary bytes as a particle property list, then runs and draws the system for a
// second: a system or null, never a crash, a hang or unbounded memory.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Plist.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/scene/ParticleSystem.h"
#include "fuzz/render/SilentLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    silenceEngineLog();
    engine::AutoreleaseScope scope;
    auto* settings = dynamic_cast<engine::Dictionary*>(
        engine::plist::readFromString(std::string_view(reinterpret_cast<const char*>(data), size)));
    if (!settings) return 0;
    engine::ParticleSystem::seedRandom(1);
    engine::ParticleSystem* system = engine::ParticleSystem::createWithDictionary(settings, "");
    if (!system) return 0;
    engine::RecordingRenderer renderer;
    for (int frame = 0; frame < 60; ++frame) system->update(1.0f / 60);
    renderer.beginFrame();
    system->visit(renderer, engine::AffineTransform::identity());
    system->cleanup();  // the scheduler lets go of it
    return 0;
}

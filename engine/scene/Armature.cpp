#include "engine/scene/Armature.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace engine {

const MovementData* ArmatureData::movement(const std::string& movementName) const {
    for (const auto& m : movements)
        if (m.name == movementName) return &m;
    return nullptr;
}

ArmatureDataManager* ArmatureDataManager::getInstance() {
    static ArmatureDataManager instance;
    return &instance;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& file) {
    if (files_.count(file)) return true;
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        logf(LogLevel::Warn, "armature file not found: %s", file.c_str());
        return false;
    }
    std::vector<ArmatureData> armatures;
    if (reader_) {
        armatures = reader_(path);
    } else {
        std::string stem = file.substr(file.rfind('/') == std::string::npos ? 0 : file.rfind('/') + 1);
        stem = stem.substr(0, stem.find('.'));
        armatures.push_back({stem, {}});
    }
    files_[file] = std::move(armatures);
    return true;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& file) { files_.erase(file); }

const ArmatureData* ArmatureDataManager::getArmatureData(const std::string& name) const {
    for (const auto& [file, armatures] : files_)
        for (const auto& a : armatures)
            if (a.name == name) return &a;
    return nullptr;
}

void ArmatureAnimation::emit(MovementEventType type) {
    if (!callback_) return;
    RefPtr<Armature> keep(owner_);  // the callback may remove the armature
    callback_(owner_, type, current_);
}

void ArmatureAnimation::play(const std::string& movementName, int, int loop) {
    const MovementData* m = owner_->data_.movement(movementName);
    current_ = movementName;
    duration_ = m ? m->duration : 0;
    looping_ = loop < 0 ? (m && m->loop) : loop > 0;
    elapsed_ = 0;
    playing_ = true;
    paused_ = false;
    emit(MovementEventType::Start);
}

void ArmatureAnimation::playByIndex(unsigned index, int durationTo, int loop) {
    const auto& movements = owner_->data_.movements;
    if (index < movements.size()) play(movements[index].name, durationTo, loop);
}

void ArmatureAnimation::stop() { playing_ = false; }

void ArmatureAnimation::update(float dt) {
    if (!playing_ || paused_) return;
    elapsed_ += dt;
    if (elapsed_ + 1e-5f < duration_) return;
    if (looping_ && duration_ > 0) {
        elapsed_ -= duration_;
        emit(MovementEventType::LoopComplete);
        return;
    }
    playing_ = false;
    emit(MovementEventType::Complete);
}

Armature* Armature::create(const std::string& name) {
    const ArmatureData* data = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (!data) {
        logf(LogLevel::Warn, "armature not loaded: %s", name.c_str());
        return nullptr;
    }
    auto* a = new Armature();
    a->name_ = name;
    a->data_ = *data;
    a->setAnchorPoint({0.5f, 0.5f});
    a->scheduleUpdate();
    return autoreleased(a);
}

}  // namespace engine

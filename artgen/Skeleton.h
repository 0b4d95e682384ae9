#pragma once
// Skeletal animations (".ExportJson", our own small JSON schema, see docs/formats.md) with their
// texture "<Name>0.png" and its frame list "<Name>0.plist".

#include <string>

#include "artgen/Atlas.h"

namespace artgen {

struct SkeletonFiles {
    std::string json;
    Atlas atlas;
    std::string plist;
    std::vector<AtlasInput> frames;  // the drawn frames, for the contact sheet
};

// kind: "chestbreak" (armature "ChestBreak") or "chestopen" (armature "ChestOpen"); positions and
// pictures are made at `factor` pixels per base-design point.
bool buildSkeleton(const std::string& kind, const std::string& name, double factor, SkeletonFiles& out,
                   std::string& error);

}  // namespace artgen

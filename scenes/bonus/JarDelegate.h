#pragma once
// Told when a jar of the jar game is tapped (and asked what it held) and when its break has
// played out.

#include "engine/core/Geometry.h"

class Jar;

class JarDelegate {
public:
    virtual ~JarDelegate() = default;
    virtual void jarDidActive(Jar* jar) {}
    // The diamond colour the jar held (a DiamondType), 0 for none; `point` is where the jar sits.
    virtual int jarWillActive(Jar* jar, const engine::Point& point) { return 0; }
};

#pragma once
// Readers log every file they reject; a fuzzer feeds them millions, so the lines are dropped.

#include <string>

#include "engine/core/Log.h"

inline void silenceEngineLog() {
    static const bool once = [] {
        engine::setLogSink([](engine::LogLevel, const std::string&) {});
        return true;
    }();
    (void)once;
}

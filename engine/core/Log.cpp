/*
 * Passes log lines to a single replaceable sink. logf formats its arguments and hands the line to
 * logLine, which calls the installed sink without filtering by level.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>

#include "engine/core/StringFormat.h"

namespace engine {

namespace {
const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Verbose: return "V";
        case LogLevel::Debug: return "D";
        case LogLevel::Info: return "I";
        case LogLevel::Warn: return "W";
        case LogLevel::Error: return "E";
    }
    return "?";
}

void defaultSink([[maybe_unused]] LogLevel level, [[maybe_unused]] const std::string& message) {
#ifdef SLOTS_LOG_ENABLED
    std::fprintf(stderr, "[%s] %s\n", levelName(level), message.c_str());
#endif
}

// Built on first use, so a log call made while other statics are still being initialised finds a
// working sink.
LogSink& sink() {
    static LogSink s = defaultSink;
    return s;
}
}  // namespace

LogSink setLogSink(LogSink newSink) {
    LogSink old = sink();
    sink() = newSink ? std::move(newSink) : LogSink(defaultSink);
    return old;
}

void logLine(LogLevel level, const std::string& message) { sink()(level, message); }

void logf(LogLevel level, const char* format, ...) {
    va_list args;
    va_start(args, format);
    bool ok = false;
    std::string line = vstringf(format, args, &ok);
    va_end(args);
    // When vstringf reports failure the line is dropped.
    if (ok) logLine(level, line);
}

}  // namespace engine

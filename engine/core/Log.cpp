#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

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
    char small[512];
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0) {
        va_end(args);
        return;
    }
    if (static_cast<std::size_t>(n) < sizeof small) {
        va_end(args);
        logLine(level, std::string(small, static_cast<std::size_t>(n)));
        return;
    }
    std::vector<char> big(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), format, args);
    va_end(args);
    logLine(level, std::string(big.data(), static_cast<std::size_t>(n)));
}

}  // namespace engine

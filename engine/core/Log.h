#pragma once
// The engine's one log sink. Builds with SLOTS_LOG_ENABLED write lines to standard error;
// release builds drop them. Tests install their own sink to assert that a line was written.

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Verbose = 1, Debug = 2, Info = 4, Warn = 8, Error = 16 };

using LogSink = std::function<void(LogLevel, const std::string&)>;

// Replaces the sink; an empty function restores the default. Returns the previous sink.
LogSink setLogSink(LogSink sink);
void logLine(LogLevel level, const std::string& message);
void logf(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace engine

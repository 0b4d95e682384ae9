/*
 * Formats printf-style messages and passes them to the engine's log under a matching level. The
 * per-level functions are stamped out by one macro and all go through printLog. Without
 * SLOTS_LOG_ENABLED printLog discards its arguments, though callers still evaluate them.
 */
#include "kit/LogUtil.h"

#include <cstdio>
#include <memory>
#include <new>

#include "engine/core/Log.h"

#ifdef SLOTS_LOG_ENABLED
namespace {
// A value outside the enumerators falls through the switch and is logged as Info.
engine::LogLevel levelOf(Log_Type type) {
    switch (type) {
        case Log_Type_Verbose: return engine::LogLevel::Verbose;
        case Log_Type_Debug: return engine::LogLevel::Debug;
        case Log_Type_Info: return engine::LogLevel::Info;
        case Log_Type_Warn: return engine::LogLevel::Warn;
        case Log_Type_Error: return engine::LogLevel::Error;
    }
    return engine::LogLevel::Info;
}
}  // namespace
#endif

void LogUtil::printLog(Log_Type type, const char* format, va_list args) {
#ifdef SLOTS_LOG_ENABLED
    if (!format) return;
    // Heap buffer: 100 KB would be a lot of stack on a phone's secondary threads.
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[kBufferSize]);
    if (!buffer) return;  // no memory for the line: drop it
    // This consumes args, so the caller may only va_end it afterwards.
    std::vsnprintf(buffer.get(), kBufferSize, format, args);
    engine::logLine(levelOf(type), buffer.get());
#else
    (void)type;
    (void)format;
    (void)args;
#endif
}

// A variadic function cannot pass on its "..." directly, so each one opens a va_list for printLog
// and closes it.
#define SLOTS_LOGUTIL_LEVEL(name, type)          \
    void LogUtil::name(const char* format, ...) { \
        va_list args;                             \
        va_start(args, format);                   \
        printLog(type, format, args);             \
        va_end(args);                             \
    }

SLOTS_LOGUTIL_LEVEL(error, Log_Type_Error)
SLOTS_LOGUTIL_LEVEL(warn, Log_Type_Warn)
SLOTS_LOGUTIL_LEVEL(info, Log_Type_Info)
SLOTS_LOGUTIL_LEVEL(debug, Log_Type_Debug)
SLOTS_LOGUTIL_LEVEL(verbose, Log_Type_Verbose)

#undef SLOTS_LOGUTIL_LEVEL

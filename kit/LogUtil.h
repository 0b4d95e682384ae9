#pragma once
// The game's logging front: printf-style lines by level, formatted into a bounded buffer and
// handed to the engine's log sink. Builds without logging (release) write nothing.

#include <cstdarg>

enum Log_Type {
    Log_Type_Verbose = 1,
    Log_Type_Debug = 2,
    Log_Type_Info = 4,
    Log_Type_Warn = 8,
    Log_Type_Error = 16,
};

class LogUtil {
public:
    // Longer messages are cut to this many bytes (terminator included).
    static constexpr int kBufferSize = 102400;

    static void error(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void warn(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void info(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void debug(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void verbose(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void printLog(Log_Type type, const char* format, va_list args);
};

#pragma once
// Debug log with levels and a debug assertion. Tests install a sink to capture lines.

#include <cstdarg>
#include <functional>
#include <string>
#include <vector>

namespace e2d {

enum class LogLevel { Debug, Info, Warning, Error };

/// Receives every log line (level, tag, text). The default sink writes to stderr.
using LogSink = std::function<void(LogLevel, const std::string& tag, const std::string& text)>;
void setLogSink(LogSink sink);
/// Lines below this level are dropped (Debug by default, Info in release builds).
void setLogLevel(LogLevel minimum);

void log(LogLevel level, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));
void logv(LogLevel level, const char* tag, const char* format, va_list args);

/// A line held back by captureLog.
struct LogLine {
    LogLevel level;
    std::string tag, text;
};
/// Runs `work` with the lines this thread logs held back and returns them, for work spread over
/// threads that must log as one thread doing it in order would (see replayLog).
std::vector<LogLine> captureLog(const std::function<void()>& work);
/// Sends lines held back by captureLog, as if logged now.
void replayLog(const std::vector<LogLine>& lines);

/// What a failed debug assertion reports: the message, the source it stands in and the function.
struct AssertionFailure {
    std::string message, source, function;
};
/// Called for every failed assertion; the default logs an error and goes on (the game must not stop on
/// a packaging fault). Returns the previous handler.
using AssertHandler = std::function<void(const AssertionFailure&)>;
AssertHandler setAssertHandler(AssertHandler handler);
void assertFailed(const char* message, const char* source, const char* function);

}  // namespace e2d

#define E2D_LOGD(tag, ...) ::e2d::log(::e2d::LogLevel::Debug, tag, __VA_ARGS__)
#define E2D_LOGI(tag, ...) ::e2d::log(::e2d::LogLevel::Info, tag, __VA_ARGS__)
#define E2D_LOGW(tag, ...) ::e2d::log(::e2d::LogLevel::Warning, tag, __VA_ARGS__)
#define E2D_LOGE(tag, ...) ::e2d::log(::e2d::LogLevel::Error, tag, __VA_ARGS__)

/// Debug assertion naming its source (for example "Classes/GAMEAudio") and the current function.
#define E2D_ASSERT(cond, source, message)                                \
    do {                                                                 \
        if (!(cond)) ::e2d::assertFailed((message), (source), __func__); \
    } while (0)

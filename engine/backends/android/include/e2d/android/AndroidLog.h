#pragma once
// The engine's log lines go to the Android log, each under its own tag.

namespace e2d::android {

/// Installs the Android log as the engine's log sink.
void logToAndroid();

}  // namespace e2d::android

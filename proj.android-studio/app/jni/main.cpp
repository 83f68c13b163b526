// The library entry of the Android build: the bridge calls it once, when the activity first
// initialises the native library. The application object registers itself with the engine, which
// keeps it for the life of the process.
#include <android/log.h>

#include "AppDelegate.h"
#include "e2d/android/AppEntry.h"

void e2d::android::applicationMain(JNIEnv* /*env*/) {
    __android_log_print(ANDROID_LOG_DEBUG, "main", "%s", __func__);
    new AppDelegate();
}

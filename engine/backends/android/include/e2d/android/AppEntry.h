#pragma once
// The one function an Android application provides: the library entry. The bridge calls it once per
// process, on the first NativeBridge.init, before anything else of the engine runs; it creates the
// application object (an e2d::Application, which registers itself).

#include <jni.h>

namespace e2d::android {

void applicationMain(JNIEnv* env);

}  // namespace e2d::android

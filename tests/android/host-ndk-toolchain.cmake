# Stands in for the NDK's toolchain file on the build machine: the host compiler with ANDROID set, so
# the project takes its Android branch as the Gradle build does. The NDK's sysroot is replaced by
# Debian's copy of the NDK headers and the JDK's jni.h, and its libandroid and liblog by the bridge
# tests' doubles (ZUV_HOST_NDK_LIBS holds libandroid.so and liblog.so); GLES 2 is the machine's.
set(ANDROID ON)
set(CMAKE_CXX_FLAGS_INIT "-isystem ${ZUV_HOST_JNI}/include -isystem ${ZUV_HOST_JNI}/include/linux -isystem /usr/include/android")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-L${ZUV_HOST_NDK_LIBS}")

#pragma once
// Assets read out of the APK through the asset manager. Files keeps its asset-root rule on top: only
// safe relative names reach this source.

#include <jni.h>

#include "e2d/backend/AssetSource.h"

struct AAssetManager;

namespace e2d::android {

class ApkAssetSource : public AssetSource {
public:
    /// Keeps a global reference to the Java AssetManager, which owns the native one.
    ApkAssetSource(JNIEnv* env, jobject javaAssetManager);
    ~ApkAssetSource() override;
    ApkAssetSource(const ApkAssetSource&) = delete;
    ApkAssetSource& operator=(const ApkAssetSource&) = delete;

    /// False (after one log line) when the Java object gave no asset manager.
    bool isOpen() const { return manager_ != nullptr; }
    bool isFile(const std::string& path) const override;
    bool read(const std::string& path, std::string& out, std::size_t maxBytes) const override;

private:
    jobject javaManager_ = nullptr;
    AAssetManager* manager_ = nullptr;
};

}  // namespace e2d::android

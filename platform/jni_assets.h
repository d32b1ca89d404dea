#pragma once
// GameLibrary.AssetReader, the app's own reader of its package, as the embedding API's asset
// reader: each call goes to the Java object on the calling thread, which the JVM knows (the
// game's thread, or one delivering a host message). An exception is a failed call.
#ifdef BF_HAVE_JNI
#include <jni.h>

#include <memory>

#include "platform/bobbinfair.h"

class JavaAssetReader {
public:
    // Null when the reader's interfaces cannot be found (a shrunk class: one error line).
    static std::unique_ptr<JavaAssetReader> make(JNIEnv* env, jobject reader);
    ~JavaAssetReader();
    JavaAssetReader(const JavaAssetReader&) = delete;
    JavaAssetReader& operator=(const JavaAssetReader&) = delete;

    bobbinfair_asset_reader reader();

private:
    JavaAssetReader() = default;
    JNIEnv* env() const;   // the calling thread's, null when the JVM does not know it
    JavaVM* vm_ = nullptr;
    jobject reader_ = nullptr;   // global references
    jmethodID open_ = nullptr, size_ = nullptr, read_ = nullptr, close_ = nullptr;
};
#endif

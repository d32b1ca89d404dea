/*
 * Presents a Java asset reader as the embedding API's table of C callbacks. `make` looks up the
 * method ids once and pins the Java object; `reader` fills the table with captureless lambdas that
 * find this object again through `user`. An open file crosses the API as a JNI global reference in
 * a `void*`, made by `open`, used by `size` and `read`, and released by `close`. The table does
 * not own this object, which must outlive every use of it.
 */
#include "platform/jni_assets.h"

#ifdef BF_HAVE_JNI
#include <string>

#include "engine/core/log.h"

namespace {

const char* const ReaderClass = "com/larkwoodplay/bobbinfair/GameLibrary$AssetReader";
const char* const FileClass = "com/larkwoodplay/bobbinfair/GameLibrary$AssetFile";
constexpr size_t MostPerRead = size_t(1) << 30;   // what one Java int and one buffer can take

JavaAssetReader& of(void* user) { return *static_cast<JavaAssetReader*>(user); }

// True, clearing it, when the last call threw.
bool threw(JNIEnv* env) {
    // JNI forbids most calls while an exception is pending, so it is cleared before the callbacks
    // go on.
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}  // namespace

std::unique_ptr<JavaAssetReader> JavaAssetReader::make(JNIEnv* env, jobject reader) {
    std::unique_ptr<JavaAssetReader> made(new JavaAssetReader);
    env->GetJavaVM(&made->vm_);
    jclass readerClass = env->FindClass(ReaderClass);
    if (threw(env) || !readerClass) {
        engine::logLine(std::string("GameLibrary.create: the class ") + ReaderClass + " is missing; the game has no assets");
        return nullptr;
    }
    jclass fileClass = env->FindClass(FileClass);
    if (threw(env) || !fileClass) {
        engine::logLine(std::string("GameLibrary.create: the class ") + FileClass + " is missing; the game has no assets");
        env->DeleteLocalRef(readerClass);
        return nullptr;
    }
    made->open_ = env->GetMethodID(readerClass, "open", "(Ljava/lang/String;)Lcom/larkwoodplay/bobbinfair/GameLibrary$AssetFile;");
    made->size_ = env->GetMethodID(fileClass, "size", "()J");
    made->read_ = env->GetMethodID(fileClass, "read", "(Ljava/nio/ByteBuffer;)I");
    made->close_ = env->GetMethodID(fileClass, "close", "()V");
    // Method ids are not references: they stay valid while their classes are loaded, so the local
    // class references can go.
    env->DeleteLocalRef(readerClass);
    env->DeleteLocalRef(fileClass);
    if (threw(env) || !made->open_ || !made->size_ || !made->read_ || !made->close_) {
        engine::logLine("GameLibrary.create: the asset reader's methods are missing; the game has no assets");
        return nullptr;
    }
    // The `reader` argument is a local reference that ends with the native call; the callbacks run
    // later and need a global one.
    made->reader_ = env->NewGlobalRef(reader);
    return made;
}

JavaAssetReader::~JavaAssetReader() {
    if (JNIEnv* e = env()) e->DeleteGlobalRef(reader_);
}

JNIEnv* JavaAssetReader::env() const {
    JNIEnv* env = nullptr;
    return vm_ && vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK ? env : nullptr;
}

bobbinfair_asset_reader JavaAssetReader::reader() {
    bobbinfair_asset_reader r{};
    r.user = this;
    r.open = [](void* user, const char* name) -> void* {
        JavaAssetReader& self = of(user);
        JNIEnv* env = self.env();
        if (!env) return nullptr;
        jstring text = env->NewStringUTF(name);   // pack names are plain ASCII paths
        jobject file = text ? env->CallObjectMethod(self.reader_, self.open_, text) : nullptr;
        // Covers both failures: a string that could not be made and an `open` that threw.
        const bool failed = threw(env);
        if (text) env->DeleteLocalRef(text);
        if (failed || !file) return nullptr;
        // The handle must outlast this call and work on another thread, which a local reference
        // cannot do.
        jobject kept = env->NewGlobalRef(file);
        env->DeleteLocalRef(file);
        return kept;
    };
    r.size = [](void* user, void* file) -> int64_t {
        JavaAssetReader& self = of(user);
        JNIEnv* env = self.env();
        if (!env) return -1;
        const jlong size = env->CallLongMethod(static_cast<jobject>(file), self.size_);
        return threw(env) ? -1 : int64_t(size);
    };
    r.read = [](void* user, void* file, void* out, size_t count) -> int64_t {
        JavaAssetReader& self = of(user);
        JNIEnv* env = self.env();
        if (!env) return -1;
        // Wraps `out` without copying, so Java writes straight into the caller's memory and must
        // not keep the buffer. A request for 3 GiB is offered as 1 GiB: the result can be shorter
        // than `count`.
        jobject buffer = env->NewDirectByteBuffer(out, jlong(count < MostPerRead ? count : MostPerRead));
        if (!buffer) {
            threw(env);
            return -1;
        }
        const jint got = env->CallIntMethod(static_cast<jobject>(file), self.read_, buffer);
        const bool failed = threw(env);
        env->DeleteLocalRef(buffer);
        if (failed) return -1;
        // The end of the file becomes 0 because -1 already means a failed read here.
        return got < 0 ? 0 : int64_t(got);   // -1 is Java's end of the file
    };
    r.close = [](void* user, void* file) {
        JavaAssetReader& self = of(user);
        JNIEnv* env = self.env();
        if (!env) return;
        env->CallVoidMethod(static_cast<jobject>(file), self.close_);
        // An exception from Java's `close` is dropped, and the reference is released either way;
        // the handle is dead afterwards.
        threw(env);
        env->DeleteGlobalRef(static_cast<jobject>(file));
    };
    return r;
}
#endif

// The library as a JVM loads it: the host layer's message class and GameLibrary get their natives
// from JNI_OnLoad (RegisterNatives, so no native is found by a name a shrinker could break), and
// the static methods the library calls on them are looked up once there too. What cannot be found
// is one error line at load, not a silent drop later.
//
// Loading does nothing that can fail hard: it keeps the JVM and looks the two host classes up (on
// the loading thread, the only one with the app's class loader). The folders and the surface come
// with the create call.
#ifdef BF_HAVE_JNI
#include <jni.h>

#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/host/jni_backend.h"
#include "platform/embedding.h"
#include "platform/host_names.h"
#include "platform/jni_assets.h"

namespace {

// Made at load time and kept for the life of the process (the library is never unloaded).
engine::JniBackend* messageHost = nullptr;
// A global because openUrl is a plain function and has no captured state to find it through.
engine::JniBackend* libraryHost = nullptr;

// Java holds the game's address as a long, and 0 becomes null. Destroy accepts null, but most
// calls follow the pointer, so Java must not use them after a create that returned 0.
bobbinfair_game* gameOf(jlong handle) { return reinterpret_cast<bobbinfair_game*>(handle); }

void openUrl(void*, const char* url) {
    if (libraryHost && !libraryHost->callStatic(host::LibraryClass, host::OpenUrlMethod, engine::OneStringSignature, url) &&
        engine::hasContext())
        engine::get().trace.error(engine::thrownLine(host::OpenUrlMethod));
}

// The pixels of a direct buffer, or null (with one error line) when it cannot hold the surface.
void* pixelsOf(JNIEnv* env, bobbinfair_game* game, jobject buffer, jint stride) {
    if (!buffer) return nullptr;
    engine::Runtime* runtime = liveRuntime("GameLibrary", game);
    if (!runtime) return nullptr;
    void* pixels = env->GetDirectBufferAddress(buffer);
    const jlong capacity = env->GetDirectBufferCapacity(buffer);
    const engine::Extent surface = runtime->context().view.windowPixels();
    const jlong needed = jlong(stride) * jlong(surface.height);
    if (!pixels || stride < 4 * jlong(surface.width) || capacity < needed) {
        runtime->context().trace.error("GameLibrary: the pixel buffer is not a direct buffer of " +
                                       std::to_string(needed) + " bytes with rows of at least " +
                                       std::to_string(4 * int(surface.width)) + "; nothing drawn");
        return nullptr;
    }
    return pixels;
}

void deliver(JNIEnv* env, jclass, jstring json) {
    bobbinfair_deliver(runningGame(), engine::JniBackend::utf8(env, json).c_str());
}

// The app's asset reader of each game made with one, kept until the game is destroyed.
std::mutex readersLock;
std::map<jlong, std::unique_ptr<JavaAssetReader>> readers;

jlong create(JNIEnv* env, jclass, jstring writableDir, jobjectArray assetDirs, jobject assetReader, jint width,
             jint height) {
    const std::string writable = engine::JniBackend::utf8(env, writableDir);
    std::vector<std::string> roots;
    const jsize count = assetDirs ? env->GetArrayLength(assetDirs) : 0;
    for (jsize i = 0; i < count; ++i) {
        auto dir = static_cast<jstring>(env->GetObjectArrayElement(assetDirs, i));
        roots.push_back(engine::JniBackend::utf8(env, dir));
        if (dir) env->DeleteLocalRef(dir);
    }
    std::vector<const char*> rootTexts;
    for (const std::string& root : roots) rootTexts.push_back(root.c_str());

    bobbinfair_settings settings{};
    settings.struct_size = sizeof settings;
    settings.writable_dir = writableDir ? writable.c_str() : nullptr;
    settings.asset_dirs = rootTexts.data();
    settings.asset_dir_count = static_cast<int>(rootTexts.size());
    settings.width = width;
    settings.height = height;
    settings.host.open_url = openUrl;
    std::unique_ptr<JavaAssetReader> assets = assetReader ? JavaAssetReader::make(env, assetReader) : nullptr;
    if (assets) settings.asset_reader = assets->reader();
    bobbinfair_game* game = bobbinfair_create(&settings);
    if (game && assets) {
        std::lock_guard<std::mutex> hold(readersLock);
        readers[reinterpret_cast<jlong>(game)] = std::move(assets);
    }
    if (engine::Runtime* runtime = game && messageHost ? liveRuntime("GameLibrary.create", game) : nullptr)
        runtime->context().host.setBackend(
            std::shared_ptr<engine::HostBackend>(messageHost, [](engine::HostBackend*) {}));
    return reinterpret_cast<jlong>(game);
}

void start(JNIEnv*, jclass, jlong game) { bobbinfair_start(gameOf(game)); }

void surfaceChanged(JNIEnv*, jclass, jlong game, jint width, jint height) {
    bobbinfair_surface_changed(gameOf(game), width, height);
}

jint frame(JNIEnv* env, jclass, jlong game, jlong frameTimeNanos, jobject pixels, jint stride) {
    void* target = pixelsOf(env, gameOf(game), pixels, stride);
    return bobbinfair_frame(gameOf(game), frameTimeNanos, target, target ? static_cast<size_t>(stride) : 0);
}

void draw(JNIEnv* env, jclass, jlong game, jobject pixels, jint stride) {
    if (void* target = pixelsOf(env, gameOf(game), pixels, stride))
        bobbinfair_draw(gameOf(game), target, static_cast<size_t>(stride));
}

void touch(JNIEnv*, jclass, jlong game, jint phase, jint id, jfloat x, jfloat y) {
    bobbinfair_touch(gameOf(game), static_cast<bobbinfair_touch_phase>(phase), id, x, y);
}

void key(JNIEnv*, jclass, jlong game, jint code) {
    bobbinfair_key(gameOf(game), static_cast<bobbinfair_key_code>(code));
}

void pause(JNIEnv*, jclass, jlong game) { bobbinfair_pause(gameOf(game)); }
void resume(JNIEnv*, jclass, jlong game) { bobbinfair_resume(gameOf(game)); }

jboolean flush(JNIEnv*, jclass, jlong game, jint timeoutMs) {
    return bobbinfair_flush(gameOf(game), timeoutMs) ? JNI_TRUE : JNI_FALSE;
}

void trimMemory(JNIEnv*, jclass, jlong game, jint level) { bobbinfair_trim_memory(gameOf(game), level); }

void safeArea(JNIEnv*, jclass, jlong game, jint fit, jint left, jint top, jint right, jint bottom) {
    bobbinfair_safe_area(gameOf(game), fit, left, top, right, bottom);
}

// On the host's audio thread: the array is pinned, not copied, and nothing is allocated or logged
// (GameLibrary checks the sizes before the call).
jint audio(JNIEnv* env, jclass, jlong game, jfloatArray samples, jint frames) {
    if (!samples || frames <= 0) return 0;
    void* pinned = env->GetPrimitiveArrayCritical(samples, nullptr);
    if (!pinned) return 0;
    const int made = bobbinfair_audio(gameOf(game), pinned, frames);
    env->ReleasePrimitiveArrayCritical(samples, pinned, 0);
    return made;
}

jint audioBuffer(JNIEnv* env, jclass, jlong game, jobject samples, jint frames) {
    void* memory = samples ? env->GetDirectBufferAddress(samples) : nullptr;
    return memory ? bobbinfair_audio(gameOf(game), memory, frames) : 0;
}

jstring screen(JNIEnv* env, jclass, jlong game) {
    return env->NewStringUTF(bobbinfair_screen(gameOf(game)));   // class names are plain ASCII
}

jint exitStatus(JNIEnv*, jclass, jlong game) { return bobbinfair_exit_status(gameOf(game)); }
void destroy(JNIEnv*, jclass, jlong game) {
    bobbinfair_destroy(gameOf(game));
    std::lock_guard<std::mutex> hold(readersLock);
    readers.erase(game);
}

// JNINativeMethod's members are plain char* in older headers.
JNINativeMethod native(const char* name, const char* signature, void* function) {
    return JNINativeMethod{const_cast<char*>(name), const_cast<char*>(signature), function};
}

const JNINativeMethod MessageNatives[] = {
    native("CPPNativeCallHandler", "(Ljava/lang/String;)V", reinterpret_cast<void*>(deliver)),
};

const JNINativeMethod LibraryNatives[] = {
    native("nativeCreate", "(Ljava/lang/String;[Ljava/lang/String;Lcom/larkwoodplay/bobbinfair/GameLibrary$AssetReader;II)J",
           reinterpret_cast<void*>(create)),
    native("nativeStart", "(J)V", reinterpret_cast<void*>(start)),
    native("nativeSurfaceChanged", "(JII)V", reinterpret_cast<void*>(surfaceChanged)),
    native("nativeFrame", "(JJLjava/nio/ByteBuffer;I)I", reinterpret_cast<void*>(frame)),
    native("nativeDraw", "(JLjava/nio/ByteBuffer;I)V", reinterpret_cast<void*>(draw)),
    native("nativeTouch", "(JIIFF)V", reinterpret_cast<void*>(touch)),
    native("nativeKey", "(JI)V", reinterpret_cast<void*>(key)),
    native("nativePause", "(J)V", reinterpret_cast<void*>(pause)),
    native("nativeResume", "(J)V", reinterpret_cast<void*>(resume)),
    native("nativeFlush", "(JI)Z", reinterpret_cast<void*>(flush)),
    native("nativeTrimMemory", "(JI)V", reinterpret_cast<void*>(trimMemory)),
    native("nativeSafeArea", "(JIIIII)V", reinterpret_cast<void*>(safeArea)),
    native("nativeAudio", "(J[FI)I", reinterpret_cast<void*>(audio)),
    native("nativeAudioBuffer", "(JLjava/nio/ByteBuffer;I)I", reinterpret_cast<void*>(audioBuffer)),
    native("nativeScreen", "(J)Ljava/lang/String;", reinterpret_cast<void*>(screen)),
    native("nativeExitStatus", "(J)I", reinterpret_cast<void*>(exitStatus)),
    native("nativeDestroy", "(J)V", reinterpret_cast<void*>(destroy)),
};

// Registers each native on its own, so one the class lacks (renamed, shrunk away) is named in
// its own line and the others still work. Returns false when the class is missing.
bool registerNatives(JNIEnv* env, const char* classPath, const JNINativeMethod* methods, size_t count) {
    jclass cls = env->FindClass(classPath);
    if (!cls) {
        env->ExceptionClear();
        engine::logLine(std::string("library: the class ") + classPath +
                        " is missing (kept by android/proguard-rules.pro?); its natives are not registered");
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        if (env->RegisterNatives(cls, &methods[i], 1) != JNI_OK) {
            env->ExceptionClear();
            engine::logLine(std::string("library: ") + classPath + " has no native " + methods[i].name +
                            methods[i].signature + "; that call will fail in Java");
        }
    }
    env->DeleteLocalRef(cls);
    return true;
}

// The static methods the library calls; one missing is named once, here.
void checkUpcall(JNIEnv* env, const char* classPath, const char* method) {
    jclass cls = env->FindClass(classPath);
    if (!cls) {
        env->ExceptionClear();
        return;   // already named by registerNatives
    }
    if (!env->GetStaticMethodID(cls, method, engine::OneStringSignature)) {
        env->ExceptionClear();
        engine::logLine(std::string("library: ") + classPath + " has no static void " + method +
                        "(String) (kept by android/proguard-rules.pro?); what the library sends there is dropped");
    }
    env->DeleteLocalRef(cls);
}

}  // namespace

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    try {
        if (registerNatives(env, host::MessageClass, MessageNatives, std::size(MessageNatives)))
            checkUpcall(env, host::MessageClass, host::MessageMethod);
        if (registerNatives(env, host::LibraryClass, LibraryNatives, std::size(LibraryNatives)))
            checkUpcall(env, host::LibraryClass, host::OpenUrlMethod);
        if (!messageHost) messageHost = new engine::JniBackend(vm, env, host::MessageClass);
        if (!libraryHost) libraryHost = new engine::JniBackend(vm, env, host::LibraryClass);
    } catch (...) {
        engine::logLine("library: loading failed");
        return JNI_ERR;
    }
    return JNI_VERSION_1_6;
}
#endif

// The library as a JVM loads it: the host layer's message class finds the bridge's native entry by
// its name, and GameLibrary's natives are the embedding API for Java.
//
// Loading does nothing that can fail hard: it keeps the JVM and looks the two host classes up
// (on the loading thread, the only one with the app's class loader). The folders and the surface
// come with the create call.
#ifdef BF_HAVE_JNI
#include <jni.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/host/jni_backend.h"
#include "platform/embedding.h"
#include "platform/host_names.h"

namespace {

// Made at load time and kept for the life of the process (the library is never unloaded).
engine::JniBackend* messageHost = nullptr;
engine::JniBackend* libraryHost = nullptr;

bobbinfair_game* gameOf(jlong handle) { return reinterpret_cast<bobbinfair_game*>(handle); }

void openUrl(void*, const char* url) {
    if (libraryHost && !libraryHost->callStatic(host::LibraryClass, host::OpenUrlMethod, engine::OneStringSignature, url) &&
        engine::hasContext())
        engine::get().trace.error(engine::thrownLine(host::OpenUrlMethod));
}

// The pixels of a direct buffer, or null (with one error line) when it cannot hold the surface.
void* pixelsOf(JNIEnv* env, bobbinfair_game* game, jobject buffer, jint stride) {
    if (!buffer) return nullptr;
    void* pixels = env->GetDirectBufferAddress(buffer);
    const jlong capacity = env->GetDirectBufferCapacity(buffer);
    const engine::Extent surface = runtimeOf(game).context().view.windowPixels();
    const jlong needed = jlong(stride) * jlong(surface.height);
    if (!pixels || stride < 4 * jlong(surface.width) || capacity < needed) {
        runtimeOf(game).context().trace.error(
            "GameLibrary: the pixel buffer is not a direct buffer of " + std::to_string(needed) +
            " bytes with rows of at least " + std::to_string(4 * int(surface.width)) + "; nothing drawn");
        return nullptr;
    }
    return pixels;
}

}  // namespace

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    if (!messageHost) messageHost = new engine::JniBackend(vm, env, host::MessageClass);
    if (!libraryHost) libraryHost = new engine::JniBackend(vm, env, host::LibraryClass);
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_com_larkwoodplay_bobbinfair_AndroidNDKHelper_CPPNativeCallHandler(JNIEnv* env, jclass,
                                                                                              jstring json) {
    bobbinfair_deliver(runningGame(), engine::JniBackend::utf8(env, json).c_str());
}

JNIEXPORT jlong JNICALL Java_com_larkwoodplay_bobbinfair_GameLibrary_nativeCreate(JNIEnv* env, jclass,
                                                                                jstring writableDir,
                                                                                jobjectArray assetDirs, jint width,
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
    settings.writable_dir = writable.c_str();
    settings.asset_dirs = rootTexts.data();
    settings.asset_dir_count = static_cast<int>(rootTexts.size());
    settings.width = width;
    settings.height = height;
    settings.host.open_url = openUrl;
    bobbinfair_game* game = bobbinfair_create(&settings);
    if (game && messageHost)
        runtimeOf(game).context().host.setBackend(
            std::shared_ptr<engine::HostBackend>(messageHost, [](engine::HostBackend*) {}));
    return reinterpret_cast<jlong>(game);
}

JNIEXPORT void JNICALL Java_com_larkwoodplay_bobbinfair_GameLibrary_nativeStart(JNIEnv*, jclass, jlong game) {
    bobbinfair_start(gameOf(game));
}

JNIEXPORT void JNICALL Java_com_larkwoodplay_bobbinfair_GameLibrary_nativeSurfaceChanged(JNIEnv*, jclass, jlong game,
                                                                                       jint width, jint height) {
    bobbinfair_surface_changed(gameOf(game), width, height);
}

JNIEXPORT jboolean JNICALL Java_com_larkwoodplay_bobbinfair_GameLibrary_nativeFrame(JNIEnv* env, jclass, jlong game,
                                                                                  jobject pixels, jint stride) {
    void* target = pixelsOf(env, gameOf(game), pixels, stride);
    return bobbinfair_frame(gameOf(game), target, static_cast<size_t>(stride)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_larkwoodplay_bobbinfair_GameLibrary_nativeDraw(JNIEnv* env, jclass, jlong game,
                                                                             jobject pixels, jint stride) {
    if (void* target = pixelsOf(env, gameOf(game), pixels, stride))
        bobbinfair_draw(gameOf(game), target, static_cast<size_t>(stride));
}

JNIEXPORT void JNICALL Java_com_larkwoodplay_bobbinfair_GameLibrary_nativeTouch(JNIEnv*, jclass, jlong game,
                                                                              jint phase, jint id, jfloat x,
                                                                              jfloat y) {
    bobbinfair_touch(gameOf(game), static_cast<bobbinfair_touch_phase>(phase), id, x, y);
}

JNIEXPORT void JNICALL Java_com_larkwoodplay_bobbinfair_GameLibrary_nativeKey(JNIEnv*, jclass, jlong game, jint key) {
    bobbinfair_key(gameOf(game), static_cast<bobbinfair_key_code>(key));
}

JNIEXPORT void JNICALL Java_com_larkwoodplay_bobbinfair_GameLibrary_nativePause(JNIEnv*, jclass, jlong game) {
    bobbinfair_pause(gameOf(game));
}

JNIEXPORT void JNICALL Java_com_larkwoodplay_bobbinfair_GameLibrary_nativeResume(JNIEnv*, jclass, jlong game) {
    bobbinfair_resume(gameOf(game));
}

JNIEXPORT jstring JNICALL Java_com_larkwoodplay_bobbinfair_GameLibrary_nativeScreen(JNIEnv* env, jclass, jlong game) {
    return env->NewStringUTF(bobbinfair_screen(gameOf(game)));   // class names are plain ASCII
}

JNIEXPORT jint JNICALL Java_com_larkwoodplay_bobbinfair_GameLibrary_nativeExitStatus(JNIEnv*, jclass, jlong game) {
    return bobbinfair_exit_status(gameOf(game));
}

JNIEXPORT void JNICALL Java_com_larkwoodplay_bobbinfair_GameLibrary_nativeDestroy(JNIEnv*, jclass, jlong game) {
    bobbinfair_destroy(gameOf(game));
}

}  // extern "C"
#endif

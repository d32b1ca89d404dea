// The library as a JVM loads it: the host layer's class finds the native entry by its name.
#ifdef BF_HAVE_JNI
#include <jni.h>

#include <cstdlib>
#include <memory>

#include "engine/engine.h"
#include "engine/host/jni_backend.h"
#include "platform/ndk_helper.h"

namespace {

const char* const HostClass = "com/larkwoodplay/bobbinfair/AndroidNDKHelper";

// Where a context made at load time keeps its store: the system property, then the environment
// variable, else a fresh temporary folder.
std::string writableDirFor(JNIEnv* env) {
    std::string dir = engine::JniBackend::systemProperty(env, "bobbinfair.writableDir");
    if (dir.empty())
        if (const char* fromEnv = std::getenv("BOBBINFAIR_WRITABLE_DIR")) dir = fromEnv;
    return dir;
}

}  // namespace

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    // A host that loads the library before any engine glue ran still needs a context to answer
    // messages with; it lives as long as the process.
    if (!engine::hasContext()) {
        engine::Options options;
        options.writableDir = writableDirFor(env);
        new engine::Context(options);
    }
    engine::get().host.setBackend(std::make_shared<engine::JniBackend>(vm, env, HostClass));
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT void JNICALL Java_com_larkwoodplay_bobbinfair_AndroidNDKHelper_CPPNativeCallHandler(
    JNIEnv* env, jclass, jstring json) {
    deliverHostMessage(engine::JniBackend::utf8(env, json));
}
#endif

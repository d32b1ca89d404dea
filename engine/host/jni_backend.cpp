/*
 * Calls static host methods through JNI from whichever thread asks. findStatic and callStatic take
 * the same path: env gives the calling thread's JNIEnv, classFor picks the held class or looks one
 * up, and cleared removes a pending exception before the next step. callStatic returns false only
 * when the host's method itself threw; a missing class or method gives true.
 */
#ifdef BF_HAVE_JNI
#include "engine/host/jni_backend.h"

#include "engine/host/utf16.h"

namespace engine {

namespace {

// Detaches, at thread exit, a thread this backend attached.
struct Attachment {
    // Stays null on a thread the JVM already knew, so that one is not detached here.
    JavaVM* vm = nullptr;
    ~Attachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local Attachment attachment;

// True when no exception was pending. Most JNI functions must not be called while one is.
bool cleared(JNIEnv* env) {
    if (!env->ExceptionCheck()) return true;
    env->ExceptionClear();
    return false;
}

}  // namespace

JniBackend::JniBackend(JavaVM* vm, JNIEnv* env, const std::string& hostClass) : vm_(vm), classPath_(hostClass) {
    if (jclass found = env->FindClass(hostClass.c_str())) {
        // A local reference is bound to this thread and ends with the native call; the global one
        // serves other threads later.
        class_ = static_cast<jclass>(env->NewGlobalRef(found));
        env->DeleteLocalRef(found);
    }
    cleared(env);
}

JniBackend::~JniBackend() {
    if (class_)
        if (JNIEnv* e = env()) e->DeleteGlobalRef(class_);
}

JNIEnv* JniBackend::env() {
    JNIEnv* e = nullptr;
    const jint state = vm_->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6);
    if (state == JNI_OK) return e;
    if (state != JNI_EDETACHED) return nullptr;
    if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&e), nullptr) != JNI_OK) return nullptr;
    attachment.vm = vm_;
    return e;
}

jclass JniBackend::classFor(JNIEnv* e, const std::string& classPath, bool* local) {
    *local = false;
    // The held reference goes out with `local` false and must not be deleted by the caller. One
    // found below is the caller's to delete, since a thread attached from native code has no
    // return to Java that would free it.
    if (classPath == classPath_ && class_) return class_;
    jclass found = e->FindClass(classPath.c_str());
    if (!cleared(e) || !found) return nullptr;
    *local = true;
    return found;
}

bool JniBackend::findStatic(const std::string& classPath, const std::string& method, const std::string& signature) {
    JNIEnv* e = env();
    if (!e) return false;
    bool local = false;
    jclass cls = classFor(e, classPath, &local);
    if (!cls) return false;
    const jmethodID id = e->GetStaticMethodID(cls, method.c_str(), signature.c_str());
    // cleared runs first, so the exception of a failed look-up is gone even though id is null.
    const bool found = cleared(e) && id;
    if (local) e->DeleteLocalRef(cls);
    return found;
}

bool JniBackend::callStatic(const std::string& classPath, const std::string& method, const std::string& signature,
                            const std::string& argument) {
    JNIEnv* e = env();
    if (!e) return true;
    bool local = false;
    jclass cls = classFor(e, classPath, &local);
    if (!cls) return true;
    bool delivered = true;
    const jmethodID id = e->GetStaticMethodID(cls, method.c_str(), signature.c_str());
    if (cleared(e) && id) {
        const std::u16string units = utf16FromUtf8(argument);
        // The length is given in UTF-16 units, so a zero character inside the text does not end
        // it.
        jstring text = e->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
        if (text) {
            e->CallStaticVoidMethod(cls, id, text);
            // An exception in the host's handler must not unwind into the engine.
            delivered = cleared(e);
            e->DeleteLocalRef(text);
        }
        // When NewString fails it leaves an exception pending, which is taken away here.
        cleared(e);
    }
    if (local) e->DeleteLocalRef(cls);
    return delivered;
}

std::string JniBackend::utf8(JNIEnv* env, jstring text) {
    if (!text) return "";
    const jsize length = env->GetStringLength(text);
    const jchar* units = env->GetStringChars(text, nullptr);
    if (!units) return "";
    std::string out = utf8FromUtf16(reinterpret_cast<const char16_t*>(units), static_cast<size_t>(length));
    // The units may be a copy or the string's own pinned storage, so they are given back once
    // converted.
    env->ReleaseStringChars(text, units);
    return out;
}

}  // namespace engine
#endif

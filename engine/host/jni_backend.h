#pragma once
// The JNI host: a JVM loaded the library. The host class is found once, when the library is
// loaded, and held as a global reference: a thread the engine started has no application class
// loader, so looking the class up by name there would fail on a device. Threads that the JVM does
// not know yet are attached on first use and detached when they end.
#ifdef BF_HAVE_JNI
#include <jni.h>

#include <string>

#include "engine/host/host_calls.h"

namespace engine {

class JniBackend : public HostBackend {
public:
    // `env` is the loading thread's; `hostClass` is found now ("com/example/Host").
    JniBackend(JavaVM* vm, JNIEnv* env, const std::string& hostClass);
    ~JniBackend() override;

    bool findStatic(const std::string& classPath, const std::string& method,
                    const std::string& signature) override;
    bool callStatic(const std::string& classPath, const std::string& method,
                    const std::string& signature, const std::string& argument) override;

    // A host string as standard UTF-8 ("" for null).
    static std::string utf8(JNIEnv* env, jstring text);

private:
    JNIEnv* env();                  // this thread's, attaching it when needed
    jclass classFor(JNIEnv* env, const std::string& classPath, bool* local);
    JavaVM* vm_;
    std::string classPath_;
    jclass class_ = nullptr;        // global reference
};

}  // namespace engine
#endif

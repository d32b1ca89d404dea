/*
 * Forwards a one-string call to the current back-end, looking the method up first on every call
 * and caching nothing.
 */
#include "engine/host/host_calls.h"

namespace engine {

bool HostCalls::callStaticString(const std::string& classPath, const std::string& method,
                                 const std::string& argument) {
    if (!backend_ || !backend_->findStatic(classPath, method, OneStringSignature)) return false;
    backend_->callStatic(classPath, method, OneStringSignature, argument);
    return true;
}

}  // namespace engine

/*
 * Passes host calls to a plain receiver function, whatever the class path; without a receiver,
 * findStatic finds nothing and callStatic still returns true.
 */
#include "engine/host/desktop_backend.h"

namespace engine {

bool DesktopBackend::findStatic(const std::string&, const std::string&, const std::string& signature) {
    return receiver_ && signature == OneStringSignature;
}

bool DesktopBackend::callStatic(const std::string&, const std::string& method, const std::string&,
                                const std::string& argument) {
    if (receiver_) receiver_(method, argument);
    return true;
}

}  // namespace engine

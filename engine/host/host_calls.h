#pragma once
// The native-to-host call service: find a static method of a host class by class path, name and
// signature, call it with one string. Back-ends: JNI (a JVM loaded the library) and the desktop
// runner's simulated host.
#include <memory>
#include <string>

namespace engine {

// The signature of a static method that takes one string and returns nothing.
inline constexpr const char* OneStringSignature = "(Ljava/lang/String;)V";

class HostBackend {
public:
    virtual ~HostBackend() = default;
    // True when the class has a static method of that name and signature.
    virtual bool findStatic(const std::string& classPath, const std::string& method,
                            const std::string& signature) = 0;
    // False when the host's method threw: the message is lost, and the caller, who knows which
    // game sent it, reports `thrownLine(method)`.
    virtual bool callStatic(const std::string& classPath, const std::string& method,
                            const std::string& signature, const std::string& argument) = 0;
};

inline std::string thrownLine(const std::string& method) {
    return "host: " + method + " threw an exception; the message is lost";
}

class HostCalls {
public:
    void setBackend(std::shared_ptr<HostBackend> backend) { backend_ = std::move(backend); }
    HostBackend* backend() const { return backend_.get(); }

private:
    std::shared_ptr<HostBackend> backend_;
};

}  // namespace engine

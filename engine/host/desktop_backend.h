#pragma once
// The desktop host: stands in for the app's host layer when no JVM loaded the library. Every static
// one-string call reaches the receiver as (method, text), on the thread that made the call.
#include <functional>
#include <string>

#include "engine/host/host_calls.h"

namespace engine {

class DesktopBackend : public HostBackend {
public:
    using Receiver = std::function<void(const std::string& method, const std::string& text)>;
    explicit DesktopBackend(Receiver receiver) : receiver_(std::move(receiver)) {}

    bool findStatic(const std::string& classPath, const std::string& method,
                    const std::string& signature) override;
    bool callStatic(const std::string& classPath, const std::string& method,
                    const std::string& signature, const std::string& argument) override;

private:
    Receiver receiver_;
};

}  // namespace engine

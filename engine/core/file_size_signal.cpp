/*
 * Sets SIGXFSZ to ignored for the whole process.
 */
#include "engine/core/file_size_signal.h"

#include <signal.h>

namespace engine {

void ignoreFileSizeSignal() { ::signal(SIGXFSZ, SIG_IGN); }

void ignoreFileSizeSignalWhereDefault() {
    struct sigaction now {};
    if (::sigaction(SIGXFSZ, nullptr, &now) != 0) return;
    // With SA_SIGINFO the handler sits in sa_sigaction, so sa_handler is not looked at.
    if (!(now.sa_flags & SA_SIGINFO) && now.sa_handler == SIG_DFL) ignoreFileSizeSignal();
}

}  // namespace engine

// Waiting for something outside the process: short sleeps up to a deadline,
// never one long blind sleep.
#pragma once

#include <chrono>
#include <thread>

namespace e2e {

using Millis = std::chrono::milliseconds;

/* Calls ready() until it gives true or the timeout has passed; the last answer. */
template <class Ready>
bool PollUntil(Ready ready, Millis timeout, Millis interval = Millis(20)) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (ready()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return ready();
        std::this_thread::sleep_for(interval);
    }
}

inline void Pause(Millis span) { std::this_thread::sleep_for(span); }

}  // namespace e2e

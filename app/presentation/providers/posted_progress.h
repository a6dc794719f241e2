#pragma once

#include <chrono>
#include <functional>

#include "domain/entities/removal_progress.h"
#include "presentation/providers/background_job.h"

namespace kelvane {

// The progress sink of a removal that runs in a BackgroundJob: `show` hears
// the latest figures on the UI thread a few times a second, and the last
// ones always, rather than once per file.
inline std::function<void(const RemovalProgress&)> postedProgress(const BackgroundJob::Post& post,
                                                                  std::function<void(const RemovalProgress&)> show) {
    return [post, show = std::move(show),
            last = std::chrono::steady_clock::time_point{}](const RemovalProgress& p) mutable {
        const auto now = std::chrono::steady_clock::now();
        if (p.done != p.total && now - last < std::chrono::milliseconds(100)) return;
        last = now;
        post([show, p] { show(p); });
    };
}

}  // namespace kelvane

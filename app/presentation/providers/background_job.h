#pragma once

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <stop_token>
#include <thread>
#include <utility>

namespace kelvane {

// Runs file-system work off the UI thread so the window never waits on a
// disk. The work hands results to `post`, which runs them on the owner's
// thread in the order posted; state holders change state and notify only
// there. A job is a member of its owner, so the owner's destructor stops and
// joins it before the owner's QObject part goes away, and Qt drops any
// results still queued for a destroyed owner.
class BackgroundJob {
public:
    using Post = std::function<void(std::function<void()>)>;
    using Work = std::function<void(std::stop_token, const Post&)>;

    explicit BackgroundJob(QObject* owner) : _owner(owner) {}
    ~BackgroundJob() { stop(); }
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    // Stops any earlier work first: one job runs one piece of work at a time.
    void start(Work work) {
        stop();
        QObject* owner = _owner;
        _thread = std::jthread([owner, work = std::move(work)](std::stop_token stop) {
            const Post post = [owner](std::function<void()> step) {
                QMetaObject::invokeMethod(owner, std::move(step), Qt::QueuedConnection);
            };
            work(stop, post);
        });
    }

    // Asks the work to end without waiting for it (a cancel button).
    void requestStop() { _thread.request_stop(); }

    // Asks the work to end and waits until it has.
    void stop() {
        if (_thread.joinable()) {
            _thread.request_stop();
            _thread.join();
        }
    }

private:
    QObject* _owner;
    std::jthread _thread;
};

}  // namespace kelvane

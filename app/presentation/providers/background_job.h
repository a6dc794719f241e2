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
        _thread = std::jthread([post = _post(), work = std::move(work)](std::stop_token stop) { work(stop, post); });
    }

    // Like start, but the window does not wait for earlier work: that is
    // asked to stop, and the new thread waits for it to end before `work`
    // begins (a stopped search still finishes its block and saves what it
    // learnt). So the earlier work never overlaps the new.
    void restart(Work work) {
        _thread.request_stop();
        _thread = std::jthread(
            [post = _post(), earlier = std::move(_thread), work = std::move(work)](std::stop_token stop) mutable {
                if (earlier.joinable()) earlier.join();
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
    Post _post() const {
        return [owner = _owner](std::function<void()> step) {
            QMetaObject::invokeMethod(owner, std::move(step), Qt::QueuedConnection);
        };
    }

    QObject* _owner;
    std::jthread _thread;
};

}  // namespace kelvane

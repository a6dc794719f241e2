#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace kelvane {

// Gathers results that arrive one by one on the UI thread and hands them on
// at most once per frame, so a search that finds tens of thousands of things
// does not rebuild the page for each. Lives inside its owner.
template <typename T>
class FrameBatch {
public:
    using Deliver = std::function<void(std::vector<T>&&)>;
    static constexpr int kFrameMs = 16;

    FrameBatch(QObject* owner, Deliver deliver) : _owner(owner), _deliver(std::move(deliver)) {}

    void add(T value)
    {
        if (_pending.empty()) QTimer::singleShot(kFrameMs, _owner, [this] { flush(); });
        _pending.push_back(std::move(value));
    }

    // Hands on what is waiting now (at the end of a search, before a status change).
    void flush()
    {
        if (_pending.empty()) return;
        std::vector<T> batch = std::exchange(_pending, {});
        _deliver(std::move(batch));
    }

    void clear() { _pending.clear(); }

private:
    QObject* _owner;
    Deliver _deliver;
    std::vector<T> _pending;
};

// Hands results from a worker to the UI thread with at most one event in
// flight: thousands of results found faster than the UI thread takes them
// would otherwise queue thousands of events, which Qt delivers in one go
// while the window waits.
template <typename T>
class ArrivalQueue {
public:
    // Worker side. True when the queue was empty: the caller then posts one
    // event that takes everything gathered until it runs.
    bool push(T value)
    {
        std::lock_guard lock(_mutex);
        _values.push_back(std::move(value));
        return _values.size() == 1;
    }

    std::vector<T> take()
    {
        std::lock_guard lock(_mutex);
        return std::exchange(_values, {});
    }

private:
    std::mutex _mutex;
    std::vector<T> _values;
};

}  // namespace kelvane

#pragma once

#include <QObject>
#include <QTimer>
#include <algorithm>
#include <cstddef>
#include <deque>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace kelvane {

// Gathers results that arrive one by one on the UI thread and hands them on
// at most once per frame, and at most kMaxPerFrame of them, so a search that
// finds tens of thousands of things neither rebuilds the page for each nor
// holds the window for a whole burst. Lives inside its owner.
template <typename T>
class FrameBatch {
public:
    using Deliver = std::function<void(std::vector<T>&&)>;
    static constexpr int kFrameMs = 16;
    static constexpr std::size_t kMaxPerFrame = 5000;

    FrameBatch(QObject* owner, Deliver deliver) : _owner(owner), _deliver(std::move(deliver)) {}

    void add(T value) {
        _arm();
        if (_chunks.empty()) _chunks.emplace_back();
        _chunks.back().push_back(std::move(value));
    }

    // A worker's whole take is kept as it is, so tens of thousands of results
    // are not moved one by one while they wait.
    void add(std::vector<T>&& values) {
        if (values.empty()) return;
        _arm();
        _chunks.push_back(std::move(values));
    }

    // Runs `then` once everything added so far has been handed on, frame by
    // frame (the end of a search: its status changes after the last result).
    void whenDelivered(std::function<void()> then) {
        if (_chunks.empty()) {
            then();
            return;
        }
        _then = std::move(then);
    }

    // Hands on everything waiting now, in one go (a cancel settles at once);
    // a `then` still waiting is dropped, as the caller settles the state itself.
    void flush() {
        _then = nullptr;
        _deliverUpTo(std::numeric_limits<std::size_t>::max());
    }

    void clear() {
        _chunks.clear();
        _sent = 0;
        _then = nullptr;
    }

private:
    void _arm() {
        if (_armed) return;
        _armed = true;
        QTimer::singleShot(kFrameMs, _owner, [this] {
            _armed = false;
            _deliverUpTo(kMaxPerFrame);
            if (!_chunks.empty())
                _arm();
            else if (_then)
                std::exchange(_then, nullptr)();
        });
    }

    void _deliverUpTo(std::size_t count) {
        std::vector<T> batch;
        while (count > 0 && !_chunks.empty()) {
            std::vector<T>& front = _chunks.front();
            const std::size_t take = std::min(count, front.size() - _sent);
            if (batch.empty() && _sent == 0 && take == front.size()) {
                batch = std::move(front);
            } else {
                const auto from = front.begin() + static_cast<std::ptrdiff_t>(_sent);
                batch.insert(batch.end(), std::make_move_iterator(from),
                             std::make_move_iterator(from + static_cast<std::ptrdiff_t>(take)));
            }
            _sent += take;
            count -= take;
            if (_sent == front.size() || front.empty()) {
                _chunks.pop_front();
                _sent = 0;
            }
        }
        if (!batch.empty()) _deliver(std::move(batch));
    }

    QObject* _owner;
    Deliver _deliver;
    std::deque<std::vector<T>> _chunks;
    std::size_t _sent = 0;  // how much of the first chunk was handed on
    bool _armed = false;
    std::function<void()> _then;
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
    bool push(T value) {
        std::lock_guard lock(_mutex);
        _values.push_back(std::move(value));
        return _values.size() == 1;
    }

    std::vector<T> take() {
        std::lock_guard lock(_mutex);
        return std::exchange(_values, {});
    }

private:
    std::mutex _mutex;
    std::vector<T> _values;
};

}  // namespace kelvane

/*
 * A mutex-guarded first-in, first-out queue: post appends a message, then wakes one waiting take
 * and runs the optional callback. tryTake and take remove from the front; take blocks until a
 * message comes or the time runs out.
 */
#include "platform/message_queue.h"

#include <chrono>

namespace zielora {

void MessageQueue::setWakeUp(std::function<void()> wakeUp) {
    std::lock_guard lock(mutex_);
    wakeUp_ = std::move(wakeUp);
}

void MessageQueue::post(QueuedMessage message) {
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        messages_.push_back(std::move(message));
        // The callback is copied under the lock but run after the lock is released, so it may post
        // or take without deadlocking.
        wake = wakeUp_;
    }
    ready_.notify_one();
    if (wake) wake();
}

std::optional<QueuedMessage> MessageQueue::tryTake() {
    std::lock_guard lock(mutex_);
    if (messages_.empty()) return std::nullopt;
    QueuedMessage m = std::move(messages_.front());
    messages_.pop_front();
    return m;
}

std::optional<QueuedMessage> MessageQueue::take(int timeoutMs) {
    std::unique_lock lock(mutex_);
    // The predicate rides out spurious wake-ups, and a message already queued returns at once.
    if (!ready_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return !messages_.empty(); }))
        return std::nullopt;
    QueuedMessage m = std::move(messages_.front());
    messages_.pop_front();
    return m;
}

std::size_t MessageQueue::size() const {
    std::lock_guard lock(mutex_);
    return messages_.size();
}

}  // namespace zielora

#pragma once
// Messages from worker threads to the user-interface thread. Workers post; the
// UI thread drains and acts. A message owns its payload, which passes to the
// receiver with the message.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace zielora {

// Message identifiers of the main window.
enum WindowMessage : std::uint32_t {
    WM_TIMING_DETECTIONS = 1124,
    WM_TIMING_LOG_BATCH = 1125,
    WM_EDIT_PARTICIPANT = 1126,
    WM_LINK_SEND_EVENT = 1127,
    WM_FREE_BUFFER = 1128,
    WM_DECODER_STOPPED = 1129,
    WM_TIMING_STATE = 1130,
    WM_TIMER_FORWARD = 1131,
    WM_TIMING_FILE_NUMBER = 1132,
    WM_SHOW_START_OPTIONS = 1133,
    WM_COMMAND = 0x0111,  // a menu command posted by number (wParam = command id)
    WM_APPEND_TIME_STAMP = 2023,
};

struct QueuedMessage {
    std::uint32_t id = 0;
    std::intptr_t wParam = 0;
    std::intptr_t lParam = 0;
    std::shared_ptr<void> payload;  // owned data travelling with the message
};

class MessageQueue {
public:
    // Called (from the posting thread) after every post, e.g. to wake an event loop.
    void setWakeUp(std::function<void()> wakeUp);

    void post(QueuedMessage message);
    std::optional<QueuedMessage> tryTake();
    // Waits up to `timeoutMs` for a message.
    std::optional<QueuedMessage> take(int timeoutMs);
    std::size_t size() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<QueuedMessage> messages_;
    std::function<void()> wakeUp_;
};

}  // namespace zielora

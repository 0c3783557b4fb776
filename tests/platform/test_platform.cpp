/*
 * Tests three platform pieces: MessageQueue, which carries messages with shared payloads from
 * sender threads to a waiting receiver and calls a wake-up hook on each post; ScriptedUi, a Ui
 * implementation that answers from queued answers and file choices and records what it was asked;
 * and DynamicLibrary, which builds platform library file names and fails cleanly on names it
 * cannot load.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/dynamic_library.h"
#include "platform/message_queue.h"
#include "platform/scripted_ui.h"

using namespace zielora;

namespace {

// A payload that counts how many of its kind are alive.
struct Payload {
    // Shared by every test in this file, so each test must leave it at zero for the next one's
    // exact counts to hold.
    static inline std::atomic<int> alive{0};
    int sender;
    int sequence;
    std::vector<int> data;
    // The vector size depends on the sequence, e.g. q = 9 gives 3 elements of 9, so the receiver
    // can check the payload arrived intact.
    Payload(int s, int q) : sender(s), sequence(q), data(static_cast<std::size_t>(q % 7 + 1), q) { ++alive; }
    ~Payload() { --alive; }
};

TEST(MessageQueue, CarriesEveryMessageAcrossThreadsInOrderAndFreesPayloadsWithTheReceiver) {
    constexpr int kSenders = 4;
    constexpr int kPerSender = 500;
    MessageQueue queue;
    std::atomic<int> wakeUps{0};
    // The hook is expected to run once per post, 2000 times here.
    queue.setWakeUp([&] { ++wakeUps; });

    std::vector<std::thread> senders;
    for (int s = 0; s < kSenders; ++s) {
        // s is captured by value because the loop variable changes before the thread reads it.
        senders.emplace_back([&queue, s] {
            for (int q = 0; q < kPerSender; ++q)
                queue.post({WM_TIMING_DETECTIONS, s, q, std::make_shared<Payload>(s, q)});
        });
    }

    // Next expected sequence per sender; order is only required within a sender, since threads
    // interleave.
    int next[kSenders] = {};
    int received = 0;
    while (received < kSenders * kPerSender) {
        // A generous timeout so a slow scheduler does not look like a lost message; an empty
        // result means the wait timed out.
        std::optional<QueuedMessage> m = queue.take(5000);
        ASSERT_TRUE(m.has_value()) << "lost after " << received;
        ASSERT_EQ(m->id, WM_TIMING_DETECTIONS);
        const auto* p = static_cast<const Payload*>(m->payload.get());
        ASSERT_EQ(p->sender, m->wParam);
        ASSERT_EQ(p->sequence, m->lParam);
        ASSERT_EQ(p->sequence, next[p->sender]) << "out of order from sender " << p->sender;
        ASSERT_EQ(p->data.size(), static_cast<std::size_t>(p->sequence % 7 + 1));
        ++next[p->sender];
        ++received;
    }
    // Joining after the receive loop is fine because every message has already been taken.
    for (std::thread& t : senders) t.join();

    EXPECT_EQ(Payload::alive.load(), 0);  // each payload died with the message that carried it
    EXPECT_EQ(wakeUps.load(), kSenders * kPerSender);
    // Once drained, both the non-blocking and the timed take return nothing.
    EXPECT_FALSE(queue.tryTake().has_value());
    EXPECT_FALSE(queue.take(10).has_value());
}

TEST(MessageQueue, UndeliveredPayloadsAreFreedWithTheQueue) {
    {
        MessageQueue queue;
        for (int q = 0; q < 3; ++q) queue.post({WM_TIMING_LOG_BATCH, 0, q, std::make_shared<Payload>(0, q)});
        EXPECT_EQ(queue.size(), 3u);
        EXPECT_EQ(Payload::alive.load(), 3);
    }
    EXPECT_EQ(Payload::alive.load(), 0);
}

TEST(MessageQueue, ReceiverWaitingFirstIsWokenByALaterPost) {
    MessageQueue queue;
    std::thread sender([&queue] {
        // The delay lets the receiver block in take before anything is posted, so the post must
        // wake a waiting receiver.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        queue.post({WM_DECODER_STOPPED, 0, 0, nullptr});
    });
    std::optional<QueuedMessage> m = queue.take(5000);
    sender.join();
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->id, WM_DECODER_STOPPED);
}

TEST(ScriptedUi, AnswersFromTheQueueThenTheSafeDefault) {
    ScriptedUi ui;
    Ui& asked = ui;  // callers hold the interface
    ui.answers = {Answer::Yes, Answer::Cancel};
    EXPECT_EQ(asked.ask("A?", kCaption, Buttons::YesNoCancel, Icon::Question), Answer::Yes);
    EXPECT_EQ(asked.ask("B?", kCaption, Buttons::YesNoCancel, Icon::Question), Answer::Cancel);
    // With the answer queue empty, YesNo falls back to No and YesNoCancel to Cancel.
    EXPECT_EQ(asked.ask("C?", kCaption, Buttons::YesNo, Icon::Question), Answer::No);
    EXPECT_EQ(asked.ask("D?", kCaption, Buttons::YesNoCancel, Icon::Question), Answer::Cancel);
    // yesToAll overrides the defaults and answers Yes.
    ui.yesToAll = true;
    EXPECT_EQ(asked.ask("E?", kCaption, Buttons::YesNoCancel, Icon::Warning), Answer::Yes);
    // A message is recorded like a question, with Ok as its buttons, which makes six entries in
    // shown.
    ui.message("Fertig", "Fehler", Icon::Error);

    ASSERT_EQ(ui.shown.size(), 6u);
    EXPECT_EQ(ui.shown[2].text, "C?");
    EXPECT_EQ(ui.shown[2].buttons, Buttons::YesNo);
    EXPECT_EQ(ui.shown[4].icon, Icon::Warning);
    EXPECT_EQ(ui.shown[5].caption, "Fehler");
    EXPECT_EQ(ui.shown[5].buttons, Buttons::Ok);
    EXPECT_EQ(ui.last(), "Fertig");
}

TEST(ScriptedUi, FileDialogsAndStatusParts) {
    ScriptedUi ui;
    // A nullopt entry behaves as a cancelled dialog.
    ui.files = {std::string("a.sck"), std::nullopt};
    FileDialog dialog;
    dialog.title = "Laden";
    EXPECT_EQ(ui.openFile(dialog), std::optional<std::string>("a.sck"));
    EXPECT_EQ(ui.saveFile(dialog), std::nullopt);
    // Once the queue is empty every dialog counts as cancelled, yet each call is still recorded.
    EXPECT_EQ(ui.openFile(dialog), std::nullopt);  // queue empty: cancelled
    EXPECT_EQ(ui.fileDialogs.size(), 3u);

    ui.setStatus(1, "Timing disconnected");
    // Indices 5 and -1 lie outside the parts checked and change none of them.
    ui.setStatus(5, "out of range");
    ui.setStatus(-1, "out of range");
    EXPECT_EQ(ui.status[1], "Timing disconnected");
    for (int part : {0, 2, 3, 4}) EXPECT_EQ(ui.status[part], "");
}

// Only the platform prefix and suffix are added; the base name is kept as given.
TEST(DynamicLibrary, MapsBaseNamesToThePlatformFileName) {
#if defined(__APPLE__)
    EXPECT_EQ(libraryFileName("UbidiumGRPC"), "libUbidiumGRPC.dylib");
#else
    EXPECT_EQ(libraryFileName("UbidiumGRPC"), "libUbidiumGRPC.so");
#endif
}

TEST(DynamicLibrary, MissingOrUnloadableLibrariesAreAbsent) {
    namespace fs = std::filesystem;
    const fs::path notALibrary =
        fs::temp_directory_path() / ("zielora_not_a_library_" + std::to_string(getpid()) + ".so");
    std::ofstream(notALibrary) << "this is text, not code\n";

    // Empty name, bare name, missing path, a text file named like a library, and a name with an
    // embedded NUL; each must fail to open.
    const std::string names[] = {
        "",
        "ZieloraNoSuchLibrary",
        "/nonexistent/folder/libZieloraNoSuchLibrary.so",
        notALibrary.string(),
        std::string("c\0/evil", 7),
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        DynamicLibrary lib;
        EXPECT_FALSE(lib.open(name));
        EXPECT_FALSE(lib.isOpen());
        EXPECT_EQ(lib.symbol("StartUbidiumClient"), nullptr);
        // Closing a library that never opened must be allowed and leave it closed.
        lib.close();
        EXPECT_FALSE(lib.isOpen());
    }
    fs::remove(notALibrary);
}

}  // namespace

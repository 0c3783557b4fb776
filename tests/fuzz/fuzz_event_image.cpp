// libFuzzer target for the event image reader. Every input is read as a file image and
// as a link image. An accepted image, saved and read the same way again, must give the
// same bytes once more.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/event_file.h"
#include "core/options.h"
#include "core/reset.h"
#include "platform/scripted_ui.h"

using namespace zielora;

namespace {

struct Tables {
    EventPtr event = allocateEvent();
    TimingStatePtr timing = allocateTimingState();
    ProgramOptions options;
    Tables() { initProgramOptions(options); }
    Event& reset() {
        resetEvent(*event, *timing, options);
        return *event;
    }
};

void checkSavedAgain(Tables& tables, ImageSource source) {
    const std::vector<std::uint8_t> image = buildEventImage(*tables.event);
    ScriptedUi ui;
    Event& again = tables.reset();
    if (!parseEventImage(again, image.data(), image.size(), ui, source)) std::abort();
    if (buildEventImage(again) != image) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Tables tables;
    for (const ImageSource source : {ImageSource::File, ImageSource::Link}) {
        ScriptedUi ui;
        const bool accepted = parseEventImage(tables.reset(), data, size, ui, source);
        // A refusal always tells the user why.
        if (accepted != ui.shown.empty()) std::abort();
        if (accepted) checkSavedAgain(tables, source);
    }
    return 0;
}

#include "core/mark_changed.h"

#include <string>

#include "core/event_file.h"
#include "core/text.h"

namespace zielora {

// An open event with a file name is saved after every change: into the event file itself
// when automatic saving is on, else into the "_auto" companion, leaving the event file
// as the user last saved it. The title shows " *" while changes are unsaved.
void markChanged(Event& event, const ProgramOptions& options, Ui& ui) {
    DocumentState& document = event.document;
    document.changed = true;
    if (!document.open || document.fileName[0] == '\0') return;

    const std::string path(fieldText(document.fileName));
    if (options.autoSave != 0) {
        // The changes count as saved only once they are on disk.
        document.changed = !saveEventFile(event, path, ui);
    } else {
        saveEventFile(event, autoSaveFileName(path), ui);
    }

    const std::string title = ui.title();
    if (document.changed && title.find(" *") == std::string::npos) ui.setTitle(title + " *");
}

}  // namespace zielora

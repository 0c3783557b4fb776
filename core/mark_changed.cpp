#include "core/mark_changed.h"

namespace zielora {

void markChanged(Event& event, const ProgramOptions&, Ui&) { event.document.changed = true; }

}  // namespace zielora

#pragma once

#include "core/event.h"
#include "core/options.h"
#include "platform/ui.h"

namespace zielora {

// Records a change of event data. Every operation that changes event data calls it
// after the change.
void markChanged(Event& event, const ProgramOptions& options, Ui& ui);

}  // namespace zielora

#pragma once
// The option dialogs "Optionen", "Marker-ID ändern" and "Texte ändern", bound to the
// option functions.

#include <QWidget>

#include "core/options.h"

namespace zielora {

void runOptionsDialog(ProgramOptions& options, QWidget* parent);
void runMarkerIdDialog(ProgramOptions& options, QWidget* parent);
void runListTextsDialog(ProgramOptions& options, QWidget* parent);

}  // namespace zielora

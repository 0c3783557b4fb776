/*
 * Holds the main window's menu and toolbar as constant tables and hands them out as spans. It also
 * maps a logging command to its option index. Each MenuEntry names its menu, and its submenu if
 * any, through shared string constants, so entries that belong together carry the same title text.
 * An id of 0 with null text marks a separator in both tables. The tables have static storage, so
 * the returned spans stay valid for the whole run.
 */
#include "app/commands.h"

#include <iterator>

namespace zielora {

namespace {

// Each menu title is written once and reused by every entry of that menu, so all entries of one
// menu carry exactly the same title.
constexpr const char* kFile = "Datei";
constexpr const char* kCompetitions = "Wettbewerbe";
constexpr const char* kParticipants = "Teilnehmer";
constexpr const char* kTiming = "Zeitnahme";
constexpr const char* kView = "Ansicht";
constexpr const char* kResults = "Ergebnisse";
constexpr const char* kCertificates = "Urkunden";
constexpr const char* kExtras = "Extras";
constexpr const char* kHelp = "Hilfe";
// Submenu of Urkunden that holds the seven Mark::Radio entries 40111..40117, one per certificate
// count.
constexpr const char* kCertificateCount = "Urkunden pro Altersklasse";
// Submenu of Extras that holds the six Mark::Check logging entries, whose numbers are exactly
// those listed in kTimingLogCommands.
constexpr const char* kLogging = "Logging der elektronischen Zeitnahme in Dateien";

// Table order is display order within each menu, and the numbers do not rise with it (Teilnehmer
// lists 40040, 40050, 40041, ...), so an entry's position says nothing about its number.
// Separators are {id 0, text nullptr}. Mark::Check and Mark::Radio entries are shown with a mark;
// Mark::None entries are plain commands. Texts are UTF-8 and are shown as written, including
// "race|result", which contains a literal bar.
constexpr MenuEntry kMenu[] = {
    {kFile, nullptr, 40001, "Veranstaltung einlesen", Mark::None},
    {kFile, nullptr, 40002, "Veranstaltung speichern", Mark::None},
    {kFile, nullptr, 40003, "Veranstaltung speichern als ...", Mark::None},
    {kFile, nullptr, 40004, "Neue Veranstaltung anlegen", Mark::None},
    {kFile, nullptr, 40005, "Veranstaltungsdaten ändern", Mark::None},
    {kFile, nullptr, 0, nullptr, Mark::None},
    {kFile, nullptr, 40007, "Verbinde zu externer Veranstaltung", Mark::None},
    {kFile, nullptr, 40148, "Erlaube externe Verbindungen", Mark::Check},
    {kFile, nullptr, 0, nullptr, Mark::None},
    {kFile, nullptr, 40149, "Fensterinhalt speichern", Mark::None},
    {kFile, nullptr, 40150, "Fensterinhalt drucken", Mark::None},
    {kFile, nullptr, 0, nullptr, Mark::None},
    {kFile, nullptr, 40008, "Beenden", Mark::None},

    {kCompetitions, nullptr, 40020, "Wettbewerb anlegen", Mark::None},
    {kCompetitions, nullptr, 40021, "Wettbewerb ändern", Mark::None},
    {kCompetitions, nullptr, 0, nullptr, Mark::None},
    {kCompetitions, nullptr, 40030, "Altersklasse anlegen/ändern", Mark::None},
    {kCompetitions, nullptr, 40031, "Altersklasse einlesen", Mark::None},
    {kCompetitions, nullptr, 40032, "Altersklasse exportieren", Mark::None},
    {kCompetitions, nullptr, 40033, "Altersklasse löschen", Mark::None},

    {kParticipants, nullptr, 40040, "Teilnehmer anlegen/bearbeiten", Mark::None},
    {kParticipants, nullptr, 40050, "Teilnehmer-Status ändern", Mark::None},
    {kParticipants, nullptr, 40041, "Teilnehmerdatei einlesen", Mark::None},
    {kParticipants, nullptr, 40044, "Teilnehmer exportieren", Mark::None},
    {kParticipants, nullptr, 40043, "Teilnehmer drucken", Mark::None},
    {kParticipants, nullptr, 40045, "Teilnehmer-Altersklassen aktualisieren", Mark::None},
    {kParticipants, nullptr, 40042, "Alle Teilnehmer löschen", Mark::None},
    {kParticipants, nullptr, 0, nullptr, Mark::None},
    {kParticipants, nullptr, 40046, "Mannschaften aus Datei einlesen", Mark::None},
    {kParticipants, nullptr, 40047, "Mannschaftsliste ändern", Mark::None},
    {kParticipants, nullptr, 40048, "Mannschaften von Teilnehmern übernehmen", Mark::None},

    {kTiming, nullptr, 40063, "Zeitnahme mit race|result System", Mark::None},
    {kTiming, nullptr, 0, nullptr, Mark::None},
    {kTiming, nullptr, 40064, "Datei einlesen starten", Mark::None},
    {kTiming, nullptr, 40065, "Datei neu einlesen", Mark::None},
    {kTiming, nullptr, 40066, "Datei einlesen stoppen", Mark::None},
    {kTiming, nullptr, 40067, "Zeiten aus Datei einlesen", Mark::None},
    {kTiming, nullptr, 40072, "Transponder-Startnummer-Datei einlesen", Mark::None},
    {kTiming, nullptr, 0, nullptr, Mark::None},
    {kTiming, nullptr, 40068, "Manuelle Zeiteingabe", Mark::None},
    {kTiming, nullptr, 40069, "Zeiten korrigieren", Mark::None},
    {kTiming, nullptr, 40156, "Zeiten-Check", Mark::None},
    {kTiming, nullptr, 0, nullptr, Mark::None},
    {kTiming, nullptr, 40071, "Zeiten exportieren", Mark::None},
    {kTiming, nullptr, 40070, "Alle Zeiten zurücksetzen", Mark::None},

    {kView, nullptr, 40080, "Teilnehmer", Mark::None},
    {kView, nullptr, 40081, "Ergebnisse", Mark::None},
    {kView, nullptr, 40082, "Zeitnahme", Mark::None},
    {kView, nullptr, 40083, "Neu Live-Zeiten", Mark::None},
    {kView, nullptr, 40084, "Wettbewerbe", Mark::None},
    {kView, nullptr, 40085, "Altersklassen", Mark::None},
    {kView, nullptr, 40086, "Ergebnis-Layouts", Mark::None},
    {kView, nullptr, 40087, "Mannschaften", Mark::None},
    {kView, nullptr, 0, nullptr, Mark::None},
    {kView, nullptr, 40088, "Externe Zeitnahme verfolgen", Mark::None},
    {kView, nullptr, 40089, "Externe Zeitnahme anzeigen", Mark::None},
    {kView, nullptr, 40090, "Externe Zeitnahme beenden", Mark::None},

    {kResults, nullptr, 40100, "Ergebnisse berechnen", Mark::None},
    {kResults, nullptr, 40101, "Ergebnisse drucken", Mark::None},
    {kResults, nullptr, 40102, "Ergebnisse als Excel (CSV)", Mark::None},
    {kResults, nullptr, 40103, "Ergebnisse als HTML", Mark::None},
    {kResults, nullptr, 40105, "Ergebnisse als LADV-XML exportiren", Mark::None},
    {kResults, nullptr, 0, nullptr, Mark::None},
    {kResults, nullptr, 40104, "Konfiguration Ergebnis-Layouts", Mark::None},
    {kResults, nullptr, 40154, "Externe Ergebnisdatei einlesen", Mark::None},
    {kResults, nullptr, 40165, "FTP Parameter ändern", Mark::None},

    {kCertificates, nullptr, 40110, "Konfiguration von Urkunden-Layouts", Mark::None},
    {kCertificates, nullptr, 40152, "Urkunden-Hintergrund auswählen", Mark::None},
    {kCertificates, nullptr, 40127, "Urkunden-Makros anzeigen", Mark::None},
    {kCertificates, kCertificateCount, 40111, "1", Mark::Radio},
    {kCertificates, kCertificateCount, 40112, "2", Mark::Radio},
    {kCertificates, kCertificateCount, 40113, "3", Mark::Radio},
    {kCertificates, kCertificateCount, 40114, "8", Mark::Radio},
    {kCertificates, kCertificateCount, 40115, "10", Mark::Radio},
    {kCertificates, kCertificateCount, 40116, "alle", Mark::Radio},
    {kCertificates, kCertificateCount, 40117, "alle ohne 1-3", Mark::Radio},
    {kCertificates, nullptr, 0, nullptr, Mark::None},
    {kCertificates, nullptr, 40119, "Urkunden drucken", Mark::None},
    {kCertificates, nullptr, 40120, "Einzelne Urkunde drucken", Mark::None},
    {kCertificates, nullptr, 40121, "Mannschaftsurkunden drucken", Mark::None},
    {kCertificates, nullptr, 40122, "Einzelne Mannschaftsurkunde drucken", Mark::None},
    {kCertificates, nullptr, 0, nullptr, Mark::None},
    {kCertificates, nullptr, 40124, "Urkunden als PDF einzeln für Ergebnisliste erstellen", Mark::None},
    {kCertificates, nullptr, 40125, "Mannschaftsurkunden als PDF einzeln für Ergebnisliste", Mark::None},
    {kCertificates, nullptr, 40153, "PDF im Querformat erstellen", Mark::Check},
    {kCertificates, nullptr, 40164, "Mannschaftsurkunde für alle Mitglieder", Mark::Check},

    {kExtras, nullptr, 40140, "Optionen", Mark::None},
    {kExtras, nullptr, 40158, "Texte ändern", Mark::None},
    {kExtras, nullptr, 40160, "Marker-ID ändern", Mark::None},
    {kExtras, nullptr, 0, nullptr, Mark::None},
    {kExtras, nullptr, 40161, "Außer Konkurrenz aktivieren", Mark::Check},
    {kExtras, nullptr, 40157, "Mannschaftswertung immer Netto", Mark::Check},
    {kExtras, nullptr, 40162, "Mannschaftswertung nach Platzziffer", Mark::Check},
    {kExtras, nullptr, 40163, "Unbekannte Teilnehmer in Zeitnahme-Anzeige ausblenden", Mark::Check},
    {kExtras, nullptr, 40166, "Änderungen automatisch in Veranstaltungsdatei speichern", Mark::Check},
    {kExtras, kLogging, 40142, "Timing-Rohdaten (race|result)", Mark::Check},
    {kExtras, kLogging, 40145, "Alle Timing-Daten (COSA-Format)", Mark::Check},
    {kExtras, kLogging, 40146, "Endzeit (COSA-Format)", Mark::Check},
    {kExtras, kLogging, 40143, "Alle Timing-Daten (Format nach Dateiendung)", Mark::Check},
    {kExtras, kLogging, 40144, "Endzeit (Format nach Dateiendung)", Mark::Check},
    {kExtras, kLogging, 40147, "Zeiten mit Startnummer und Namen", Mark::Check},

    {kHelp, nullptr, 40170, "Altersklassendatei-Struktur", Mark::None},
    {kHelp, nullptr, 40171, "Teilnehmerdatei-Struktur", Mark::None},
    {kHelp, nullptr, 40172, "Mannschaftendatei-Struktur", Mark::None},
    {kHelp, nullptr, 40173, "Zeitendatei-Struktur", Mark::None},
    {kHelp, nullptr, 40174, "Transponder-Startnummer-Datei-Struktur", Mark::None},
    {kHelp, nullptr, 40175, "Ergebnisdatei-Struktur", Mark::None},
    {kHelp, nullptr, 0, nullptr, Mark::None},
    {kHelp, nullptr, 40176, "Version", Mark::None},
    {kHelp, nullptr, 40177, "Info", Mark::None},
};

// Toolbar buttons in display order, with {0, nullptr} as separators. The last seven, 40501..40507,
// have no menu entry. They fall in the kCmdSortFirst..kCmdSortLast range that isSortCommand tests,
// which gives one button per participant-list sort key, Name through AK. The other buttons reuse
// menu command numbers, so a toolbar press and the matching menu item give the same id.
constexpr ToolbarEntry kToolbar[] = {
    {40020, "Neuer WB"}, {40021, "WB ändern"}, {40040, "Neuer TN"}, {40041, "TN-Datei"}, {0, nullptr},
    {40080, "TN-Liste"}, {40081, "Erg.-Liste"}, {40100, "Neue Erg."}, {0, nullptr},
    {40501, "Name"}, {40502, "S-Nr."}, {40503, "WB"}, {40504, "Verein"}, {40505, "Jahr"}, {40506, "m/w"},
    {40507, "AK"},
};

// Logging commands in the order of the options they switch.
constexpr int kTimingLogCommands[] = {40142, 40145, 40146, 40143, 40144, 40147};

}  // namespace

// Each array converts implicitly to a span over its full length; the static storage keeps the
// spans valid after return.
std::span<const MenuEntry> menuEntries() { return kMenu; }
std::span<const ToolbarEntry> toolbarEntries() { return kToolbar; }

// Linear search of the six logging commands. The result is the position in kTimingLogCommands, not
// id minus kCmdTimingLogFirst. For example, 40143 sits at index 3 and yields 3, although 40143 -
// 40142 would be 1. A caller that tests the range kCmdTimingLogFirst..kCmdTimingLogLast must still
// use this function to get the option.
int timingLogOption(int id) {
    // The bound comes from std::size, so the loop follows the array if entries are added.
    for (int option = 0; option < static_cast<int>(std::size(kTimingLogCommands)); ++option)
        if (kTimingLogCommands[option] == id) return option;
    // Any id not in the table, including the separator id 0 and the sort commands, yields -1.
    return -1;
}

}  // namespace zielora

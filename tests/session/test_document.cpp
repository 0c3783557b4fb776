/*
 * Exercises the session's document handling: loading with its file dialog and options, saving with
 * backup copies, the reset and close confirmations, change marking with the auto-save file,
 * automatic saving, creating a new event and editing the event data. The scripted UI returns
 * queued answers to questions and queued file names to file dialogs, where nullopt stands for a
 * cancelled dialog; it records every message and dialog shown. Desk adds two helpers:
 * writeEventFile builds and saves an event of its own without touching the session, and openUnder
 * saves the session's event through the save dialog so that later steps have a file on disk.
 * Written files are compared byte for byte with buildEventImage of the event in memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/cp1252.h"
#include "core/event_data_form.h"
#include "core/event_file.h"
#include "core/mark_changed.h"
#include "core/reset.h"
#include "core/text.h"
#include "platform/scripted_ui.h"
#include "session/document.h"
#include "tests/support/files.h"

using namespace zielora;

namespace {

using Image = std::vector<std::uint8_t>;

// The message every failed save is expected to show; both the failed partial save and the failed
// automatic save check for it.
const std::string kSaveFailed = "Achtung: Fehler beim Speichern der Veranstaltungsdatei!";

struct Desk {
    ScriptedUi ui;
    FixedClock clock;
    Session session{ui, clock};
    test::TempDir dir;

    Event& ev() { return session.ev(); }
    // The expected window title for an event open under path; changed, unsaved events add " *" to
    // it.
    std::string title(const std::string& path) const { return std::string(kCaption) + " - " + path; }

    // An event file written from an event of its own.
    std::string writeEventFile(const std::string& name, const std::function<void(Event&)>& fill) {
        EventPtr event = allocateEvent();
        TimingStatePtr timing = allocateTimingState();
        ProgramOptions options;
        initProgramOptions(options);
        // The reset comes before fill so every field the fill leaves alone keeps its program-start
        // value.
        resetEvent(*event, *timing, options);
        fill(*event);
        const std::string path = dir.file(name);
        EXPECT_TRUE(saveEventFile(*event, path, ui));
        return path;
    }

    // The session's event open under a file that exists on disk.
    std::string openUnder(const std::string& name) {
        const std::string path = dir.file(name);
        // Queues the path as the save dialog's choice; an empty name makes saveEventAs open that
        // dialog.
        ui.files.push_back(path);
        EXPECT_TRUE(saveEventAs(session, ""));
        // Forgets this dialog so tests count only the dialogs their own steps open.
        ui.fileDialogs.clear();
        return path;
    }
};

// A championship with one timed runner of age 40 in 2024.
void championship(Event& ev) {
    // The options test matches this exact header name to switch on the championship options.
    setField(ev.header.name, "Deutsche Meisterschaft 10 km");
    // With the runner born in 1984, the event year 2024 makes the runner 40.
    ev.header.date.year = 2024;
    Competition& c = ev.competitions[1];
    setField(c.name, "10 km");
    c.number = 1;
    c.type = kTypeStartFinish;
    c.laps = 1;
    c.lapMode = kNoLapMode;
    c.certificateLayout = 1;
    c.teamOption = 1;
    c.inUse = 1;
    Participant& p = ev.participants[0];
    p.bib = 7;
    p.competition = 1;
    p.gender = 1;
    p.yearOfBirth = 1984;
    ev.participantCount = 1;
    rebuildBibIndex(ev);
    // One stored detection for bib 7, so that the timing rebuilt on load has an accepted time for
    // that bib.
    ev.detections.items[0] = Detection{7, 0, 3600000, 1, 0};
    ev.detections.count = 1;
}

}  // namespace

// Loading an .ERF file through the dialog keeps the data but renames the document to .sck in the
// same folder.
TEST(Document, LoadReadsAnErfFileAndRemembersItAsSck) {
    Desk d;
    const std::string path = d.writeEventFile("Lauf.ERF", championship);
    // Seeds the directory that the open dialog starts in.
    setField(d.ev().document.lastDirectory, "/start/");
    const Image original = test::readBytes(path);
    d.ui.files.push_back(path);
    // Without a path, the load opens the file dialog and takes the queued path.
    ASSERT_TRUE(loadEventFile(d.session));

    ASSERT_EQ(d.ui.fileDialogs.size(), 1u);
    const FileDialog& dialog = d.ui.fileDialogs[0];
    EXPECT_EQ(dialog.title, "Veranstaltungsdaten aus Datei einlesen");
    EXPECT_EQ(dialog.filterName, "Event Datei (*.sck)");
    EXPECT_EQ(dialog.filterPattern, "*.sck");
    EXPECT_EQ(dialog.defaultExtension, "sck");
    EXPECT_EQ(dialog.initialDirectory, "/start/");
    EXPECT_TRUE(d.ui.shown.empty());  // no event was open: no question

    const DocumentState& document = d.ev().document;
    // Only the extension changes; the directory becomes the new last directory, with a trailing
    // slash.
    EXPECT_STREQ(document.fileName, d.dir.file("Lauf.sck").c_str());
    EXPECT_EQ(std::string(document.lastDirectory), d.dir.path() + "/");
    EXPECT_TRUE(document.open);
    EXPECT_FALSE(document.changed);
    EXPECT_EQ(d.ui.windowTitle, d.title(d.dir.file("Lauf.sck")));

    // Age classes and timing are rebuilt from the loaded data.
    EXPECT_NE(d.ev().participants[0].ageClass, 0u);
    // Loading replays the stored detection, so bib 7 has one accepted time at once.
    EXPECT_EQ(d.session.tm().bibs.accepted[7], 1);

    // The next save writes the .sck file beside the old one.
    ASSERT_TRUE(saveEvent(d.session));
    EXPECT_EQ(test::readBytes(d.dir.file("Lauf.sck")), buildEventImage(d.ev()));
    // The original .ERF file is never rewritten; the save goes to the .sck name.
    EXPECT_EQ(test::readBytes(path), original);
}

// A load sets team and championship options according to the loaded event.
TEST(Document, LoadTakesTheOptionsTheEventBringsAlong) {
    struct Case {
        const char* name;
        std::uint8_t teamOption;
        std::int32_t championshipFlags;
        std::int32_t byPlaceFigures;
    };
    const Case cases[] = {
        {"Deutsche Meisterschaft 10 km", 1, 1, 1},
        {"deutsche meisterschaft", 0, 0, 0},  // the name is compared case-sensitively
    };
    for (const Case& c : cases) {
        Desk d;
        const std::string path = d.writeEventFile("lauf.sck", [&](Event& ev) {
            championship(ev);
            setField(ev.header.name, c.name);
            ev.competitions[1].teamOption = c.teamOption;
        });
        ProgramOptions& options = d.session.options;
        // Each flag starts at the opposite of its expected value, so the assertions show that the
        // load set it.
        options.teamAlwaysNet = options.teamCertificateForAll = options.championshipList = 1 - c.championshipFlags;
        // An out-of-range value that the load must replace with 3.
        options.certificatesPerAgeClass = -1;
        // With automatic saving on, the load must also write the backup copy checked below.
        options.autoSave = 1;
        ASSERT_TRUE(loadEventFile(d.session, path)) << c.name;
        // A given path skips the open dialog.
        EXPECT_TRUE(d.ui.fileDialogs.empty());  // a given path needs no dialog
        EXPECT_EQ(options.teamAlwaysNet, c.championshipFlags) << c.name;
        EXPECT_EQ(options.teamCertificateForAll, c.championshipFlags) << c.name;
        EXPECT_EQ(options.championshipList, c.championshipFlags) << c.name;
        EXPECT_EQ(options.teamByPlaceFigures, c.byPlaceFigures) << c.name;
        EXPECT_EQ(options.certificatesPerAgeClass, 3) << c.name;
        // With automatic saving on, the load leaves a backup copy of what it read.
        EXPECT_EQ(test::readBytes(backupFileName(path)), buildEventImage(d.ev())) << c.name;
    }
}

// A missing file is refused before anything is reset; a damaged file is refused only after the
// agreed reset.
TEST(Document, LoadRefusesBadFiles) {
    Desk d;
    // Gives the session an open event with one participant, so any reset is visible.
    const std::string old = d.openUnder("alt.sck");
    d.ev().participantCount = 1;
    d.ev().participants[0].bib = 3;
    // Queued Yes answers for the reset questions of the loads below.
    d.ui.answers = {Answer::Yes, Answer::Yes};

    // A file that cannot be read is refused before anything is reset.
    EXPECT_FALSE(loadEventFile(d.session, d.dir.file("fehlt.sck")));
    EXPECT_EQ(d.ev().participantCount, 1);
    EXPECT_STREQ(d.ev().document.fileName, old.c_str());

    // A damaged file is refused after the reset the user agreed to.
    const std::string damaged = d.dir.file("kaputt.sck");
    std::filesystem::copy_file(old, damaged);
    // Truncating a copy of a valid file produces the damaged input.
    std::filesystem::resize_file(damaged, 2090);
    d.ui.shown.clear();
    EXPECT_FALSE(loadEventFile(d.session, damaged));
    // Two messages are shown: the reset question and then the error about the damaged file.
    ASSERT_EQ(d.ui.shown.size(), 2u);
    EXPECT_NE(d.ui.last().find("besch\xE4" "digt"), std::string::npos);
    // After the reset, the event is empty, has no name and is closed, and the title falls back to
    // the plain caption.
    EXPECT_EQ(d.ev().participantCount, 0);
    EXPECT_EQ(d.ev().document.fileName[0], '\0');
    EXPECT_FALSE(d.ev().document.open);
    EXPECT_EQ(d.ui.windowTitle, kCaption);
}

// The reset confirmation's text, buttons and outcome depend on the command and on whether the
// event is open and changed.
TEST(Document, ResetPromptAsksByCommandAndChanges) {
    const std::string load = "Die Daten der aktuellen Veranstaltung werden jetzt zur\xFC" "ckgesetzt! ";
    const std::string create = "Die Daten der aktuellen Veranstaltungsdaten werden jetzt zur\xFC" "ckgesetzt! ";
    // The question is the command's sentence followed by either this save offer (changed event) or
    // goOn (unchanged event).
    const std::string unsaved = "Es wurden noch \xC4" "nderungen vogenommen! Sollen die \xC4" "nderungen vor dem "
                                "zur\xFC" "cksetzen gespeichert werden?";
    const std::string goOn = "Wollen Sie damit fortfahren?";
    struct Case {
        const char* name;
        ResetCommand command;
        bool open, changed;
        std::vector<Answer> answers;
        std::optional<std::string> saveAs;  // the name given in the save dialog, if one opens
        bool goesOn;
        std::string question;  // empty: none asked
    };
    // Cancel aborts; No goes on without saving; Yes saves through the dialog and goes on, unless
    // the dialog is cancelled; for an unchanged event, Yes or No alone decides; with nothing open,
    // no question is asked.
    const Case cases[] = {
        {"cancel", ResetCommand::LoadEvent, true, true, {Answer::Cancel}, {}, false, load + unsaved},
        {"do not save", ResetCommand::LoadEvent, true, true, {Answer::No}, {}, true, load + unsaved},
        {"save", ResetCommand::LoadEvent, true, true, {Answer::Yes}, "neu.sck", true, load + unsaved},
        {"save cancelled", ResetCommand::LoadEvent, true, true, {Answer::Yes}, std::nullopt, false, load + unsaved},
        {"unchanged, yes", ResetCommand::LoadEvent, true, false, {Answer::Yes}, {}, true, load + goOn},
        {"unchanged, no", ResetCommand::LoadEvent, true, false, {Answer::No}, {}, false, load + goOn},
        {"new event, changed", ResetCommand::NewEvent, true, true, {Answer::No}, {}, true, create + unsaved},
        {"new event, unchanged", ResetCommand::NewEvent, true, false, {Answer::Yes}, {}, true, create + goOn},
        {"nothing open", ResetCommand::LoadEvent, false, true, {}, {}, true, ""},
    };
    for (const Case& c : cases) {
        Desk d;
        const std::string current = d.openUnder("alt.sck");
        d.ev().document.open = c.open;
        d.ev().document.changed = c.changed;
        d.ui.answers.assign(c.answers.begin(), c.answers.end());
        // The save dialog opens only when a changed event is answered with Yes.
        const bool asksForName = c.changed && !c.answers.empty() && c.answers[0] == Answer::Yes;
        // Queues the chosen file name, or nullopt to cancel the dialog.
        if (asksForName) d.ui.files.push_back(c.saveAs ? std::optional(d.dir.file(*c.saveAs)) : std::nullopt);

        EXPECT_EQ(confirmReset(d.session, c.command), c.goesOn) << c.name;
        if (c.question.empty()) {
            EXPECT_TRUE(d.ui.shown.empty()) << c.name;
            continue;
        }
        ASSERT_FALSE(d.ui.shown.empty()) << c.name;
        EXPECT_EQ(d.ui.shown[0].text, c.question) << c.name;
        // Only a changed event offers a Cancel button beside Yes and No.
        EXPECT_EQ(d.ui.shown[0].buttons, c.changed ? Buttons::YesNoCancel : Buttons::YesNo) << c.name;
        EXPECT_EQ(d.ui.shown[0].caption, kCaption) << c.name;
        ASSERT_EQ(d.ui.fileDialogs.size(), asksForName ? 1u : 0u) << c.name;
        if (asksForName) {
            // The save dialog proposes the event's current file name.
            EXPECT_EQ(d.ui.fileDialogs[0].proposedName, current) << c.name;
        }
        if (c.saveAs) {
            EXPECT_TRUE(std::filesystem::exists(d.dir.file(*c.saveAs))) << c.name;
        }
    }
}

// Each save keeps the previous file as a backup; a save that fails part-way restores the file.
TEST(Document, SaveKeepsThePreviousFileAsBak) {
    Desk d;
    const std::string path = d.dir.file("lauf.sck");
    d.ui.files.push_back(path);
    // With no file name yet, the save opens the save dialog and takes the queued path.
    ASSERT_TRUE(saveEvent(d.session));  // no name yet: chosen in the save dialog
    ASSERT_EQ(d.ui.fileDialogs.size(), 1u);
    EXPECT_EQ(d.ui.fileDialogs[0].title, "Veranstaltungsdaten in Datei speichern");
    EXPECT_EQ(d.ui.fileDialogs[0].defaultExtension, "sck");
    EXPECT_EQ(d.ui.windowTitle, d.title(path));
    EXPECT_TRUE(d.ev().document.open);
    const Image first = test::readBytes(path);

    setField(d.ev().header.name, "Zweiter Stand");
    d.ev().document.changed = true;
    ASSERT_TRUE(saveEvent(d.session));
    // The backup holds the first image and the file holds the new one.
    EXPECT_EQ(test::readBytes(backupFileName(path)), first);
    EXPECT_EQ(test::readBytes(path), buildEventImage(d.ev()));
    EXPECT_FALSE(d.ev().document.changed);
    EXPECT_EQ(d.ui.windowTitle, d.title(path));

    // A save that fails part-way puts the previous file back and keeps the changes unsaved.
    const Image second = test::readBytes(path);
    // Inflates the detection count so that the event image outgrows the size limit set below.
    d.ev().detections.count = 100000;
    d.ev().document.changed = true;
    bool saved = true;
    {
        // The limit is lifted when this block ends, so it affects only this save.
        test::FileSizeLimit limit(256 * 1024);
        ASSERT_TRUE(limit.active());
        saved = saveEvent(d.session);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(d.ui.last(), kSaveFailed);
    // The file again holds the second image, and the changes stay marked unsaved.
    EXPECT_EQ(test::readBytes(path), second);
    EXPECT_TRUE(d.ev().document.changed);
}

// markChanged sets the flag; with an open event, it also writes the auto-save file and marks the
// title.
TEST(Document, ChangesGoToTheAutoFileAndMarkTheTitleOnce) {
    Desk d;
    // With no event open there is no file to write and the title stays plain.
    markChanged(d.ev(), d.session.options, d.ui);  // nothing open: only the flag
    EXPECT_TRUE(d.ev().document.changed);
    EXPECT_EQ(d.ui.windowTitle, kCaption);

    const std::string path = d.openUnder("lauf.sck");
    const Image saved = test::readBytes(path);
    setField(d.ev().header.name, "Ge\xE4" "ndert");
    markChanged(d.ev(), d.session.options, d.ui);
    // Marking twice still gives a single " *" in the title.
    markChanged(d.ev(), d.session.options, d.ui);
    EXPECT_EQ(test::readBytes(autoSaveFileName(path)), buildEventImage(d.ev()));
    // The event file itself is untouched; only the auto-save file receives the change.
    EXPECT_EQ(test::readBytes(path), saved);
    EXPECT_TRUE(d.ev().document.changed);
    EXPECT_EQ(d.ui.windowTitle, d.title(path) + " *");
}

// With automatic saving on, a change is written straight to the event file.
TEST(Document, AutomaticSavingWritesTheEventFileItself) {
    Desk d;
    const std::string path = d.openUnder("lauf.sck");
    // Switching it on copies the current file to the backup name at once.
    toggleAutoSave(d.session);  // switching it on writes the backup copy at once
    EXPECT_EQ(d.session.options.autoSave, 1);
    EXPECT_EQ(test::readBytes(backupFileName(path)), test::readBytes(path));

    setField(d.ev().header.name, "Ge\xE4" "ndert");
    markChanged(d.ev(), d.session.options, d.ui);
    EXPECT_EQ(test::readBytes(path), buildEventImage(d.ev()));
    // No auto-save file is written, and the document counts as saved again.
    EXPECT_FALSE(std::filesystem::exists(autoSaveFileName(path)));
    EXPECT_FALSE(d.ev().document.changed);
    EXPECT_EQ(d.ui.windowTitle, d.title(path));

    // When that save fails the change stays unsaved and the title says so.
    setField(d.ev().document.fileName, d.dir.file("fehlt/lauf.sck"));
    markChanged(d.ev(), d.session.options, d.ui);
    EXPECT_EQ(d.ui.last(), kSaveFailed);
    EXPECT_TRUE(d.ev().document.changed);
    // The title keeps the path shown before and gains the unsaved mark.
    EXPECT_EQ(d.ui.windowTitle, d.title(path) + " *");
}

// Closing proceeds when nothing is unsaved, on No, or after a successful save; Cancel, a cancelled
// dialog or a failed save keep the program open.
TEST(Document, ClosePromptKeepsTheProgramOpenUnlessSavedOrDeclined) {
    const std::string question = "Es wurden \xC4" "nderungen der Veranstaltungsdaten vorgenommen, die noch nicht "
                                 "gespeichert sind.\n\n Sollen die \xC4" "nderungen jetzt gespeichert werden?";
    struct Case {
        const char* name;
        bool changed;
        Answer answer;
        std::optional<std::string> saveAs;
        bool closes;
    };
    const Case cases[] = {
        {"unchanged", false, Answer::Yes, {}, true},
        {"cancel", true, Answer::Cancel, {}, false},
        {"no", true, Answer::No, {}, true},
        {"save", true, Answer::Yes, "neu.sck", true},
        {"save cancelled", true, Answer::Yes, std::nullopt, false},
        {"save fails", true, Answer::Yes, "fehlt/neu.sck", false},
    };
    for (const Case& c : cases) {
        Desk d;
        const std::string current = d.openUnder("alt.sck");
        d.ev().document.changed = c.changed;
        d.ui.answers = {c.answer};
        // The save dialog opens only when a changed event is answered with Yes.
        if (c.changed && c.answer == Answer::Yes)
            d.ui.files.push_back(c.saveAs ? std::optional(d.dir.file(*c.saveAs)) : std::nullopt);
        EXPECT_EQ(confirmClose(d.session), c.closes) << c.name;
        if (!c.changed) {
            EXPECT_TRUE(d.ui.shown.empty()) << c.name;
            continue;
        }
        ASSERT_FALSE(d.ui.shown.empty()) << c.name;
        EXPECT_EQ(d.ui.shown[0].text, question) << c.name;
        EXPECT_EQ(d.ui.shown[0].buttons, Buttons::YesNoCancel) << c.name;
        if (!d.ui.fileDialogs.empty()) {
            EXPECT_EQ(d.ui.fileDialogs[0].proposedName, current) << c.name;
        }
    }
}

// A new event resets the data; confirming the form fills the header and saves under a name chosen
// in the dialog.
TEST(Document, NewEventResetsAndIsSavedUnderAChosenName) {
    Desk d;
    // The clock's local time supplies the form's default date; the year is checked below.
    d.clock.local = LocalTime{2026, 1, 1, 10, 0, 0, 0, 4};
    d.openUnder("alt.sck");
    setField(d.ev().header.organiser, "LG Elbe");
    d.ev().participantCount = 1;
    d.ev().participants[0].bib = 3;
    // Answers the reset question that newEventCommand asks for the open event.
    d.ui.answers = {Answer::Yes};
    ASSERT_TRUE(newEventCommand(d.session));
    EXPECT_EQ(d.ev().participantCount, 0);
    EXPECT_FALSE(d.ev().document.open);
    EXPECT_EQ(d.ev().document.fileName[0], '\0');
    EXPECT_EQ(d.ui.windowTitle, kCaption);

    // In create mode, the form starts with empty text fields and the clock's year.
    EventDataForm form = openEventDataForm(d.ev(), EventDataMode::Create, d.clock.localTime());
    EXPECT_EQ(eventDataTitle(EventDataMode::Create), "Erstelle neue Veranstaltung");
    EXPECT_TRUE(form.name.empty());
    EXPECT_TRUE(form.organiser.empty());
    EXPECT_EQ(form.year, 2026);
    form.name = "Neujahrslauf";
    form.location = "K\xF6ln";
    // Filling special ranking name 1 sets bit 1 of the mask, giving 2.
    form.specialRankingNames[1] = "Teams";
    const std::string path = d.dir.file("neu.sck");
    d.ui.files.push_back(path);
    ASSERT_TRUE(confirmNewEvent(d.session, form));

    const EventHeader& h = d.ev().header;
    EXPECT_STREQ(h.name, "Neujahrslauf");
    // The organiser set before the reset survives, because the form left it empty.
    EXPECT_STREQ(h.organiser, "LG Elbe");  // an empty field keeps what the header had
    EXPECT_STREQ(h.dateText, "01.01.2026");
    EXPECT_EQ(h.specialRankingMask, 2u);
    // The folder name joins the location (with its special letter written out) and the date as
    // yyyymmdd.
    EXPECT_STREQ(d.ev().certificateFolder, "Urkunden_Koeln_20260101");
    EXPECT_TRUE(d.ev().document.open);
    EXPECT_FALSE(d.ev().document.changed);
    EXPECT_EQ(test::readBytes(path), buildEventImage(d.ev()));
    EXPECT_EQ(d.ui.windowTitle, d.title(path));
}

// Confirming changed event data enforces the field rules, rebuilds the derived names and records
// the change.
TEST(Document, ChangingTheEventDataRebuildsNamesAndRecordsTheChange) {
    Desk d;
    const std::string path = d.openUnder("lauf.sck");
    EventHeader& h = d.ev().header;
    setField(h.name, "Alt");
    setField(h.location, "Celle");
    setField(h.specialRankingNames[0], "Firmen");
    h.specialRankingMask = 1;
    h.date = CalendarDate{2024, 5, 3, 1, 0, 0, 0, 0};

    EventDataForm form = openEventDataForm(d.ev(), EventDataMode::Change, d.clock.localTime());
    EXPECT_EQ(eventDataTitle(EventDataMode::Change), "\xC4" "ndere Veranstaltungsdaten");
    EXPECT_EQ(form.name, "Alt");
    EXPECT_EQ(form.day, 1);
    EXPECT_EQ(form.month, 5);
    // A cleared name is not taken; the header keeps "Alt".
    form.name.clear();
    // The 300-character kind is cut to 255 characters.
    form.kind = std::string(300, 'k');
    form.specialRankingNames[0].clear();
    // With name 0 cleared and name 7 set, the mask changes from 1 to 0x80.
    form.specialRankingNames[7] = "Schulen";
    form.day = 31;
    // 31 June does not exist, so the whole date stays 01.05.2024, and the folder name uses that
    // date.
    form.month = 6;  // no 31st of June: the date stays
    confirmEventDataChange(d.session, form);

    EXPECT_STREQ(h.name, "Alt");
    EXPECT_EQ(std::string(h.kind), std::string(255, 'k'));
    EXPECT_EQ(h.specialRankingNames[0][0], '\0');
    EXPECT_EQ(h.specialRankingMask, 0x80u);
    EXPECT_STREQ(h.dateText, "01.05.2024");
    EXPECT_STREQ(d.ev().certificateFolder, "Urkunden_Celle_20240501");
    EXPECT_TRUE(d.ev().document.changed);
    // The change goes through markChanged: it is flagged and written to the auto-save file.
    EXPECT_EQ(test::readBytes(autoSaveFileName(path)), buildEventImage(d.ev()));
}

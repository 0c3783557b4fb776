#pragma once
// The main window's commands as data: the menu with every command number and text,
// the toolbar, and the views.

#include <cstdint>
#include <span>

namespace zielora {

inline constexpr char kProgramName[] = "Zielora (qx)";
inline constexpr char kProgramVersion[] = "1.0.0.4b";

// The content of the window: 1 is the participant list, every other view the text field.
enum ViewKind : int {
    kViewParticipants = 1,
    kViewResults = 2,
    kViewLiveTiming = 3,
    kViewNewDetections = 4,
    kViewCompetitions = 5,
    kViewAgeClasses = 6,
    kViewResultLayouts = 7,
    kViewTeams = 8,
};

// Command numbers the window refers to by name.
enum WindowCommand : int {
    kCmdLoadEvent = 40001,
    kCmdSaveEvent = 40002,
    kCmdSaveEventAs = 40003,
    kCmdNewEvent = 40004,
    kCmdChangeEventData = 40005,
    kCmdConnectLinkedEvent = 40007,
    kCmdExit = 40008,
    kCmdNewCompetition = 40020,
    kCmdChangeCompetition = 40021,
    kCmdAgeClassEditor = 40030,
    kCmdImportAgeClasses = 40031,
    kCmdExportAgeClass = 40032,
    kCmdDeleteAgeClass = 40033,
    kCmdEditParticipant = 40040,
    kCmdUpdateAgeClasses = 40045,
    kCmdImportTeams = 40046,
    kCmdEditTeamList = 40047,
    kCmdTeamsFromParticipants = 40048,
    kCmdClearAllTimes = 40070,
    kCmdReadTransponders = 40072,
    kCmdClearTiming = 40073,
    kCmdViewParticipants = 40080,
    kCmdViewResults = 40081,
    kCmdViewLiveTiming = 40082,
    kCmdViewNewDetections = 40083,
    kCmdViewCompetitions = 40084,
    kCmdViewAgeClasses = 40085,
    kCmdViewResultLayouts = 40086,
    kCmdViewTeams = 40087,
    kCmdRemoteViewStart = 40088,
    kCmdRemoteViewShow = 40089,
    kCmdRemoteViewEnd = 40090,
    kCmdComputeResults = 40100,
    kCmdResultLayouts = 40104,
    kCmdTimingLogFirst = 40142,
    kCmdTimingLogLast = 40147,
    kCmdAllowLinks = 40148,
    kCmdHelpAgeClassFile = 40170,
    kCmdHelpParticipantFile = 40171,
    kCmdHelpTeamFile = 40172,
    kCmdHelpTransponderFile = 40174,
    kCmdVersion = 40176,
    kCmdInfo = 40177,
    kCmdSortFirst = 40501,   // toolbar "Name" .. "AK": participant-list sort keys 1..7
    kCmdSortLast = 40507,
};

enum class Mark : std::uint8_t { None, Check, Radio };

// One menu line. Entries of the same menu (and submenu) appear in table order.
struct MenuEntry {
    const char* menu;     // top-level menu title (UTF-8)
    const char* submenu;  // submenu title, nullptr for an item directly in the menu
    int id;               // command number, 0 for a separator
    const char* text;     // UTF-8
    Mark mark;
};

// One toolbar button; id 0 is a separator.
struct ToolbarEntry {
    int id;
    const char* text;  // UTF-8
};

std::span<const MenuEntry> menuEntries();
std::span<const ToolbarEntry> toolbarEntries();

inline bool isSortCommand(int id) { return id >= kCmdSortFirst && id <= kCmdSortLast; }

// The timing-log option that a logging command switches (0..5), -1 for other commands.
int timingLogOption(int id);

}  // namespace zielora

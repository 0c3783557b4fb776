#pragma once
// The event file: one little-endian byte image of the event header, the competitions,
// the user age-class sets, the participants, the detections, the layouts and the team
// list. The same image travels over the link between two instances.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/event.h"
#include "platform/ui.h"

namespace zielora {

inline constexpr std::uint32_t kEventFileMagic = 0x21061963;
inline constexpr std::uint32_t kEventFileEndMarker = 0x36916012;
inline constexpr std::uint32_t kEventFileVersion = 3;

// Where an image comes from. A file image may lack the end marker and has the texts of
// its certificate lines cleaned; a link image must end with the marker and keeps them.
enum class ImageSource { File, Link };

// The image of the event in the current format (version 3).
std::vector<std::uint8_t> buildEventImage(const Event& event);

// Reads an image of format version 1..3 into an event that the caller has reset.
// The whole image is checked before anything is stored: a damaged image is refused with
// a message and leaves the event as it was. Fills the header, competitions, user
// age-class sets (from the first free slot), participants with the bib index,
// detections, both layout tables and the team list. The caller then recomputes the age
// classes and replays the detections.
bool parseEventImage(Event& event, const std::uint8_t* bytes, std::size_t length, Ui& ui, ImageSource source);

// Writes the image to `path`. A regular file is replaced only once the new content is
// completely on disk, so a failed save leaves the previous file as it was. Shows
// "Achtung: Fehler beim Speichern der Veranstaltungsdatei!" on any failure.
// The caller marks the event open on success.
bool saveEventFile(const Event& event, const std::string& path, Ui& ui);

// Writes `size` bytes as the new content of `path`, checking every write, the flush to
// disk and the close. A new or regular file is written under a temporary name in the
// same folder and renamed over the target; a device or pipe is written directly.
bool replaceFileContents(const std::string& path, const std::uint8_t* data, std::size_t size);

// Companion files: the backup copy and the automatic save beside the event file.
std::string backupFileName(const std::string& path);
std::string autoSaveFileName(const std::string& path);

}  // namespace zielora

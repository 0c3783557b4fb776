/*
 * Two helpers that need no widgets. One finds an event file path on the command line and splits it
 * into folder and name; the other formats a local time the way ctime does.
 */
#include "app/shell.h"

#include "core/text.h"

namespace zielora {

std::optional<StartFile> eventFileFromCommandLine(std::string_view line) {
    // Lines of four characters or fewer are rejected, so ".sck" alone names no file.
    if (line.size() <= 4) return std::nullopt;
    std::string_view path = line;
    // A leading quote is removed, and a trailing one if present; "\"C:\\a\\b.sck\"" becomes
    // C:\a\b.sck.
    if (path.front() == '"') {
        path.remove_prefix(1);
        if (!path.empty() && path.back() == '"') path.remove_suffix(1);
    }
    // The length is checked again after the quotes are removed.
    if (path.size() < 4 || path.substr(path.size() - 4) != ".sck") return std::nullopt;

    StartFile file;
    const std::size_t split = path.find_last_of("\\/");
    if (split == std::string_view::npos) {
        file.fileName = path;
    } else {
        // A separator at position 0 keeps it as the folder; "/x.sck" gives the folder "/" and the
        // name "x.sck".
        file.directory = split == 0 ? path.substr(0, 1) : path.substr(0, split);
        file.fileName = path.substr(split + 1);
    }
    if (file.fileName.size() > kStartFileNameLimit) file.fileName.resize(kStartFileNameLimit);
    return file;
}

std::string ctimeText(const LocalTime& time) {
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const char* day = time.dayOfWeek >= 0 && time.dayOfWeek < 7 ? kDays[time.dayOfWeek] : "???";
    const char* month = time.month >= 1 && time.month <= 12 ? kMonths[time.month - 1] : "???";
    // %3d pads the day to three characters including the space, so day 5 gives "Jun  5". %.2d
    // zero-pads the time fields, so hour 7 gives "07".
    return formatText("%.3s %.3s%3d %.2d:%.2d:%.2d %d", day, month, time.day, time.hour, time.minute, time.second,
                      time.year);
}

}  // namespace zielora

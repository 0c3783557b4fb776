#pragma once
// What the domain code needs from the user interface: message boxes, questions,
// file dialogs, the status bar and the window title.
//
// All texts crossing this interface are Windows-1252 bytes; the implementation
// converts at the edge. File paths are the platform's own bytes (UTF-8 here).

#include <optional>
#include <string>

namespace zielora {

enum class Icon { None, Information, Warning, Error, Question };
enum class Buttons { Ok, YesNo, YesNoCancel };
enum class Answer { Ok, Yes, No, Cancel };

struct FileDialog {
    std::string title;
    std::string filterName;        // e.g. "Event Datei (*.sck)"
    std::string filterPattern;     // e.g. "*.sck"
    std::string defaultExtension;  // without dot, e.g. "sck"
    std::string initialDirectory;
    std::string proposedName;      // save dialogs only
};

inline constexpr char kCaption[] = "Zielora (qx)";

class Ui {
public:
    virtual ~Ui() = default;

    virtual void message(const std::string& text, const std::string& caption, Icon icon) = 0;
    // Yes/No or Yes/No/Cancel; `defaultNo` makes No the default button.
    virtual Answer ask(const std::string& text, const std::string& caption, Buttons buttons, Icon icon,
                       bool defaultNo = false) = 0;
    virtual std::optional<std::string> openFile(const FileDialog& dialog) = 0;
    virtual std::optional<std::string> saveFile(const FileDialog& dialog) = 0;

    // Status bar part 0..4.
    virtual void setStatus(int part, const std::string& text) = 0;

    virtual std::string title() const = 0;
    virtual void setTitle(const std::string& title) = 0;
};

}  // namespace zielora

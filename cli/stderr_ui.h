#pragma once
// The user interface of the command line: messages and questions go to a stream
// (stderr), questions take their safe answer unless every question is to be
// answered with Yes, and file dialogs take the paths given on the command line.

#include <cstdio>
#include <deque>
#include <string>

#include "platform/ui.h"

namespace zielora {

class StderrUi final : public Ui {
public:
    // `cp1252` writes the program's bytes unchanged, otherwise UTF-8.
    StderrUi(std::FILE* stream, bool cp1252, bool yesToAll);

    void message(const std::string& text, const std::string& caption, Icon icon) override;
    Answer ask(const std::string& text, const std::string& caption, Buttons buttons, Icon icon,
               bool defaultNo = false) override;
    // The next path queued with `addFile`; without one the dialog counts as cancelled.
    std::optional<std::string> openFile(const FileDialog& dialog) override;
    std::optional<std::string> saveFile(const FileDialog& dialog) override;
    void setStatus(int part, const std::string& text) override;
    std::string title() const override { return title_; }
    void setTitle(const std::string& title) override { title_ = title; }

    // A path that answers the next file dialog.
    void addFile(std::string path) { files_.push_back(std::move(path)); }

    // Writes Windows-1252 text in the stream's encoding.
    void write(const std::string& text);

private:
    std::optional<std::string> nextFile(const FileDialog& dialog);

    std::FILE* stream_;
    bool cp1252_;
    bool yesToAll_;
    std::deque<std::string> files_;
    std::string status_[5];
    std::string title_ = kCaption;
};

// Windows-1252 text for a terminal or file: unchanged with `cp1252`, otherwise
// converted to UTF-8 with "\r\n" line ends shortened to "\n".
std::string outputText(const std::string& text, bool cp1252);

}  // namespace zielora

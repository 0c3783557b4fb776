#pragma once
// A Ui for tests and the command line: records every message and answers
// questions from a queue (or with a fixed default when the queue is empty).

#include <deque>
#include <string>
#include <vector>

#include "platform/ui.h"

namespace zielora {

class ScriptedUi : public Ui {
public:
    struct Shown {
        std::string text;
        std::string caption;
        Icon icon;
        Buttons buttons;  // Ok for plain messages
        bool defaultNo = false;  // questions whose default button is No
    };

    std::vector<Shown> shown;               // messages and questions in order
    std::deque<Answer> answers;             // answers to the next questions
    std::deque<std::optional<std::string>> files;  // answers to the next file dialogs
    std::vector<FileDialog> fileDialogs;    // file dialogs in order
    std::string status[5];
    std::string windowTitle = "Zielora (qx)";
    // Answer given when the queue is empty: the safe one (No, or Cancel with three buttons).
    bool yesToAll = false;

    void message(const std::string& text, const std::string& caption, Icon icon) override;
    Answer ask(const std::string& text, const std::string& caption, Buttons buttons, Icon icon,
               bool defaultNo) override;
    std::optional<std::string> openFile(const FileDialog& dialog) override;
    std::optional<std::string> saveFile(const FileDialog& dialog) override;
    void setStatus(int part, const std::string& text) override;
    std::string title() const override { return windowTitle; }
    void setTitle(const std::string& title) override { windowTitle = title; }

    // Text of the last message or question, empty when none was shown.
    std::string last() const { return shown.empty() ? std::string() : shown.back().text; }
};

}  // namespace zielora

/*
 * Implements the scripted Ui: messages and questions are recorded in shown, and ask and the file
 * dialogs take answers from the front of their queues. An empty queue gives a fixed default.
 */
#include "platform/scripted_ui.h"

namespace zielora {

void ScriptedUi::message(const std::string& text, const std::string& caption, Icon icon) {
    shown.push_back({text, caption, icon, Buttons::Ok});
}

Answer ScriptedUi::ask(const std::string& text, const std::string& caption, Buttons buttons, Icon icon,
                       bool defaultNo) {
    shown.push_back({text, caption, icon, buttons, defaultNo});
    if (!answers.empty()) {
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    if (yesToAll) return Answer::Yes;
    // With an empty queue, yesToAll gives Yes; otherwise it is Cancel for YesNoCancel and No for
    // any other buttons.
    return buttons == Buttons::YesNoCancel ? Answer::Cancel : Answer::No;
}

std::optional<std::string> ScriptedUi::openFile(const FileDialog& dialog) {
    fileDialogs.push_back(dialog);
    if (files.empty()) return std::nullopt;
    auto f = files.front();
    files.pop_front();
    return f;
}

// Save dialogs share the files queue and the fileDialogs record with open dialogs.
std::optional<std::string> ScriptedUi::saveFile(const FileDialog& dialog) { return openFile(dialog); }

void ScriptedUi::setStatus(int part, const std::string& text) {
    // Parts outside 0 to 4 are ignored.
    if (part >= 0 && part < 5) status[part] = text;
}

}  // namespace zielora

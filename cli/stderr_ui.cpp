/*
 * Implements the command-line Ui: messages, questions and file-dialog notices become lines on the
 * stream, converted from Windows-1252 to UTF-8 unless cp1252 output was asked for. Questions get
 * an answer without input, and that answer is echoed. File dialogs take the paths queued by
 * addFile, first in, first out.
 */
#include "cli/stderr_ui.h"

#include "core/cp1252.h"

namespace zielora {

namespace {

const char* answerText(Answer answer) {
    switch (answer) {
        case Answer::Yes: return "Ja";
        case Answer::No: return "Nein";
        case Answer::Cancel: return "Abbrechen";
        case Answer::Ok: break;
    }
    return "Ok";
}

}  // namespace

std::string outputText(const std::string& text, bool cp1252) {
    if (cp1252) return text;
    std::string out = toUtf8(text);
    std::string::size_type at = 0;
    while ((at = out.find("\r\n", at)) != std::string::npos) out.erase(at, 1);
    return out;
}

StderrUi::StderrUi(std::FILE* stream, bool cp1252, bool yesToAll)
    : stream_(stream), cp1252_(cp1252), yesToAll_(yesToAll) {}

void StderrUi::write(const std::string& text) {
    const std::string out = outputText(text, cp1252_);
    std::fwrite(out.data(), 1, out.size(), stream_);
    std::fflush(stream_);
}

void StderrUi::message(const std::string& text, const std::string& caption, Icon) {
    write(caption + ": " + text + "\n");
}

Answer StderrUi::ask(const std::string& text, const std::string& caption, Buttons buttons, Icon, bool) {
    Answer answer = Answer::Ok;
    if (buttons != Buttons::Ok) {
        // Yes/No/Cancel questions fall back to Cancel and other choices to No; with --yes every
        // question that is not a plain Ok is answered Yes.
        const Answer safe = buttons == Buttons::YesNoCancel ? Answer::Cancel : Answer::No;
        answer = yesToAll_ ? Answer::Yes : safe;
    }
    write(caption + ": " + text + "\n-> " + answerText(answer) + "\n");
    return answer;
}

std::optional<std::string> StderrUi::nextFile(const FileDialog& dialog) {
    // An empty queue counts as a cancelled dialog, and the dialog's title is reported with that
    // outcome.
    if (files_.empty()) {
        write(dialog.title + ": keine Datei angegeben\n");
        return std::nullopt;
    }
    std::string path = std::move(files_.front());
    files_.pop_front();
    return path;
}

std::optional<std::string> StderrUi::openFile(const FileDialog& dialog) { return nextFile(dialog); }
std::optional<std::string> StderrUi::saveFile(const FileDialog& dialog) { return nextFile(dialog); }

void StderrUi::setStatus(int part, const std::string& text) {
    // Parts outside 0..4 are ignored; the stored statuses are never written to the stream.
    if (part >= 0 && part < 5) status_[part] = text;
}

}  // namespace zielora

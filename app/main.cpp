// zielora: the desktop program.
//
//   zielora [EVENT.sck] [--screenshot FILE]
//
// An event file named on the command line is loaded at start; otherwise the start
// option dialog asks how to begin. --screenshot saves a picture of the window a
// moment after it appeared and ends the program (for checks without a screen).

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <string>
#include <unistd.h>

#include "app/main_window.h"
#include "app/qt_ui.h"
#include "app/shell.h"
#include "core/master_data.h"
#include "core/text.h"
#include "platform/clock.h"
#include "platform/message_queue.h"
#include "session/session.h"
#include "timing/ubidium.h"

using namespace zielora;

namespace {

constexpr std::size_t kLastDirectoryLimit = 1000;

struct Arguments {
    std::string commandLine;  // everything but our own flags, joined by blanks
    std::string screenshot;
};

Arguments readArguments(const QStringList& list) {
    Arguments args;
    for (qsizetype k = 1; k < list.size(); ++k) {
        if (list[k] == QLatin1String("--screenshot") && k + 1 < list.size()) {
            args.screenshot = QFile::encodeName(list[++k]).toStdString();
            continue;
        }
        if (!args.commandLine.empty()) args.commandLine += ' ';
        args.commandLine += QFile::encodeName(list[k]).toStdString();
    }
    return args;
}

// Makes the folder of the event file the working directory. Returns the name to
// load: the bare file name, or the whole path when the folder cannot be entered.
std::string enterStartFolder(const StartFile& file) {
    if (file.directory.empty()) return file.fileName;
    if (::chdir(file.directory.c_str()) == 0) return file.fileName;
    return file.directory + '/' + file.fileName;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const Arguments args = readArguments(QApplication::arguments());
    const std::optional<StartFile> startFile = eventFileFromCommandLine(args.commandLine);
    const std::string startName = startFile ? enterStartFolder(*startFile) : std::string();

    QtUi ui;
    SystemClock clock;
    MessageQueue queue;
    UbidiumLibrary ubidium;
    Session session(ui, clock);  // starts with an empty event
    const std::string cwd = QFile::encodeName(QDir::currentPath()).toStdString();
    setField(session.ev().document.lastDirectory, std::string_view(cwd).substr(0, kLastDirectoryLimit));
    // Runners and clubs for the participant dialog's search, when their files are here.
    loadMasterData(session.masterData, ".");

    int status = 0;
    {
        MainWindow window(session, queue);
        ui.attach(&window, window.statusParts());
        window.setStartFileName(startName);
        window.show();
        if (startFile)
            queue.post({WM_COMMAND, kCmdLoadEvent, 1, nullptr});
        else
            queue.post({WM_SHOW_START_OPTIONS, 0, 1, nullptr});

        if (!args.screenshot.empty()) {
            QTimer::singleShot(1500, &window, [&window, &args] {
                // The whole screen shows open dialogs too; without a screen, the window alone.
                QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
                if (shot.isNull()) shot = window.grab();
                shot.save(QFile::decodeName(args.screenshot.c_str()));
                QApplication::exit(0);
            });
        }
        status = QApplication::exec();
    }
    shutdownUbidium(ubidium);
    return status;
}

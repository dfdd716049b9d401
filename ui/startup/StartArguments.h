// The window program's arguments, read with QCommandLineParser: --help and --version, answered before
// the application and with it any window system is made, and the file to open.
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <optional>

class StartArguments {
public:
    StartArguments();

    // Reads the arguments as main has them and answers --help or --version on standard output; the
    // status returned then ends the program. Options that Qt reads itself (-platform, -session…)
    // are left for the application.
    std::optional<int> AnswerBeforeStart(int argc, char *argv[]);
    // Reads the arguments the application left, Qt's own taken out: the file to open. An unknown
    // option is told on standard error, and the status returned ends the program.
    std::optional<int> ReadAfterStart(const QStringList &arguments);
    // The file named, or empty.
    const QString &File() const { return file_; }

private:
    QCommandLineParser parser_;
    QCommandLineOption help_;
    QCommandLineOption version_;
    QString file_;
};

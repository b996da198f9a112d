#pragma once

#include <QStringList>

// solvirta [address…] [--help] [--version]
struct CommandLine {
    enum class Action { Run, Help, Version, Error };

    Action action = Action::Run;
    QStringList addresses; // each opens in a new tab
    QString error;         // for the user, in Russian

    // `args` without the program's own name.
    static CommandLine parse(const QStringList &args);
    static QString helpText(const QString &dataFolder);
    static QString versionText();
};

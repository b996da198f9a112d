#pragma once

#include <QString>

// The program's two folders, decided once at start-up and handed down (tests
// give temporary ones): the program directory, where the executables and the
// shipped files are, and the data folder, where every file the program reads
// and writes for the user lives. In a portable copy they are the same folder.
class ProgramDir {
public:
    ProgramDir() = default;
    // A portable copy: data beside the program.
    explicit ProgramDir(const QString &path);
    ProgramDir(const QString &programPath, const QString &dataPath);

    // The running program's folders (common/datalocation.h decides); the data
    // folder and its Base/ are made when missing.
    static ProgramDir ofApplication();

    // The data folder with a trailing '/'.
    const QString &path() const { return m_data; }
    // The data folder followed by a relative path such as "Base/catBase.kd".
    QString file(const QString &relative) const { return m_data + relative; }

    const QString &programPath() const { return m_program; }
    QString programFile(const QString &relative) const { return m_program + relative; }
    // A shipped file or folder (wallpapers, skins): the user's own when the
    // data folder has one, else the one shipped with the program.
    QString shippedFile(const QString &relative) const;

    bool isPortable() const { return m_data == m_program; }

private:
    QString m_program;
    QString m_data;
};

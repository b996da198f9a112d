#pragma once

#include <QString>

// The folder every data file of the program lives in. Computed once at
// start-up (the executable's folder) and handed down, so tests can use a
// temporary one.
class ProgramDir {
public:
    ProgramDir() = default;
    explicit ProgramDir(const QString &path);

    static ProgramDir ofApplication();

    // The folder with a trailing '/'.
    const QString &path() const { return m_path; }
    // The folder followed by a relative path such as "Base/catBase.kd".
    QString file(const QString &relative) const { return m_path + relative; }

private:
    QString m_path;
};

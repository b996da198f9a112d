/*
 * Reads and writes the session settings through IniFile. The restore flag lives in the Session
 * section. The Tabs section holds a count followed by the keys Tab1, Tab2 and so on.
 */
#include "sessionfile.h"

#include "common/inifile.h"

namespace {
const QString kOptions = QStringLiteral("Session");
const QString kRestore = QStringLiteral("RestoreTabs");
const QString kTabs = QStringLiteral("Tabs");
const QString kCount = QStringLiteral("Count");
QString tabKey(int i) {
    // Keys are numbered from 1: index 0 becomes "Tab1".
    return QStringLiteral("Tab%1").arg(i + 1);
}
} // namespace

SessionFile SessionFile::read(const QString &path) {
    const IniFile ini = IniFile::load(path);
    SessionFile s;
    s.restoreTabs = ini.readBool(kOptions, kRestore, false);
    const auto count = IniFile::parseInteger(ini.readString(kTabs, kCount, QString()));
    // A missing, non-numeric, zero or negative count gives no tabs, and at most 1000 keys are read
    // however large the count; empty addresses are skipped.
    for (qint64 i = 0; count && i < std::min<qint64>(*count, 1000); ++i) {
        const QString address = ini.readString(kTabs, tabKey(int(i)), QString());
        if (!address.isEmpty()) s.tabs << address;
    }
    return s;
}

bool SessionFile::write(const QString &path, QString *error) const {
    // Loading the existing file first makes the write keep entries this struct does not know
    // about.
    IniFile ini = IniFile::load(path);
    ini.writeBool(kOptions, kRestore, restoreTabs);
    ini.writeString(kTabs, kCount, QString::number(tabs.size()));
    for (int i = 0; i < tabs.size(); ++i)
        ini.writeString(kTabs, tabKey(i), tabs[i]);
    return ini.save(error);
}

#pragma once

#include "bookmarks/bookmarkslot.h"

#include <QString>

// conf.ini: the main window's state, read at creation and written at close.
struct MainSettings {
    static constexpr int SlotCount = BookmarkSlots::Count;
    static inline const QString DefaultSkin = QStringLiteral("DarkMetro (internal)");

    QString skinName = DefaultSkin;
    bool showBookmarksBar = true; // N5
    BookmarkSlots::States bookmarks = BookmarkSlots::defaults();
    static QString slotSection(int index) { return QStringLiteral("tlbfu%1").arg(index + 1); }

    // Missing entries keep the values `defaults` holds.
    static MainSettings read(const QString &path, const MainSettings &defaults);
    static MainSettings read(const QString &path) { return read(path, MainSettings()); }
    // All 32 entries in file order; every other line of the file is kept.
    bool write(const QString &path, QString *error) const;
};

// conf2.ini: read by the main window at its show step and by the settings
// dialog at its creation; written by that dialog's "Ok".
struct StartSettings {
    QString homePage;           // edtHome/text
    QString wallpaperFile;      // flwall/Filename
    bool backgroundOff = false; // chkbfon/Checked

    // Missing entries keep the values `defaults` holds.
    static StartSettings read(const QString &path, const StartSettings &defaults);
    static StartSettings read(const QString &path) { return read(path, StartSettings()); }
    // The home page always; the wallpaper and then the background switch only
    // when a wallpaper is chosen. Every other entry of the file is kept.
    static bool writeChoice(const QString &path, const QString &homePage,
                            const QString &wallpaperFile, bool backgroundOff, QString *error);
};

#pragma once

#include <QString>
#include <array>

// conf.ini: the main window's state, read at creation and written at close.
struct BookmarkSlotState {
    bool visible = false;
    QString caption; // the bookmark's address
};

struct MainSettings {
    static constexpr int SlotCount = 15;
    static inline const QString DefaultSkin = QStringLiteral("DarkMetro (internal)");

    QString skinName = DefaultSkin;
    bool showBookmarksBar = true; // N5
    std::array<BookmarkSlotState, SlotCount> bookmarks = defaultSlots();

    static std::array<BookmarkSlotState, SlotCount> defaultSlots();
    static QString slotSection(int index) { return QStringLiteral("tlbfu%1").arg(index + 1); }

    // Missing entries keep the values `defaults` holds.
    static MainSettings read(const QString &path, const MainSettings &defaults);
    static MainSettings read(const QString &path) { return read(path, MainSettings()); }
    // All 32 entries in file order; every other line of the file is kept.
    bool write(const QString &path, QString *error) const;
};

// conf2.ini as the main window reads it at its show step.
struct StartSettings {
    QString homePage;
    QString wallpaperFile;

    static StartSettings read(const QString &path);
};

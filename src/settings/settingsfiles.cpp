/*
 * Maps the two settings structs to INI sections and keys through IniFile. Each read starts from
 * the given defaults and takes every value the file has. Each write first loads the file, sets
 * only its own keys and saves it back, so all other entries stay as they were. Bookmark slot i
 * uses section tlbfu(i+1).
 */
#include "settingsfiles.h"

#include "common/inifile.h"

namespace {
const QString kSkinSection = QStringLiteral("sSkinManager1");
const QString kSkinKey = QStringLiteral("SkinName");
const QString kBarSection = QStringLiteral("N5");
const QString kChecked = QStringLiteral("Checked");
const QString kVisible = QStringLiteral("Visible");
const QString kCaption = QStringLiteral("Caption");
const QString kHomeSection = QStringLiteral("edtHome");
const QString kHomeKey = QStringLiteral("text");
const QString kWallSection = QStringLiteral("flwall");
const QString kWallKey = QStringLiteral("Filename");
const QString kBackgroundSection = QStringLiteral("chkbfon");
} // namespace

MainSettings MainSettings::read(const QString &path, const MainSettings &defaults) {
    const IniFile ini = IniFile::load(path);
    // defaults is copied whole, so any field not read below keeps its default.
    MainSettings s = defaults;
    s.skinName = ini.readString(kSkinSection, kSkinKey, defaults.skinName);
    s.showBookmarksBar = ini.readBool(kBarSection, kChecked, defaults.showBookmarksBar);
    // Slot 0 reads section tlbfu1, slot 1 reads tlbfu2, and so on up to SlotCount.
    for (int i = 0; i < SlotCount; ++i) {
        s.bookmarks[i].visible =
            ini.readBool(slotSection(i), kVisible, defaults.bookmarks[i].visible);
        s.bookmarks[i].caption =
            ini.readString(slotSection(i), kCaption, defaults.bookmarks[i].caption);
    }
    return s;
}

bool MainSettings::write(const QString &path, QString *error) const {
    IniFile ini = IniFile::load(path);
    ini.writeString(kSkinSection, kSkinKey, skinName);
    ini.writeBool(kBarSection, kChecked, showBookmarksBar);
    for (int i = 0; i < SlotCount; ++i) {
        ini.writeBool(slotSection(i), kVisible, bookmarks[i].visible);
        ini.writeString(slotSection(i), kCaption, bookmarks[i].caption);
    }
    // The changes stay in memory until save, whose result and error message report the write.
    return ini.save(error);
}

StartSettings StartSettings::read(const QString &path, const StartSettings &defaults) {
    const IniFile ini = IniFile::load(path);
    // The struct starts default-constructed, but each of its three fields is read below with the
    // matching default as fallback.
    StartSettings s;
    s.homePage = ini.readString(kHomeSection, kHomeKey, defaults.homePage);
    s.wallpaperFile = ini.readString(kWallSection, kWallKey, defaults.wallpaperFile);
    s.backgroundOff = ini.readBool(kBackgroundSection, kChecked, defaults.backgroundOff);
    return s;
}

bool StartSettings::writeChoice(const QString &path, const QString &homePage,
                                const QString &wallpaperFile, bool backgroundOff, QString *error) {
    IniFile ini = IniFile::load(path);
    ini.writeString(kHomeSection, kHomeKey, homePage);
    // With no wallpaper chosen, both the wallpaper entry and the background switch are left as the
    // file has them.
    if (!wallpaperFile.isEmpty()) {
        ini.writeString(kWallSection, kWallKey, wallpaperFile);
        ini.writeBool(kBackgroundSection, kChecked, backgroundOff);
    }
    return ini.save(error);
}

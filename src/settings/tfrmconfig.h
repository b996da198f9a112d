#pragma once

#include "common/programdir.h"
#include "settings/settingsfiles.h"
#include "ui/lazywindow.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class SkinManager;
class TFileListBox;
class TStartPicture;

// "Настройки": the home page, the wallpaper of empty tabs and the skin.
class TfrmConfig : public LazyWindow<QDialog> {
    Q_OBJECT
public:
    static inline const QString Title = QStringLiteral("Настройки");

    // The rows of the skin list, in order; row r selects "r (internal)".
    static const QStringList &skinRows();

    TfrmConfig(const ProgramDir &dir, SkinManager &skins, TStartPicture &startPicture,
               QWidget *parent);

    // Appends the item "Настройки" (Y2) to the main window's settings menu.
    void addMenuItem(QMenu *ppconfigmenu);

    QString homeText() const;
    QString conf2Path() const;
    // The controls, for a caller that works them without showing the dialog.
    using LazyWindow::ensureBuilt;

public slots:
    void Y2Click();
    void flwallChange();
    void lstSkinboxClick();
    void chkbfonClick();
    void sBitBtn1Click();
    // Only "Ok" closes the dialog: not Esc, nor the window manager.
    void reject() override {}

protected:
    void showEvent(QShowEvent *event) override;
    void buildContents() override;

private:
    void FormCreate();
    void FormShow();
    QString wallpaperFolder() const;

    ProgramDir m_dir;
    TStartPicture &m_startPicture;
    SkinManager &m_skins;
    StartSettings m_stored; // conf2.ini as read at creation
    QLineEdit *m_edtHome = nullptr;
    QLabel *m_sLabel1 = nullptr;
    TFileListBox *m_flwall = nullptr;
    QListWidget *m_lstSkinbox = nullptr;
    QPushButton *m_sBitBtn1 = nullptr;
    QCheckBox *m_chkbfon = nullptr;
    QLabel *m_sImage1 = nullptr;
};

#pragma once

#include "common/programdir.h"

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
class TfrmConfig : public QDialog {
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

private:
    void FormCreate();
    void FormShow();
    QString wallpaperFolder() const;

    ProgramDir m_dir;
    TStartPicture &m_startPicture;
    SkinManager &m_skins;
    QLineEdit *m_edtHome;
    QLabel *m_sLabel1;
    TFileListBox *m_flwall;
    QListWidget *m_lstSkinbox;
    QPushButton *m_sBitBtn1;
    QCheckBox *m_chkbfon;
    QLabel *m_sImage1;
};

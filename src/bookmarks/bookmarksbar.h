#pragma once

#include "fasturlmodel.h"

#include <QObject>
#include <array>

class MainWindowApi;
class QAction;
class QMenu;
class QToolBar;
class QToolButton;
class TfrmAddFastUrl;

// The bookmark buttons tlbfu1..tlbfu15 on the bar tlbFastUrl, the bar's
// context menu, the "Вид" item that shows the bar, and the bookmark dialog.
class BookmarksBar : public QObject {
    Q_OBJECT
public:
    static inline const QString Hint =
        QStringLiteral("Панель закладок (Можно добавить свои ссылки на панель)");

    BookmarksBar(MainWindowApi &main, QToolBar *tlbFastUrl, QMenu *viewMenu,
                 QObject *parent = nullptr);

    FastUrlModel &model() { return m_model; }
    QToolButton *button(int slot) const { return m_buttons.at(slot - 1); }
    QMenu *menu() const { return m_ppfasturl; }
    TfrmAddFastUrl *dialog() const { return m_dialog; }

    // The dialog is one of the secondary windows, created after the others.
    void createDialog();

    // conf.ini: the stored state goes into the buttons and the menu item at
    // creation, and is taken from them at close.
    void readSettings(const BookmarkSlots::States &slotStates, bool barShown);
    void collectSettings(BookmarkSlots::States &slotStates, bool &barShown) const;
    // At the show step the bar follows the menu item's check mark.
    void showAsChecked();

signals:
    // "Скрыть панель" or "Отображать панель закладок" showed or hid the bar.
    void barShownChanged(bool shown);

public slots:
    void tlbfuClick(int slot);
    void tlbfuContextPopup(int slot);
    void AddFastUrlClick();
    void EditFastUrlClick();
    void DeleteFastUrlClick();
    void HideBarClick();
    void N5Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateButton(int slot);

    MainWindowApi &m_main;
    FastUrlModel m_model;
    QToolBar *m_tlbFastUrl;
    std::array<QToolButton *, FastUrlModel::Count> m_buttons{};
    std::array<QAction *, FastUrlModel::Count> m_buttonActions{};
    QMenu *m_ppfasturl;
    QAction *m_N5;
    TfrmAddFastUrl *m_dialog = nullptr;
};

#pragma once

#include "common/textcodec.h"
#include "ui/lazywindow.h"

#include <QDialog>
#include <optional>

class CategoryFiles;
class CategoryNames;
class LinkHealth;
class LinkListEdit;
class QLineEdit;
class QListView;
class QPushButton;
class QToolButton;
class TFrameBar;

// The category editor: renames a category and rewrites its site list. Hidden,
// not destroyed, when closed, so it shows the same state when opened again.
class TfrmRedaktor : public LazyWindow<QDialog> {
    Q_OBJECT
public:
    TfrmRedaktor(const CategoryFiles &files, CategoryNames &names, TFrameBar &frbmenu,
                 LinkHealth &health, QWidget *parent = nullptr);

    static inline const QString Caption = QStringLiteral("Сольвирта - Редактор");

    // Entries added to a category's list file elsewhere: when the text area
    // holds that category, they are added to it too, so that a save keeps them.
    void appendToList(int position, const QStringList &entries);

    // The name or the list differs from what was loaded or last saved.
    bool hasUnsavedChanges() const;
    // Before the edits would be lost: asks when there are any. False when the
    // user cancelled or the save failed; the edits stay then. "Нет" puts back
    // what was loaded.
    bool confirmLeave();
    // The controls, for a caller that works them without showing the window.
    using LazyWindow::ensureBuilt;

public slots:
    void lstcatClick();
    bool btn1Click(); // false when a file was not written
    void clearNameClick();
    void clearListClick();
    // Checks the entries the text area holds now.
    void checkLinksClick();
    // Each entry that moved becomes its new address, and the list is saved.
    void replaceMovedClick();
    // The entries found dead leave the list, after a question, and it is saved.
    void removeDeadClick();

private:
    int selectedPosition() const;
    QString listText() const;
    bool save(int position);
    void selectQuietly(int position);
    void showLinkStates();

protected:
    void reject() override; // Esc and the close box
    void buildContents() override;

    const CategoryFiles &m_files;
    CategoryNames &m_names;
    TFrameBar &m_frbmenu;
    LinkHealth &m_health;
    // The encoding of the list file read into mem1 last; none means a new
    // file gets UTF-8 without a mark.
    std::optional<TextEncoding> m_mem1Encoding;

    QListView *m_lstcat = nullptr;
    QLineEdit *m_edt1 = nullptr;
    LinkListEdit *m_mem1 = nullptr;
    QToolButton *m_btn1 = nullptr;
    QPushButton *m_checkLinks = nullptr;
    QPushButton *m_replaceMoved = nullptr;
    QPushButton *m_removeDead = nullptr;

    // The category in the fields and what they held when it was loaded or saved.
    int m_position = -1;
    QString m_loadedName;
    QString m_loadedText;
    bool m_reselecting = false;
};

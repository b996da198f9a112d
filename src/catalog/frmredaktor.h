#pragma once

#include "common/textcodec.h"

#include <QDialog>
#include <optional>

class CategoryFiles;
class CategoryNames;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QToolButton;
class TFrameBar;

// The category editor: renames a category and rewrites its site list. Hidden,
// not destroyed, when closed, so it shows the same state when opened again.
class TfrmRedaktor : public QDialog {
    Q_OBJECT
public:
    TfrmRedaktor(const CategoryFiles &files, CategoryNames &names, TFrameBar &frbmenu,
                 QWidget *parent = nullptr);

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

public slots:
    void lstcatClick();
    bool btn1Click(); // false when a file was not written
    void clearNameClick();
    void clearListClick();

private:
    int selectedPosition() const;
    QString listText() const;
    bool save(int position);
    void selectQuietly(int position);

protected:
    void reject() override; // Esc and the close box

    const CategoryFiles &m_files;
    CategoryNames &m_names;
    TFrameBar &m_frbmenu;
    // The encoding of the list file read into mem1 last; none means a new
    // file gets UTF-8 without a mark.
    std::optional<TextEncoding> m_mem1Encoding;

    QListView *m_lstcat;
    QLineEdit *m_edt1;
    QPlainTextEdit *m_mem1;
    QToolButton *m_btn1;

    // The category in the fields and what they held when it was loaded or saved.
    int m_position = -1;
    QString m_loadedName;
    QString m_loadedText;
    bool m_reselecting = false;
};

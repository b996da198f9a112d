#pragma once

#include "ui/lazywindow.h"
#include "zamstore.h"

#include <QWidget>

class NotesView;
class Tfrmaddzam;

// The notes window: the file's notes are loaded at each opening, edited in
// memory, written by "Сохранить изменения" and dropped at closing.
class TfrmZametki : public LazyWindow<QWidget> {
    Q_OBJECT
public:
    // `parent` is the main window, which it opens centred on.
    TfrmZametki(const QString &notesPath, Tfrmaddzam &dialog, QWidget *parent);

    // Shows the window centred on the main window, or brings it to the front.
    void open();
    NotesView &view();

    // The list differs from the file as it was loaded or last saved.
    bool hasUnsavedChanges() const;
    // Before the window's list is dropped: asks when it has unsaved changes.
    // False when the user cancelled or the save failed; the list is kept then.
    bool confirmClose();

public slots:
    void ToolButton1Click(); // "Добавить"
    void ToolButton2Click(); // "Редактировать"
    void ToolButton3Click(); // "Удалить"
    bool ToolButton4Click(); // "Сохранить изменения"; false when the file was not written

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildContents() override;
    void FormShow();
    void FormClose();

    QString m_notesPath;
    Tfrmaddzam &m_dialog;
    NotesView *m_view = nullptr;
    bool m_open = false;
    ZamList m_saved; // the file's notes as loaded or last saved
};

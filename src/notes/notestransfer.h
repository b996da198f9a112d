#pragma once

#include <QObject>
#include <QString>

class NotesView;
class QMenu;
class QWidget;

// "Экспорт заметок" and "Импорт заметок" of the notes window: the window's
// list as Markdown, plain text or HTML, and notes from such a file appended
// to the list, unsaved until "Сохранить изменения".
class NotesTransfer : public QObject {
    Q_OBJECT
public:
    static inline const QString ExportTitle = QStringLiteral("Экспорт заметок");
    static inline const QString ImportTitle = QStringLiteral("Импорт заметок");

    // `window` parents the dialogs and messages.
    NotesTransfer(NotesView &view, QWidget *window);

    // "Экспорт заметок..." and "Импорт заметок...": each asks for the file.
    void addToMenu(QMenu *menu);

private:
    void exportClick();
    void importClick();
    // Each tells the user how it went; false when nothing was done.
    bool exportTo(const QString &path);
    bool importFrom(const QString &path);

    NotesView &m_view;
    QWidget *m_window;
    QString m_folder; // where the last file was
};

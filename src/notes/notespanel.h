#pragma once

#include <QWidget>

class NotesView;
class QPushButton;

// The narrow read-only notes panel beside the browser tabs, with the
// splitter `split2` that sizes it. Both start hidden.
class NotesPanel : public QWidget {
    Q_OBJECT
public:
    explicit NotesPanel(QWidget *parent);

    // The splitter handle, to be placed right of the panel.
    QWidget *splitter() const { return m_split2; }
    NotesView &view();
    // Shows or hides the panel together with its splitter.
    void setPanelVisible(bool visible);

    // "Просмотр заметок": the file's notes at this moment, in the panel's own
    // list; the panel is shown only when the file could be opened.
    void viewNotes(const QString &file);

public slots:
    void btnzamcloseClick();

private:
    // Its list and text wait for the first showing: the panel starts hidden.
    void build();

    NotesView *m_view = nullptr;
    QWidget *m_split2 = nullptr;
};

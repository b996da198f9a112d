#pragma once

#include <QObject>
#include <QString>

class MainWindowApi;
class ProgramDir;
class NotesPanel;
class QBoxLayout;
class QWidget;
class Tfrmaddzam;
class TfrmZametki;

// The notes on the main window: the "Заметки" button with its menu on the
// side panel strip, the notes panel in the browser area, and the two windows.
class Notes : public QObject {
    Q_OBJECT
public:
    // Adds the button to `sPanel2` and the panel with its splitter at the
    // left of `browserArea`.
    Notes(MainWindowApi &main, const ProgramDir &dir, QWidget *sPanel2, QBoxLayout *browserArea,
          QObject *parent);

    // The note dialog, then the notes window, owned by the main window.
    void createWindows();

    NotesPanel *panel() const { return m_pnlzam; }
    TfrmZametki *window() const { return m_frmZametki; }

public slots:
    void mnuZamViewClick();   // "Просмотр заметок"
    void mnuZamEditorClick(); // "Редактор заметок"

private:
    MainWindowApi &m_main;
    QString m_notesPath;
    NotesPanel *m_pnlzam = nullptr;
    Tfrmaddzam *m_frmaddzam = nullptr;
    TfrmZametki *m_frmZametki = nullptr;
};

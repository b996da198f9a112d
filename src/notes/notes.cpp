/*
 * Builds the notes part of the main window in two steps: the constructor places the menu button
 * and the hidden notes panel, and createWindows later makes the two dialogs. The menu's actions
 * reach the panel and the notes window, both working on the one notes file path taken from the
 * program folder.
 */
#include "notes.h"

#include "common/programdir.h"
#include "notespanel.h"
#include "tfrmaddzam.h"
#include "tfrmzametki.h"
#include "ui/icons.h"
#include "ui/mainwindowapi.h"
#include "zamstore.h"

#include <QBoxLayout>
#include <QMenu>
#include <QToolButton>

Notes::Notes(MainWindowApi &main, const ProgramDir &dir, QWidget *sPanel2, QBoxLayout *browserArea,
             QObject *parent)
    : QObject(parent), m_main(main), m_notesPath(dir.file(NotesFileName)) {
    auto *button = new QToolButton(sPanel2);
    button->setObjectName(QStringLiteral("sSpeedButton2"));
    button->setText(QStringLiteral("Заметки"));
    button->setIcon(Icons::note());
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    auto *menu = new QMenu(button);
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    menu->addAction(QStringLiteral("Просмотр заметок"), this, &Notes::mnuZamViewClick)
        ->setObjectName(QStringLiteral("mnuZamView"));
    menu->addAction(QStringLiteral("Редактор заметок"), this, &Notes::mnuZamEditorClick)
        ->setObjectName(QStringLiteral("mnuZamEditor"));
    button->setMenu(menu);
    // The button opens its menu on any click; it has no action of its own.
    button->setPopupMode(QToolButton::InstantPopup);
    sPanel2->layout()->addWidget(button);
    sPanel2->show();

    QWidget *area = browserArea->parentWidget();
    m_pnlzam = new NotesPanel(area);
    // Indexes 0 and 1 put the panel, then its handle, before anything the browser area already
    // holds.
    browserArea->insertWidget(0, m_pnlzam);
    browserArea->insertWidget(1, m_pnlzam->splitter());
}

void Notes::createWindows() {
    // The note dialog comes first because the notes window is given a reference to it.
    m_frmaddzam = new Tfrmaddzam(m_main.mainWidget());
    m_frmZametki = new TfrmZametki(m_notesPath, *m_frmaddzam, m_main.mainWidget());
}

void Notes::mnuZamViewClick() {
    m_pnlzam->viewNotes(m_notesPath);
}

void Notes::mnuZamEditorClick() {
    m_frmZametki->open();
}

/*
 * Builds the note dialog's title field, text box and "Ок" button on first use, fills them for each
 * add or edit, and reports the title and the lines as the text box lays them out. execute calls
 * ensureBuilt before it touches the fields; before that, title and lines return empty values.
 * btnOkClick keeps the dialog open while the laid-out text has more than ZamRecord::MaxLines
 * lines, so lines() read after an accepted execute has at most that many.
 */
#include "tfrmaddzam.h"

#include "ui/messagebox.h"
#include "zamstore.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>

Tfrmaddzam::Tfrmaddzam(QWidget *parent) : LazyWindow(parent) {
    setObjectName(QStringLiteral("frmaddzam"));
    setWindowTitle(QStringLiteral("Сольвирта - добавление заметки"));
    resize(429, 359);
}

void Tfrmaddzam::buildContents() {
    auto *layout = new QVBoxLayout(this);
    const QString titleCaption = QStringLiteral("Название заметки");
    auto *titleLabel = new QLabel(titleCaption, this);
    layout->addWidget(titleLabel);
    m_edtzam = new QLineEdit(this);
    m_edtzam->setObjectName(QStringLiteral("edtzam"));
    m_edtzam->setAccessibleName(titleCaption);
    titleLabel->setBuddy(m_edtzam);
    layout->addWidget(m_edtzam);

    const QString textCaption = QStringLiteral("Описание");
    auto *textLabel = new QLabel(textCaption, this);
    layout->addWidget(textLabel);
    m_memzam = new QPlainTextEdit(this);
    m_memzam->setObjectName(QStringLiteral("memzam"));
    m_memzam->setAccessibleName(textCaption);
    m_memzam->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_memzam->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textLabel->setBuddy(m_memzam);
    layout->addWidget(m_memzam, 1);

    auto *ok = new QPushButton(QStringLiteral("Ок"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    // This keeps Enter in the fields from pressing "Ок" as the dialog's default button.
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &Tfrmaddzam::btnOkClick);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
}

bool Tfrmaddzam::execute(const QString &title, const QStringList &lines) {
    ensureBuilt();
    m_edtzam->setText(title);
    m_memzam->setPlainText(lines.join(u'\n'));
    m_edtzam->setFocus();
    // exec blocks until btnOkClick accepts or the dialog is closed some other way, which gives
    // Rejected.
    return exec() == QDialog::Accepted;
}

QString Tfrmaddzam::title() const {
    return m_edtzam ? m_edtzam->text() : QString();
}

QStringList Tfrmaddzam::lines() const {
    QStringList out;
    if (!m_memzam) return out;
    QTextDocument *document = m_memzam->document();
    // If the layout is not a plain-text layout, the cast gives null and each paragraph is taken as
    // one line.
    auto *layout = qobject_cast<QPlainTextDocumentLayout *>(document->documentLayout());
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // The box lays out only what it has painted; the rest is laid out here.
        if (layout) layout->ensureBlockLayout(block);
        const QString text = block.text();
        const QTextLayout *lines = block.layout();
        // A block with no laid-out lines still counts as one line holding its whole text.
        if (!lines || lines->lineCount() == 0) {
            out << text;
            continue;
        }
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            // Each visual line is cut from the paragraph by its start and length; a paragraph
            // wrapped after 60 characters of 100 gives two strings, characters 0–59 and 60–99.
            out << text.mid(line.textStart(), line.textLength());
        }
    }
    // Only one empty line is dropped, so "a\n" gives ["a"] while "a\n\n" gives ["a", ""].
    if (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
    return out;
}

void Tfrmaddzam::btnOkClick() {
    // A note holds eleven lines; more would be lost without a word.
    if (lines().size() > ZamRecord::MaxLines) {
        showInformation(this, QStringLiteral("В заметке может быть не более %1 строк. "
                                             "Сократите описание.")
                                  .arg(ZamRecord::MaxLines));
        return;
    }
    accept();
}

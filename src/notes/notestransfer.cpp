/*
 * Export and import menu actions for the notes held in a NotesView. Export writes the view's
 * records as UTF-8, in the format given by the chosen file's suffix. Import reads a file in that
 * format and appends the notes that fit to the view. It then reports how many were added and the
 * titles left out. Only the view changes on import; no notes file is written here.
 */
#include "notestransfer.h"

#include "common/fileerrors.h"
#include "common/textcodec.h"
#include "common/textfile.h"
#include "notesformats.h"
#include "notesview.h"
#include "ui/filedialog.h"
#include "ui/messagebox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

namespace {

// Far beyond any list of notes; a bigger file is no notes file.
constexpr qint64 kLargestFile = 16 * 1024 * 1024;

// The filter the user picks does not choose the format: forPath goes by the suffix of the returned
// path.
const QStringList kFilters = {QStringLiteral("Markdown (*.md *.markdown)"),
                              QStringLiteral("Текст (*.txt)"),
                              QStringLiteral("HTML (*.html *.htm)")};

QString shown(const QString &path) {
    return QDir::toNativeSeparators(path);
}

QString titleShown(const QString &title) {
    return title.isEmpty() ? QStringLiteral("(без названия)") : QStringLiteral("«%1»").arg(title);
}

} // namespace

NotesTransfer::NotesTransfer(NotesView &view, QWidget *window)
    : QObject(window), m_view(view), m_window(window), m_folder(QDir::homePath()) {}

void NotesTransfer::addToMenu(QMenu *menu) {
    menu->addAction(ExportTitle + QStringLiteral("..."), this, &NotesTransfer::exportClick)
        ->setObjectName(QStringLiteral("actExportNotes"));
    menu->addAction(ImportTitle + QStringLiteral("..."), this, &NotesTransfer::importClick)
        ->setObjectName(QStringLiteral("actImportNotes"));
}

void NotesTransfer::exportClick() {
    FileQuestion question;
    question.name = QStringLiteral("dlgExportNotes");
    question.title = ExportTitle;
    question.save = true;
    question.filters = kFilters;
    question.suggestedName = QStringLiteral("Заметки.md");
    const QString path = askFilePath(m_window, question, m_folder);
    if (!path.isEmpty()) exportTo(path);
}

void NotesTransfer::importClick() {
    FileQuestion question;
    question.name = QStringLiteral("dlgImportNotes");
    question.title = ImportTitle;
    // Import also offers all files; a file without a known suffix is read as plain text.
    question.filters = kFilters + QStringList{QStringLiteral("Все файлы (*)")};
    const QString path = askFilePath(m_window, question, m_folder);
    if (!path.isEmpty()) importFrom(path);
}

bool NotesTransfer::exportTo(const QString &path) {
    const ZamList &notes = m_view.records();
    const QString text = NotesFormats::write(notes, NotesFormats::forPath(path));
    QString error;
    if (!writeTextFile(path, text, TextEncoding::Utf8, &error)) {
        showWriteFailure(m_window, path, error, FileErrors::Kind::File);
        return false;
    }
    showInformation(m_window, QStringLiteral("Заметки сохранены в файл \"%1\".\nЗаметок: %2")
                                  .arg(shown(path))
                                  .arg(notes.size()));
    return true;
}

bool NotesTransfer::importFrom(const QString &path) {
    // A device or a pipe has no end to read to.
    if (const QFileInfo info(path); info.exists() && !info.isFile()) {
        showInformation(m_window, FileErrors::readFailed(path, QStringLiteral("это не файл")));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        showInformation(m_window, FileErrors::readFailed(path, file.errorString()));
        return false;
    }
    // The size is checked after opening and before anything is read.
    if (file.size() > kLargestFile) {
        showInformation(m_window,
                        QStringLiteral("Файл \"%1\" слишком велик для заметок. Ничего не изменено.")
                            .arg(shown(path)));
        return false;
    }
    const NotesFormats::ReadResult read =
        NotesFormats::read(decodeText(file.readAll()).text, NotesFormats::forPath(path),
                           QFileInfo(path).completeBaseName());
    // Only HTML reading sets an error; nothing is appended in that case.
    if (!read.error.isEmpty()) {
        showInformation(m_window, QStringLiteral("Заметки из файла \"%1\" не импортированы: %2.\n"
                                                 "Ничего не изменено.")
                                      .arg(shown(path), read.error));
        return false;
    }
    for (const ZamRecord &note : read.notes)
        m_view.append(note);

    QString report =
        read.notes.isEmpty() && read.unfit.isEmpty()
            ? QStringLiteral("В файле \"%1\" нет заметок. Ничего не изменено.").arg(shown(path))
            : QStringLiteral("Из файла \"%1\" добавлено заметок: %2.")
                  .arg(shown(path))
                  .arg(read.notes.size());
    if (!read.unfit.isEmpty()) {
        QStringList titles;
        for (const QString &title : read.unfit)
            titles << titleShown(title);
        report += QStringLiteral("\nНе поместились в заметку (не больше %1 строк, до %2 знаков "
                                 "в строке, только буквы кодировки Windows-1251) и не "
                                 "добавлены:\n%3")
                      .arg(ZamRecord::MaxLines)
                      .arg(ZamRecord::MaxText)
                      .arg(titles.join(u'\n'));
    }
    if (!read.notes.isEmpty())
        report += QStringLiteral("\nВ файл заметок они попадут по кнопке \"Сохранить изменения\".");
    showInformation(m_window, report);
    // True only when at least one note was added, even if others were refused.
    return !read.notes.isEmpty();
}

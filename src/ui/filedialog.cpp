/*
 * Opens Qt's non-native file dialog for a FileQuestion and returns the chosen path, remembering
 * its folder for the next question.
 */
#include "filedialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// "Markdown (*.md *.markdown)" → "md"; empty for "(*)".
QString firstSuffix(const QString &filter) {
    // Captures what follows the first "*." up to a space or ")": "Text (*.txt *.log)" gives "txt".
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([^\\s)]+)"));
    return pattern.match(filter).captured(1);
}

} // namespace

QString askFilePath(QWidget *parent, const FileQuestion &question, QString &folder) {
    QFileDialog dialog(parent, question.title, folder);
    dialog.setObjectName(question.name);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (!question.filters.isEmpty()) dialog.setNameFilters(question.filters);
    dialog.setAcceptMode(question.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(question.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (question.save) {
        // A save's default suffix follows the filter in force: first the first filter, then each
        // one the user picks. A filter without "*." keeps the suffix set before it.
        const auto follow = [&dialog](const QString &filter) {
            if (const QString suffix = firstSuffix(filter); !suffix.isEmpty())
                dialog.setDefaultSuffix(suffix);
        };
        follow(question.filters.value(0));
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, follow);
        if (!question.suggestedName.isEmpty()) dialog.selectFile(question.suggestedName);
    }
    if (dialog.exec() != QDialog::Accepted) return {};
    const QString path = dialog.selectedFiles().value(0);
    // A cancelled dialog returns before this point, so the folder stays as it was.
    if (!path.isEmpty()) folder = QFileInfo(path).absolutePath();
    return path;
}

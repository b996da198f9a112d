/*
 * A save-mode file dialog for pictures with a fixed-size preview. The constructor builds name
 * filters from the image formats Qt can read, starts in the pictures folder and adds the preview
 * label to the dialog's grid. choose resets the name field and preview and runs the dialog
 * modally. Each change of the highlighted file redraws the preview through showPreview.
 */
#include "savepicturedialog.h"

#include <QDir>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>

namespace {

constexpr int kPreviewSize = 200;

QStringList pictureFilters() {
    QStringList patterns;
    QStringList perType;
    // Example: formats "png" and "jpg" give an "all pictures" entry with "*.png *.jpg", followed
    // by "PNG (*.png)" and "JPG (*.jpg)".
    for (const QByteArray &format : QImageReader::supportedImageFormats()) {
        const QString suffix = QString::fromLatin1(format).toLower();
        const QString pattern = QStringLiteral("*.") + suffix;
        patterns << pattern;
        perType << QStringLiteral("%1 (%2)").arg(suffix.toUpper(), pattern);
    }
    return QStringList{QStringLiteral("Все изображения (%1)").arg(patterns.join(u' '))} + perType;
}

} // namespace

TSavePictureDialog::TSavePictureDialog(QWidget *parent)
    : QFileDialog(parent), m_preview(new QLabel(this)) {
    setObjectName(QStringLiteral("SaveDialog"));
    // The platform's own dialog has no room for the preview.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setNameFilters(pictureFilters());
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // Falls back to the home folder when the pictures folder does not exist.
    setDirectory(QDir(pictures).exists() ? pictures : QDir::homePath());

    m_preview->setObjectName(QStringLiteral("SaveDialogPreview"));
    m_preview->setAccessibleName(QStringLiteral("Просмотр"));
    m_preview->setFixedSize(kPreviewSize, kPreviewSize);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setFrameShape(QFrame::StyledPanel);
    // The preview goes in a new column to the right of the existing widgets, in row 1; if the
    // layout is not a grid, the dialog has no preview.
    if (auto *grid = qobject_cast<QGridLayout *>(layout()))
        grid->addWidget(m_preview, 1, grid->columnCount(), 1, 1, Qt::AlignTop);
    connect(this, &QFileDialog::currentChanged, this, &TSavePictureDialog::showPreview);
}

QString TSavePictureDialog::choose(const QString &suggestedName) {
    // selectFile ignores an empty name, which would leave the last one in place.
    if (auto *name = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))) name->clear();
    // Clearing the field first means an empty suggestion leaves the name field empty.
    selectFile(suggestedName);
    m_preview->clear();
    if (exec() != QDialog::Accepted) return {};
    // value(0) gives an empty string if no file was selected.
    return selectedFiles().value(0);
}

void TSavePictureDialog::showPreview(const QString &path) {
    QImageReader reader(path);
    QSize size = reader.size();
    // Folders, unreadable files and files that are not pictures clear the preview.
    if (!reader.canRead() || !size.isValid()) {
        m_preview->clear();
        return;
    }
    // Only pictures larger than the label are scaled, by the reader while decoding; 800x400 is
    // read at 200x100, while 150x90 stays 150x90.
    if (size.width() > kPreviewSize || size.height() > kPreviewSize) {
        size.scale(kPreviewSize, kPreviewSize, Qt::KeepAspectRatio);
        reader.setScaledSize(size);
    }
    m_preview->setPixmap(QPixmap::fromImage(reader.read()));
}

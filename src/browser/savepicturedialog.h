#pragma once

#include <QFileDialog>

class QLabel;

// The main window's `SaveDialog`: picks the file a picture is saved to, with a
// preview of the picture file under the cursor. Lists the picture types the
// program can show; a new name may be typed.
class TSavePictureDialog : public QFileDialog {
    Q_OBJECT
public:
    explicit TSavePictureDialog(QWidget *parent);

    // Shows the dialog with `suggestedName` in the name field; the chosen
    // path, or an empty string when the user cancels.
    QString choose(const QString &suggestedName);

private:
    void showPreview(const QString &path);

    QLabel *m_preview;
};

#pragma once

#include <QListWidget>

// A list of one folder's files that match a mask, with the files' icons.
class TFileListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TFileListBox(const QString &mask, QWidget *parent = nullptr);

    // Reads the folder again; the selected file stays selected while it
    // exists. A missing folder gives an empty list.
    void setDirectory(const QString &directory);
    QString directory() const { return m_directory; }

    // The full path of the selected file; empty when none is selected.
    QString fileName() const;

signals:
    // The user selected another file.
    void changed();

private:
    QString m_mask;
    QString m_directory;
};

#pragma once

#include "common/programdir.h"
#include "textlistfile.h"

#include <QStringList>

// The catalogue's files under Base/: a list file per category and the names
// file. A missing file means the built-in data.
class CategoryFiles {
public:
    explicit CategoryFiles(const ProgramDir &dir) : m_dir(dir) {}

    QString listPath(int position) const;
    QString namesPath() const;

    struct Entries {
        QStringList entries;
        bool fromFile = false;
        QString error; // the list file exists but could not be read
    };
    // What a category shows when it opens: its list file's entries, else its
    // built-in list (also when the file cannot be read).
    Entries entries(int position) const;

    TextListFile::ReadResult readList(int position) const;

    // A category's list as the editor shows and saves it ('\n' line breaks):
    // its list file's text, else its built-in list one entry a line.
    struct EditorList {
        QString text;
        TextEncoding encoding = TextEncoding::Utf8; // the file's, else UTF-8
        bool exists = false;                        // the list file exists
        QString error;                              // it exists but could not be read
    };
    EditorList editorList(int position) const;

    struct Names {
        bool fromFile = false;
        QStringList names; // the file's first lines, at most one per category
        TextEncoding encoding = TextEncoding::Utf8;
        QString error;
    };
    // The names file's lines, when it can be read.
    Names readNames() const;

    // `editorText` has '\n' line breaks; the file gets CR LF.
    bool writeList(int position, const QString &editorText, TextEncoding encoding,
                   QString *error) const;
    // Adds entries at the end of a category's list as the editor would save
    // it: the list file's text (else the built-in list) with the new lines
    // after it, in the file's encoding. On failure nothing is written and
    // `message` tells the user what went wrong.
    bool appendToList(int position, const QStringList &entries, QString *message) const;

    // Every name followed by CR LF.
    bool writeNames(const QStringList &names, TextEncoding encoding, QString *error) const;

private:
    ProgramDir m_dir;
};

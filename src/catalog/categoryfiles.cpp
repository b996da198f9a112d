/*
 * Reads and writes the catalogue's text files, falling back to a category's built-in list or
 * returning an error string when a file cannot be used. Paths come from CategoryTable, reading and
 * parsing go through TextListFile, and writing goes through writeTextFile. appendToList chains
 * editorList and writeList, so an addition is stored in the same form and encoding the editor
 * would save.
 */
#include "categoryfiles.h"
#include "common/fileerrors.h"
#include "common/textfile.h"

#include "categorytable.h"

QString CategoryFiles::listPath(int position) const {
    return m_dir.file(CategoryTable::listFile(position));
}

QString CategoryFiles::namesPath() const {
    return m_dir.file(CategoryTable::NamesFile);
}

CategoryFiles::Entries CategoryFiles::entries(int position) const {
    Entries result;
    const TextListFile::ReadResult file = readList(position);
    // A list file that exists but cannot be read still yields the built-in entries, with fromFile
    // false and the read error kept for the caller to report.
    if (file.ok) {
        result.entries = TextListFile::entries(file.content.text);
        result.fromFile = true;
        return result;
    }
    result.entries = CategoryTable::at(position).builtIn;
    result.error = file.error;
    return result;
}

TextListFile::ReadResult CategoryFiles::readList(int position) const {
    return TextListFile::read(listPath(position));
}

CategoryFiles::Names CategoryFiles::readNames() const {
    Names result;
    const TextListFile::ReadResult file = TextListFile::read(namesPath());
    if (!file.ok) {
        result.error = file.error;
        return result;
    }
    result.fromFile = true;
    // Lines past the fiftieth are dropped: a 60-line file gives 50 names, while a 10-line file
    // gives only 10.
    result.names = TextListFile::entries(file.content.text).mid(0, CategoryTable::Count);
    result.encoding = file.content.encoding;
    return result;
}

bool CategoryFiles::writeList(int position, const QString &editorText, TextEncoding encoding,
                              QString *error) const {
    return writeTextFile(listPath(position), TextListFile::toFileText(editorText), encoding, error);
}

CategoryFiles::EditorList CategoryFiles::editorList(int position) const {
    const TextListFile::ReadResult file = readList(position);
    EditorList list;
    list.exists = file.exists;
    list.error = file.error;
    if (file.ok) {
        list.text = TextListFile::toEditorText(file.content.text);
        list.encoding = file.content.encoding;
        return list;
    }
    // Without a readable file the encoding stays UTF-8, and every built-in entry, the last one
    // included, ends with '\n'.
    for (const QString &entry : CategoryTable::at(position).builtIn)
        list.text += entry + u'\n';
    return list;
}

bool CategoryFiles::appendToList(int position, const QStringList &entries, QString *message) const {
    const EditorList list = editorList(position);
    // A file that exists but cannot be read is never overwritten with the built-in fallback. A
    // missing file has no error, so its built-in list plus the new entries becomes the new file.
    if (!list.error.isEmpty()) {
        if (message) *message = FileErrors::readFailed(listPath(position), list.error);
        return false;
    }
    QString error;
    if (writeList(position, TextListFile::withEntriesAdded(list.text, entries), list.encoding,
                  &error))
        return true;
    if (message) *message = FileErrors::writeFailed(listPath(position), error);
    return false;
}

bool CategoryFiles::writeNames(const QStringList &names, TextEncoding encoding,
                               QString *error) const {
    QString text;
    for (const QString &name : names)
        text += name + QLatin1String("\r\n");
    return writeTextFile(namesPath(), text, encoding, error);
}

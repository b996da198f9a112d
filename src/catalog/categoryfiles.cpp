#include "categoryfiles.h"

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
    result.names = TextListFile::entries(file.content.text).mid(0, CategoryTable::Count);
    result.encoding = file.content.encoding;
    return result;
}

bool CategoryFiles::writeList(int position, const QString &editorText, TextEncoding encoding,
                              QString *error) const {
    return TextListFile::write(listPath(position), TextListFile::toFileText(editorText), encoding,
                               error);
}

bool CategoryFiles::writeNames(const QStringList &names, TextEncoding encoding,
                               QString *error) const {
    QString text;
    for (const QString &name : names)
        text += name + QLatin1String("\r\n");
    return TextListFile::write(namesPath(), text, encoding, error);
}

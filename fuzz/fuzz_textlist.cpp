// The list reader (category lists, the names file): any bytes give entries
// without a line break in them, the editor's form and the file's form hold
// the same entries, and a list written and read again is the same list.
#include "catalog/textlistfile.h"
#include "common/textfile.h"
#include "fuzzcheck.h"

#include <QDir>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const DecodedText decoded = decodeText(fuzzBytes(data, size));
    const QString &text = decoded.text;
    const QStringList list = TextListFile::entries(text);
    for (const QString &entry : list)
        FUZZ_CHECK(!entry.contains(u'\r') && !entry.contains(u'\n'));

    // Joined with '\n' they are the editor's text, a final break kept.
    const QString editor = TextListFile::toEditorText(text);
    const bool endsWithBreak = text.endsWith(u'\n') || text.endsWith(u'\r');
    FUZZ_CHECK(list.join(u'\n') + (endsWithBreak ? QStringLiteral("\n") : QString()) == editor);

    const QString fileText = TextListFile::toFileText(editor);
    FUZZ_CHECK(TextListFile::toEditorText(fileText) == editor);
    FUZZ_CHECK(TextListFile::entries(fileText) == list);

    const QStringList extra = {QStringLiteral("http://127.0.0.1/"), QString()};
    FUZZ_CHECK(TextListFile::entries(TextListFile::withEntriesAdded(editor, extra)) ==
               list + extra);

    static QTemporaryDir dir;
    FUZZ_CHECK(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    QString error;
    FUZZ_CHECK(writeTextFile(path, fileText, decoded.encoding, &error));
    const TextListFile::ReadResult back = TextListFile::read(path);
    FUZZ_CHECK(back.ok);
    // Code page bytes that happen to be valid UTF-8 read as UTF-8: the one
    // case where a file without a mark cannot say what it is.
    const bool ambiguous = decoded.encoding == TextEncoding::Windows1251 &&
                           back.content.encoding == TextEncoding::Utf8;
    if (!ambiguous) FUZZ_CHECK(back.content.text == fileText);
    return 0;
}

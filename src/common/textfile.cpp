#include "textfile.h"

#include "common/atomicfile.h"

bool writeTextFile(const QString &path, const QString &text, TextEncoding encoding,
                   QString *error) {
    bool lossless = true;
    QByteArray bytes = encodeText(text, encoding, &lossless);
    // The retry as UTF-8 with a mark holds every character. The caller's own record of the
    // encoding is not changed by this.
    if (!lossless) bytes = encodeText(text, TextEncoding::Utf8Bom);
    return writeFileAtomically(path, bytes, error);
}

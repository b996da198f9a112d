// The text codec: any bytes decode; what is decoded encodes back to the same
// text; the code page maps one byte to one character and back.
#include "common/textcodec.h"
#include "fuzzcheck.h"

#include <QList>

namespace {

bool isUnicode(TextEncoding e) {
    return e != TextEncoding::Windows1251;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes = fuzzBytes(data, size);

    const DecodedText decoded = decodeText(bytes);
    if (bytes.startsWith("\xEF\xBB\xBF")) FUZZ_CHECK(decoded.encoding == TextEncoding::Utf8Bom);
    if (isUnicode(decoded.encoding)) {
        bool lossless = false;
        const QByteArray again = encodeText(decoded.text, decoded.encoding, &lossless);
        FUZZ_CHECK(lossless);
        const DecodedText back = decodeText(again);
        FUZZ_CHECK(back.encoding == decoded.encoding);
        FUZZ_CHECK(back.text == decoded.text);
        // Valid UTF-8 is kept byte for byte.
        if (decoded.encoding == TextEncoding::Utf8) FUZZ_CHECK(again == bytes);
    }

    // The code page: one character per byte, and back to the same bytes
    // (a byte the code page leaves undefined reads as '?').
    const QString cp = decodeWindows1251(bytes);
    FUZZ_CHECK(cp.size() == bytes.size());
    bool lossless = false;
    const QByteArray cpBytes = encodeWindows1251(cp, &lossless);
    FUZZ_CHECK(lossless);
    FUZZ_CHECK(cpBytes.size() == bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        FUZZ_CHECK(cpBytes[i] == bytes[i] || cpBytes[i] == '?');
    if (decoded.encoding == TextEncoding::Windows1251) FUZZ_CHECK(decoded.text == cp);

    // Any text (here the bytes taken as UTF-16, lone surrogates and all)
    // becomes one code-page byte per character.
    const QString any(reinterpret_cast<const QChar *>(bytes.constData()), bytes.size() / 2);
    bool anyLossless = true;
    const QByteArray anyBytes = encodeWindows1251(any, &anyLossless);
    FUZZ_CHECK(anyBytes.size() == any.toUcs4().size());
    // (A lone surrogate is no character: it goes without a word.)
    const bool wellFormed = QString::fromUcs4(any.toUcs4().constData(), any.toUcs4().size()) == any;
    if (anyLossless && wellFormed) FUZZ_CHECK(decodeWindows1251(anyBytes) == any);
    for (TextEncoding e : {TextEncoding::Utf8, TextEncoding::Utf8Bom, TextEncoding::Utf16LE,
                           TextEncoding::Utf16BE, TextEncoding::Windows1251})
        decodeText(encodeText(any, e));
    return 0;
}

/*
 * Converts between bytes and text for each TextEncoding. UTF-8 and UTF-16 go through Qt's
 * decoders, and Windows-1251 goes through iconv. decodeText picks the encoding from a byte-order
 * mark or from UTF-8 validity and reports it, so encodeText can later write the same form back.
 */
#include "textcodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>
#include <iconv.h>

namespace {

// Converts with iconv; unconvertible input bytes or characters become '?'.
QByteArray iconvConvert(const char *to, const char *from, const QByteArray &in, bool *lossless) {
    if (lossless) *lossless = true;
    iconv_t cd = iconv_open(to, from);
    // If the converter cannot be opened, the result is empty bytes and lossless stays true.
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    QByteArray out;
    // The buffer starts at four output bytes per input byte plus slack; an E2BIG error grows it
    // further.
    out.resize(in.size() * 4 + 16);
    char *inPtr = const_cast<char *>(in.constData());
    size_t inLeft = size_t(in.size());
    char *outPtr = out.data();
    size_t outLeft = size_t(out.size());
    const bool fromUtf8 = qstrcmp(from, "UTF-8") == 0;
    while (inLeft > 0) {
        // A call that does not fail has consumed all input, so the loop ends. Each failure below
        // either grows the buffer or skips bad input, and then iconv is called again.
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1)) break;
        if (errno == E2BIG) {
            // The write position is kept as an offset because resize may move the buffer.
            const qsizetype used = outPtr - out.data();
            out.resize(out.size() * 2);
            outPtr = out.data() + used;
            outLeft = size_t(out.size() - used);
            continue;
        }
        // EILSEQ / EINVAL: replace one character (UTF-8 input) or one byte by '?'.
        if (lossless) *lossless = false;
        size_t skip = 1;
        if (fromUtf8) {
            const auto lead = static_cast<unsigned char>(*inPtr);
            // The skip length comes from the lead byte: 0xD0 gives 2, 0xE2 gives 3, and a stray
            // continuation byte gives 1. It is capped by the input left, so a sequence cut off at
            // the end cannot run past it.
            skip = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            skip = qMin(skip, inLeft);
        }
        inPtr += skip;
        inLeft -= skip;
        // Writing the '?' needs one free byte.
        if (outLeft < 1) {
            const qsizetype used = outPtr - out.data();
            out.resize(out.size() + 16);
            outPtr = out.data() + used;
            outLeft = size_t(out.size() - used);
        }
        *outPtr++ = '?';
        --outLeft;
    }
    iconv_close(cd);
    // Trims the buffer to the bytes actually written.
    out.resize(outPtr - out.data());
    return out;
}

bool isValidUtf8(const QByteArray &bytes) {
    // Stateless: a sequence cut off at the end is an error, not a wait for more.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Keeping the result makes the conversion run before hasError is checked.
    const QString decoded = decoder.decode(bytes); // decoding is lazy until converted
    return !decoder.hasError();
}

// The text after the byte-order mark: a second mark there is text (U+FEFF),
// kept so that the file reads back the same after a save.
QString decodeAfterMark(QStringDecoder::Encoding encoding, const QByteArray &bytes) {
    QStringDecoder d(encoding, QStringDecoder::Flag::ConvertInitialBom);
    return d.decode(bytes);
}

} // namespace

QString decodeWindows1251(const QByteArray &bytes) {
    return QString::fromUtf8(iconvConvert("UTF-8", "WINDOWS-1251", bytes, nullptr));
}

QByteArray encodeWindows1251(const QString &text, bool *lossless) {
    return iconvConvert("WINDOWS-1251", "UTF-8", text.toUtf8(), lossless);
}

DecodedText decodeText(const QByteArray &bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return {decodeAfterMark(QStringDecoder::Utf8, bytes.mid(3)), TextEncoding::Utf8Bom};
    if (bytes.startsWith("\xFF\xFE"))
        return {decodeAfterMark(QStringDecoder::Utf16LE, bytes.mid(2)), TextEncoding::Utf16LE};
    if (bytes.startsWith("\xFE\xFF"))
        return {decodeAfterMark(QStringDecoder::Utf16BE, bytes.mid(2)), TextEncoding::Utf16BE};
    // Pure ASCII is valid UTF-8, so an ASCII file is reported as Utf8.
    if (isValidUtf8(bytes)) return {QString::fromUtf8(bytes), TextEncoding::Utf8};
    // Anything else is read as Windows-1251. No lossless flag is passed here, so bytes iconv
    // rejects become '?' without notice.
    return {decodeWindows1251(bytes), TextEncoding::Windows1251};
}

QByteArray encodeText(const QString &text, TextEncoding encoding, bool *lossless) {
    // Only the Windows-1251 branch can clear lossless.
    if (lossless) *lossless = true;
    switch (encoding) {
    case TextEncoding::Utf8:
        return text.toUtf8();
    case TextEncoding::Utf8Bom:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case TextEncoding::Utf16LE: {
        QStringEncoder e(QStringEncoder::Utf16LE);
        return QByteArray("\xFF\xFE") + QByteArray(e.encode(text));
    }
    case TextEncoding::Utf16BE: {
        QStringEncoder e(QStringEncoder::Utf16BE);
        return QByteArray("\xFE\xFF") + QByteArray(e.encode(text));
    }
    case TextEncoding::Windows1251:
        return encodeWindows1251(text, lossless);
    }
    // Reached only for a value outside the enum, which falls back to plain UTF-8.
    return text.toUtf8();
}

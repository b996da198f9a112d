/*
 * Reads and writes the notes file in a fixed binary layout: a 4-byte little-endian count, then one
 * 3088-byte block per note. In each block the title slot is at 0, the line count at 256 and the
 * 256-byte line slots from 260. fromText cuts and converts user text into Windows-1251 bytes that
 * fit the slots, and titleText and lineTexts decode them back. loadNotes reads no more bytes than
 * the count and the file size allow and hands them to parseNotes. saveNotes writes serializeNotes'
 * output through an atomic file write.
 */
#include "zamstore.h"

#include "common/atomicfile.h"
#include "common/fileerrors.h"
#include "common/textcodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>

namespace {

// Each slot is a length byte followed by up to 255 bytes; line i starts at 260 + 256 × i, so the
// eleventh line (i = 10) runs from 2820 to 3076, inside the 3088-byte record.
constexpr int kStringSlot = 256;
constexpr int kLineCountAt = 256;
constexpr int kLinesAt = 260;

QByteArray toStored(const QString &text) {
    // Cut by characters, not UTF-16 units, so no pair is split.
    qsizetype cut = 0;
    // A surrogate pair moves cut by two units, so 300 characters that are all pairs give cut = 510
    // units for 255 characters.
    for (int chars = 0; cut < text.size() && chars < ZamRecord::MaxText; ++chars)
        cut += (text.at(cut).isHighSurrogate() && cut + 1 < text.size()) ? 2 : 1;
    // The byte cut keeps the length within the slot's single byte whatever the encoder produces.
    return encodeWindows1251(text.left(cut)).left(ZamRecord::MaxText);
}

QByteArray readString(const char *slot) {
    // The length byte is read as unsigned, giving 0–255, and the slot has room for all 255 bytes
    // after it.
    const int length = static_cast<unsigned char>(slot[0]);
    return QByteArray(slot + 1, length);
}

void writeString(char *slot, const QByteArray &text) {
    const auto length = std::min<qsizetype>(text.size(), ZamRecord::MaxText);
    slot[0] = char(length);
    std::copy_n(text.constData(), length, slot + 1);
}

ZamRecord parseRecord(const char *bytes) {
    ZamRecord record;
    record.Title = readString(bytes);
    const qint32 count = qFromLittleEndian<qint32>(bytes + kLineCountAt);
    // A negative count gives no lines and one above eleven reads only eleven, so every read stays
    // inside the record.
    const int lines = std::clamp<qint32>(count, 0, ZamRecord::MaxLines);
    record.Lines.reserve(lines);
    for (int i = 0; i < lines; ++i)
        record.Lines.append(readString(bytes + kLinesAt + kStringSlot * i));
    return record;
}

// Gives the number of whole records that both the count and the bytes after the header allow: 7000
// available bytes hold 2 records of 3088, so a count of 5 gives 2.
qint64 recordsIn(qint64 available, qint32 count) {
    return count <= 0 ? 0 : std::min<qint64>(count, available / ZamRecord::Size);
}

} // namespace

ZamRecord ZamRecord::fromText(const QString &title, const QStringList &lines) {
    ZamRecord record;
    record.Title = toStored(title);
    // Lines past the eleventh are dropped before conversion.
    for (const QString &line : lines.mid(0, MaxLines))
        record.Lines.append(toStored(line));
    return record;
}

QString ZamRecord::titleText() const {
    return decodeWindows1251(Title);
}

QStringList ZamRecord::lineTexts() const {
    QStringList out;
    for (const QByteArray &line : Lines)
        out << decodeWindows1251(line);
    return out;
}

ZamList parseNotes(QByteArrayView bytes) {
    ZamList notes;
    if (bytes.size() < 4) return notes;
    const qint64 count = recordsIn(bytes.size() - 4, qFromLittleEndian<qint32>(bytes.data()));
    notes.reserve(count);
    for (qint64 i = 0; i < count; ++i)
        notes.append(parseRecord(bytes.data() + 4 + i * ZamRecord::Size));
    return notes;
}

QByteArray serializeNotes(const ZamList &notes) {
    // The buffer is zero-filled, so unused slot bytes are written as zeros.
    QByteArray out(4 + notes.size() * qsizetype(ZamRecord::Size), '\0');
    qToLittleEndian<qint32>(qint32(notes.size()), out.data());
    char *record = out.data() + 4;
    for (const ZamRecord &note : notes) {
        writeString(record, note.Title);
        const auto lines = std::min<qsizetype>(note.Lines.size(), ZamRecord::MaxLines);
        qToLittleEndian<qint32>(qint32(lines), record + kLineCountAt);
        for (qsizetype i = 0; i < lines; ++i)
            writeString(record + kLinesAt + kStringSlot * i, note.Lines[i]);
        record += ZamRecord::Size;
    }
    return out;
}

std::optional<ZamList> loadNotes(const QString &path) {
    QFile file(path);
    // Only a plain file: a device or pipe has no size to bound the reading by.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes(4, '\0');
    // A file shorter than the count field loads as an empty list, not as a failure.
    if (file.read(bytes.data(), 4) != 4) return ZamList();
    // Bounding the count by the file size keeps a large count in the header from sizing the buffer
    // beyond the file.
    const qint64 count = recordsIn(file.size() - 4, qFromLittleEndian<qint32>(bytes.constData()));
    bytes.resize(4 + count * ZamRecord::Size);
    const qint64 got = file.read(bytes.data() + 4, count * ZamRecord::Size);
    // A short read shrinks the buffer to what arrived, and parseNotes then keeps only whole
    // records.
    bytes.truncate(4 + std::max<qint64>(got, 0));
    return parseNotes(bytes);
}

bool saveNotes(const QString &path, const ZamList &notes, QString *error) {
    QString reason;
    if (writeFileAtomically(path, serializeNotes(notes), &reason)) return true;
    if (error) {
        *error = FileErrors::writeFailed(path, reason, FileErrors::Kind::Notes);
    }
    return false;
}

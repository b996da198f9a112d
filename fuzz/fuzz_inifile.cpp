// The INI reader: whatever the bytes of a settings file, reading stays within
// its limits, the integer rule agrees with itself, a write changes its entry
// and no other, and what is saved reads back as it was.
#include "common/inifile.h"
#include "common/textcodec.h"
#include "fuzzcheck.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

struct Entry {
    QString section;
    QString key;
};

// The entries the program reads, and one that no file has.
const QList<Entry> &entries() {
    static const QList<Entry> list = [] {
        QList<Entry> l = {{QStringLiteral("sSkinManager1"), QStringLiteral("SkinName")},
                          {QStringLiteral("N5"), QStringLiteral("Checked")},
                          {QStringLiteral("edtHome"), QStringLiteral("text")},
                          {QStringLiteral("flwall"), QStringLiteral("Filename")},
                          {QStringLiteral("nowhere"), QStringLiteral("nothing")}};
        for (int i = 1; i <= 15; ++i) {
            l.append({QStringLiteral("tlbfu%1").arg(i), QStringLiteral("Visible")});
            l.append({QStringLiteral("tlbfu%1").arg(i), QStringLiteral("Caption")});
        }
        return l;
    }();
    return list;
}

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// A value the reader gives back exactly as written.
bool isPlain(const QString &v) {
    if (v.size() > IniFile::MaxValueLength || v.contains(u'\r') || v.contains(u'\n')) return false;
    if (!v.isEmpty() && (isBlank(v.front()) || isBlank(v.back()))) return false;
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        return false;
    return true;
}

void checkInteger(const QString &text) {
    const auto n = IniFile::parseInteger(text);
    if (!n) return;
    FUZZ_CHECK(IniFile::parseInteger(QString::number(*n)) == n);
    // Only decimal digits or "0x" hexadecimal, after an optional minus sign.
    const QString digits = text.startsWith(u'-') ? text.mid(1) : text;
    FUZZ_CHECK(!digits.isEmpty() && digits.front().isDigit());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("conf.ini"));
    const QByteArray bytes = fuzzBytes(data, size);
    {
        QFile f(path);
        FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(f.write(bytes) == bytes.size());
    }

    IniFile ini = IniFile::load(path);
    QList<std::optional<QString>> before;
    for (const Entry &e : entries()) {
        const auto v = ini.value(e.section, e.key);
        if (v) {
            FUZZ_CHECK(v->size() <= IniFile::MaxValueLength);
            checkInteger(*v);
        }
        ini.readBool(e.section, e.key, true);
        before.append(v);
    }
    checkInteger(QString::fromUtf8(bytes.left(40)));
    if (size == 0) return 0;

    const qsizetype pick = data[0] % entries().size();
    const Entry &target = entries()[pick];
    const QString value = QString::fromUtf8(bytes.mid(1, 1 + data[0] % 64));
    ini.writeString(target.section, target.key, value);
    for (qsizetype i = 0; i < entries().size(); ++i) {
        if (i != pick) FUZZ_CHECK(ini.value(entries()[i].section, entries()[i].key) == before[i]);
    }
    const auto written = ini.value(target.section, target.key);
    FUZZ_CHECK(written.has_value());
    if (isPlain(value)) FUZZ_CHECK(*written == value);

    QString error;
    FUZZ_CHECK(ini.save(&error));
    QFile saved(path);
    FUZZ_CHECK(saved.open(QIODevice::ReadOnly));
    const DecodedText back = decodeText(saved.readAll());
    // A code-page file whose remaining bytes happen to be valid UTF-8 is read
    // as UTF-8 next time: the one case where the text may change.
    if (decodeText(bytes).encoding == TextEncoding::Windows1251 &&
        back.encoding == TextEncoding::Utf8)
        return 0;
    FUZZ_CHECK(IniFile::load(path).text() == ini.text());
    return 0;
}

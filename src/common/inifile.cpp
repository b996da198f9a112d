/*
 * Keeps an INI file as its list of lines, so reads search that list and writes change or add one
 * line while the rest is saved back as it was. load records the file's encoding and line ending,
 * and text() and save() reuse them. Section and key lookups scan the lines in order and take the
 * first match without regard to case. A key belongs to the nearest section line above it.
 */
#include "inifile.h"

#include "common/textfile.h"

#include <QFile>

namespace {

// Only space and tab count as blanks, so any other whitespace stays part of a name or value.
bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

QString trimBlanks(const QString &s) {
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

// Keeps one entry on one line whatever the caller hands in.
QString singleLine(QString s) {
    // A line break inside a key or value would split the entry and read back as two lines, so CR
    // and LF become spaces.
    s.replace(u'\r', u' ');
    s.replace(u'\n', u' ');
    return s;
}

} // namespace

IniFile IniFile::load(const QString &path) {
    IniFile ini;
    ini.m_path = path;
    QFile file(path);
    // A file that cannot be opened leaves no lines and the defaults, UTF-8 and "\n", so a later
    // save creates the file in that form.
    if (!file.open(QIODevice::ReadOnly)) return ini;
    const DecodedText decoded = decodeText(file.readAll());
    ini.m_encoding = decoded.encoding;
    QString text = decoded.text;
    // One CRLF anywhere makes the whole file save with CRLF. Then CRLF and a lone CR are both
    // folded to "\n", so the split sees one kind of break.
    if (text.contains(QStringLiteral("\r\n"))) ini.m_newline = QStringLiteral("\r\n");
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    ini.m_lines = text.split(u'\n');
    // A file ending in a newline splits into a last empty piece. For example, "a\nb\n" splits into
    // "a", "b", "". Dropping the empty piece makes it save back as "a\nb\n", with no blank line
    // added on each save.
    if (!ini.m_lines.isEmpty() && ini.m_lines.last().isEmpty()) ini.m_lines.removeLast();
    return ini;
}

std::optional<QString> IniFile::sectionName(const QString &line) {
    const QString t = trimBlanks(line);
    // Leading blanks are allowed and anything after ']' is ignored, so "[Main] ; note" names
    // "Main".
    if (!t.startsWith(u'[')) return std::nullopt;
    const qsizetype close = t.indexOf(u']');
    if (close < 0) return std::nullopt;
    return trimBlanks(t.mid(1, close - 1));
}

std::optional<QString> IniFile::keyName(const QString &line) {
    // Only the first '=' splits the line. A line without '=' is no entry, so comments and stray
    // text never match a key.
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) return std::nullopt;
    return trimBlanks(line.left(eq));
}

int IniFile::findSection(const QString &section) const {
    for (int i = 0; i < m_lines.size(); ++i) {
        const auto name = sectionName(m_lines[i]);
        // The first section with the name wins; a later section of the same name is never
        // searched.
        if (name && name->compare(section, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

int IniFile::findKey(int sectionLine, const QString &key) const {
    for (int i = sectionLine + 1; i < m_lines.size(); ++i) {
        // The next section line ends the search, so a key is looked up only within its own
        // section.
        if (sectionName(m_lines[i])) break;
        const auto name = keyName(m_lines[i]);
        if (name && name->compare(key, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

std::optional<QString> IniFile::value(const QString &section, const QString &key) const {
    const int s = findSection(section);
    if (s < 0) return std::nullopt;
    const int k = findKey(s, key);
    if (k < 0) return std::nullopt;
    const QString &line = m_lines[k];
    QString v = trimBlanks(line.mid(line.indexOf(u'=') + 1));
    // Only one pair of matching quotes is removed: 'abc' gives abc, but 'abc" stays as it is.
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    // The limit applies after the quotes are removed, so a 3000-character value reads as its first
    // 2047 characters.
    return v.left(MaxValueLength);
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const {
    return value(section, key).value_or(def);
}

std::optional<qint64> IniFile::parseInteger(const QString &text) {
    // Decimal (a minus sign allowed) or hexadecimal after "0x"; nothing else.
    QString t = text;
    // For example, "-0x1F" loses its sign, switches to base 16 and parses "1F", giving -31. "0x"
    // alone leaves nothing and is no integer.
    const bool negative = t.startsWith(u'-');
    if (negative) t.remove(0, 1);
    int base = 10;
    if (t.startsWith(u"0x", Qt::CaseInsensitive)) {
        base = 16;
        t.remove(0, 2);
    }
    if (t.isEmpty()) return std::nullopt;
    for (QChar c : t) {
        // The ASCII check refuses digits of other scripts that isDigit accepts. A number too large
        // for toLongLong also fails and gives no integer.
        const bool digit = c.isDigit() && c.unicode() < 128;
        const bool hex = base == 16 && QStringLiteral("abcdefABCDEF").contains(c);
        if (!digit && !hex) return std::nullopt;
    }
    bool ok = false;
    const qint64 v = t.toLongLong(&ok, base);
    if (!ok) return std::nullopt;
    return negative ? -v : v;
}

bool IniFile::readBool(const QString &section, const QString &key, bool def) const {
    const auto v = value(section, key);
    if (!v) return def;
    const auto n = parseInteger(*v);
    // Any nonzero integer reads as true. A value that is no integer, such as "yes", gives the
    // default rather than false.
    return n ? *n != 0 : def;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value) {
    const QString entry = singleLine(key) + u'=' + singleLine(value);
    int s = findSection(section);
    if (s < 0) {
        // A missing section is added at the end of the file, together with its entry.
        m_lines << u'[' + singleLine(section) + u']' << entry;
        return;
    }
    const int k = findKey(s, key);
    if (k >= 0) {
        m_lines[k] = entry;
        return;
    }
    // After the section's last entry, before any blank lines that close it.
    int insertAt = s + 1;
    // For example, with lines "[A]", "x=1", "", "[B]", insertAt stops at 2. The new entry then
    // follows x=1, and the blank line still separates A from B.
    for (int i = s + 1; i < m_lines.size() && !sectionName(m_lines[i]); ++i) {
        if (!trimBlanks(m_lines[i]).isEmpty()) insertAt = i + 1;
    }
    m_lines.insert(insertAt, entry);
}

void IniFile::writeBool(const QString &section, const QString &key, bool value) {
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QString IniFile::text() const {
    QString out;
    for (const QString &line : m_lines)
        out += line + m_newline;
    return out;
}

bool IniFile::save(QString *error) const {
    // The write goes through writeTextFile. A Windows-1251 file that gains an unencodable
    // character is therefore saved as UTF-8 with a mark, and it loads as that encoding next time.
    return writeTextFile(m_path, text(), m_encoding, error);
}

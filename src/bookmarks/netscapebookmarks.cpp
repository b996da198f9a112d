/*
 * Reads and writes Netscape bookmark files. read runs Reader, a hand-written scanner whose next
 * yields the markup as a stream of tags and text pieces. run keeps the open <DL> lists as a stack
 * of Levels, makes each <H3> the pending folder for the next <DL>, and turns each <A> into a Link
 * carrying the names of the enclosing folders and whether any of them is the toolbar. Any error
 * stores a message with a line number in m_error, and the whole result is refused. write emits a
 * fixed header and each Folder recursively, escaping the text so that read restores it.
 */
#include "netscapebookmarks.h"

#include <QHash>
#include <optional>

namespace NetscapeBookmarks {
namespace {

const QString kDoctype = QStringLiteral("NETSCAPE-Bookmark-file-1");

// Copies the text, replacing numeric references (&#65; or &#x41; give "A") and, ignoring case, the
// named ones in the table; "a &amp; b" gives "a & b".
QString decodeEntities(QStringView text) {
    static const QHash<QString, QChar> named{
        {QStringLiteral("amp"), u'&'},
        {QStringLiteral("lt"), u'<'},
        {QStringLiteral("gt"), u'>'},
        {QStringLiteral("quot"), u'"'},
        {QStringLiteral("apos"), u'\''},
        {QStringLiteral("nbsp"), QChar(0xa0)},
        {QStringLiteral("laquo"), QChar(0xab)},
        {QStringLiteral("raquo"), QChar(0xbb)},
        {QStringLiteral("ndash"), QChar(0x2013)},
        {QStringLiteral("mdash"), QChar(0x2014)},
        {QStringLiteral("hellip"), QChar(0x2026)},
        {QStringLiteral("copy"), QChar(0xa9)},
    };
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype amp = text.indexOf(u'&', i);
        if (amp < 0) {
            out += text.mid(i);
            break;
        }
        out += text.mid(i, amp - i);
        const qsizetype semi = text.indexOf(u';', amp + 1);
        // An '&' that starts no reference stays as it is.
        if (semi < 0 || semi - amp > 12) {
            out += u'&';
            i = amp + 1;
            continue;
        }
        const QStringView name = text.mid(amp + 1, semi - amp - 1);
        bool decoded = false;
        if (name.startsWith(u'#')) {
            const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
            bool ok = false;
            // toUInt fails on an empty, non-digit or too large number ("&#;", "&#xZZ;"), and such
            // a reference is kept as written.
            const uint code = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
            if (ok) {
                // Zero, codes above U+10FFFF and surrogate codes become U+FFFD instead of
                // producing a broken string.
                const bool valid =
                    code != 0 && code <= 0x10ffff && (code < 0xd800 || code > 0xdfff);
                const char32_t c = valid ? char32_t(code) : char32_t(0xfffd);
                out += QString::fromUcs4(&c, 1);
                decoded = true;
            }
        } else if (auto it = named.constFind(name.toString().toLower()); it != named.cend()) {
            out += *it;
            decoded = true;
        }
        if (decoded) {
            i = semi + 1;
        } else {
            out += u'&';
            i = amp + 1;
        }
    }
    return out;
}

// Used for both titles and hrefs on writing; decodeEntities turns these back on reading.
QString escape(const QString &text) {
    return text.toHtmlEscaped(); // & < > "
}

// Reads the markup one piece at a time: tags with their attributes, and the
// text between them.
class Reader {
public:
    // Keeps a reference to the markup, so the string must outlive the Reader; read passes its own
    // argument, which lives for the whole call.
    explicit Reader(const QString &html) : m_s(html) {}

    struct Tag {
        QString name;                       // lower case, '/' first for an end tag
        QHash<QString, QString> attributes; // names in lower case
        // Position of the tag's '<', used for the line number in error messages.
        qsizetype at = 0;
    };

    ReadResult run();

private:
    bool atEnd() const { return m_pos >= m_s.size(); }
    // Counts the newlines before pos from the start of the file, giving a 1-based line; this runs
    // only when an error is reported.
    int lineAt(qsizetype pos) const { return int(QStringView(m_s).left(pos).count(u'\n')) + 1; }
    // Always returns false, so callers can write return fail(...).
    bool fail(qsizetype pos, const QString &what) {
        m_error = QStringLiteral("строка %1: %2").arg(lineAt(pos)).arg(what);
        return false;
    }
    // The next piece: a tag (`isTag`, in `tag`) or the text up to the next
    // tag (empty at the end). False, with m_error set, on broken markup.
    bool next(Tag *tag, QString *text, bool *isTag);
    bool readTag(Tag *tag);
    // Text up to the end tag `name`; another tag of the list first is an error.
    bool readUntilEnd(const QString &name, qsizetype openedAt, QString *text);
    bool isStructural(const QString &name) const;

    const QString &m_s;
    qsizetype m_pos = 0;
    QString m_error;
    // Set by next when a declaration holds the doctype text; run refuses the first tag that
    // arrives while it is still false.
    bool m_doctype = false;
};

// Tags that cannot occur inside an <A> or <H3> title; meeting one means the title's end tag is
// missing.
bool Reader::isStructural(const QString &name) const {
    static const QStringList names{QStringLiteral("dl"), QStringLiteral("/dl"),
                                   QStringLiteral("dt"), QStringLiteral("a"),
                                   QStringLiteral("h3"), QStringLiteral("dd")};
    return names.contains(name);
}

bool Reader::next(Tag *tag, QString *text, bool *isTag) {
    for (;;) {
        if (atEnd()) {
            *isTag = false;
            text->clear();
            return true;
        }
        // All text up to the next '<' (or the end) is decoded as one piece.
        if (m_s[m_pos] != u'<') {
            qsizetype end = m_s.indexOf(u'<', m_pos);
            if (end < 0) end = m_s.size();
            *text = decodeEntities(QStringView(m_s).mid(m_pos, end - m_pos));
            *isTag = false;
            m_pos = end;
            return true;
        }
        const QStringView rest = QStringView(m_s).mid(m_pos);
        // A comment is skipped whole, with any tags inside it; an unclosed one fails.
        if (rest.startsWith(u"<!--")) {
            const qsizetype end = m_s.indexOf(QStringLiteral("-->"), m_pos + 4);
            if (end < 0) return fail(m_pos, QStringLiteral("комментарий не закрыт"));
            m_pos = end + 3;
            continue;
        }
        // Declarations and processing instructions are skipped up to the first '>'; the doctype is
        // found as a case-insensitive substring, so "<!doctype netscape-bookmark-file-1>" counts.
        if (rest.startsWith(u"<!") || rest.startsWith(u"<?")) {
            const qsizetype end = m_s.indexOf(u'>', m_pos);
            if (end < 0) return fail(m_pos, QStringLiteral("объявление не закрыто"));
            if (QStringView(m_s).mid(m_pos, end - m_pos).contains(kDoctype, Qt::CaseInsensitive))
                m_doctype = true;
            m_pos = end + 1;
            continue;
        }
        // A tag starts only where '<' or '</' is followed by a letter; in "a < b" or "<3" the '<'
        // comes back as text.
        const bool endTag = rest.size() > 1 && rest[1] == u'/';
        const qsizetype nameAt = endTag ? 2 : 1;
        if (rest.size() <= nameAt || !rest[nameAt].isLetter()) {
            // A lone '<' is text.
            *text = QStringLiteral("<");
            *isTag = false;
            ++m_pos;
            return true;
        }
        *isTag = true;
        return readTag(tag);
    }
}

bool Reader::readTag(Tag *tag) {
    const qsizetype start = m_pos;
    const auto unclosed = [&] { return fail(start, QStringLiteral("тег не закрыт знаком \">\"")); };
    qsizetype i = m_pos + 1;
    QString name;
    // i is in range: next has checked that a letter follows at this point.
    if (m_s[i] == u'/') {
        name += u'/';
        ++i;
    }
    // Letters and digits only, lowercased, so "H3" reads as "h3"; the name stops at the first
    // other character.
    while (i < m_s.size() && (m_s[i].isLetterOrNumber())) {
        name += m_s[i].toLower();
        ++i;
    }
    tag->name = name;
    tag->attributes.clear();
    tag->at = start;
    for (;;) {
        // Spaces and '/' are skipped, so a self-closing "<br/>" ends normally.
        while (i < m_s.size() && (m_s[i].isSpace() || m_s[i] == u'/'))
            ++i;
        if (i >= m_s.size()) return unclosed();
        if (m_s[i] == u'>') {
            m_pos = i + 1;
            return true;
        }
        // A '<' before any '>' means this tag was never closed, as in "<A HREF=x <DT>".
        if (m_s[i] == u'<') return unclosed();
        QString attribute;
        while (i < m_s.size() && !m_s[i].isSpace() && m_s[i] != u'=' && m_s[i] != u'>' &&
               m_s[i] != u'/') {
            attribute += m_s[i].toLower();
            ++i;
        }
        while (i < m_s.size() && m_s[i].isSpace())
            ++i;
        QString value;
        // An attribute without '=' is stored with an empty value.
        if (i < m_s.size() && m_s[i] == u'=') {
            ++i;
            while (i < m_s.size() && m_s[i].isSpace())
                ++i;
            if (i >= m_s.size()) return unclosed();
            const QChar quote = m_s[i];
            // A quoted value runs to the matching quote and may span lines or hold '>'; an
            // unquoted one ends at a space or '>'.
            if (quote == u'"' || quote == u'\'') {
                const qsizetype end = m_s.indexOf(quote, i + 1);
                if (end < 0)
                    return fail(i, QStringLiteral("значение атрибута %1 не закрыто кавычкой")
                                       .arg(attribute.toUpper()));
                value = decodeEntities(QStringView(m_s).mid(i + 1, end - i - 1));
                i = end + 1;
            } else {
                const qsizetype from = i;
                while (i < m_s.size() && !m_s[i].isSpace() && m_s[i] != u'>')
                    ++i;
                value = decodeEntities(QStringView(m_s).mid(from, i - from));
            }
        }
        // The first occurrence of a repeated attribute wins; an empty name, as from a stray "=x",
        // is dropped.
        if (!attribute.isEmpty() && !tag->attributes.contains(attribute))
            tag->attributes.insert(attribute, value);
    }
}

// Collects only the text pieces up to </name>; inline tags are passed over, structural ones end
// the read with an error.
bool Reader::readUntilEnd(const QString &name, qsizetype openedAt, QString *text) {
    text->clear();
    const QString end = u'/' + name;
    for (;;) {
        Tag tag;
        QString piece;
        bool isTag = false;
        if (!next(&tag, &piece, &isTag)) return false;
        if (!isTag) {
            // Reaching the end without the end tag is reported at the line of the opening tag.
            if (atEnd() && piece.isEmpty())
                return fail(openedAt, QStringLiteral("тег <%1> не закрыт").arg(name.toUpper()));
            *text += piece;
            continue;
        }
        if (tag.name == end) return true;
        if (isStructural(tag.name))
            return fail(openedAt, QStringLiteral("тег <%1> не закрыт").arg(name.toUpper()));
        // Markup inside a title (<b>, <br>) adds nothing to it.
    }
}

ReadResult Reader::run() {
    ReadResult result;
    // Returns an empty, not-ok result carrying either the given message or the one the last fail
    // stored.
    const auto refused = [this](const QString &why = {}) {
        ReadResult refusal;
        refusal.error = why.isEmpty() ? m_error : why;
        return refusal;
    };
    const QString notBookmarks = QStringLiteral("это не файл закладок: в начале нет строки "
                                                "<!DOCTYPE NETSCAPE-Bookmark-file-1>");
    struct Level {
        QString folder;
        bool toolbar = false;
    };
    QList<Level> levels; // open <DL> lists
    bool anyList = false;
    // The title of the folder whose <DL> comes next.
    std::optional<Level> pendingFolder;
    qsizetype lastListAt = 0;

    for (;;) {
        Tag tag;
        QString text;
        bool isTag = false;
        if (!next(&tag, &text, &isTag)) return refused();
        if (!isTag) {
            if (atEnd() && text.isEmpty()) break;
            continue;
        }
        // Text may precede the doctype, but no tag may.
        if (!m_doctype) return refused(notBookmarks);
        // Only dl, /dl, h3 and a change the state; any other tag (DT, P, META, H1) is passed over.
        if (tag.name == u"dl") {
            // A list without a title before it is a folder without a name.
            Level level = pendingFolder.value_or(Level{});
            // A list nested in the toolbar folder stays toolbar, so the links of its subfolders
            // also get onToolbar.
            if (!levels.isEmpty()) level.toolbar = level.toolbar || levels.last().toolbar;
            levels.append(level);
            pendingFolder.reset();
            anyList = true;
            // The last list opened, used for the cut-short message; it need not be the one left
            // open.
            lastListAt = tag.at;
        } else if (tag.name == u"/dl") {
            if (levels.isEmpty()) {
                fail(tag.at, QStringLiteral("лишний тег </DL>"));
                return refused();
            }
            levels.removeLast();
            // The pending title is dropped after </DL> and after a link, so an <H3> not followed
            // straight away by its <DL> names no later list.
            pendingFolder.reset();
        } else if (tag.name == u"h3" || tag.name == u"a") {
            QString title;
            if (!readUntilEnd(tag.name, tag.at, &title)) return refused();
            if (tag.name == u"h3") {
                const QString toolbar =
                    tag.attributes.value(QStringLiteral("personal_toolbar_folder"));
                // The title's whitespace is collapsed; PERSONAL_TOOLBAR_FOLDER matches "true" in
                // any case.
                pendingFolder =
                    Level{title.simplified(),
                          toolbar.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0};
                continue;
            }
            Link link;
            // A link without HREF gets an empty href.
            link.href = tag.attributes.value(QStringLiteral("href")).trimmed();
            link.title = title.simplified();
            // Outermost first; lists without a title add no name.
            for (const Level &level : std::as_const(levels)) {
                if (!level.folder.isEmpty()) link.folders.append(level.folder);
                link.onToolbar = link.onToolbar || level.toolbar;
            }
            pendingFolder.reset();
            result.links.append(link);
        }
    }
    if (!m_doctype) return refused(notBookmarks);
    if (!anyList) return refused(QStringLiteral("в файле нет списка закладок (<DL>)"));
    // A file that ends inside a list is refused rather than read in part.
    if (!levels.isEmpty()) {
        fail(lastListAt, QStringLiteral("файл оборван: список закладок <DL> не закрыт"));
        return refused();
    }
    result.ok = true;
    return result;
}

// Indents four spaces per depth, and writes a folder's links before its subfolders.
void writeFolder(QString &out, const Folder &folder, int depth) {
    const QString indent(depth * 4, u' ');
    out += indent + QStringLiteral("<DT><H3");
    if (folder.toolbar) out += QStringLiteral(" PERSONAL_TOOLBAR_FOLDER=\"true\"");
    out += u'>' + escape(folder.title) + QStringLiteral("</H3>\n");
    out += indent + QStringLiteral("<DL><p>\n");
    for (const Link &link : folder.links)
        out += indent + QStringLiteral("    <DT><A HREF=\"") + escape(link.href) +
               QStringLiteral("\">") + escape(link.title) + QStringLiteral("</A>\n");
    for (const Folder &inner : folder.folders)
        writeFolder(out, inner, depth + 1);
    out += indent + QStringLiteral("</DL><p>\n");
}

} // namespace

ReadResult read(const QString &html) {
    return Reader(html).run();
}

// The header carries the doctype, so read accepts this output; every folder is written at depth 1
// inside one outer <DL>.
QString write(const QList<Folder> &folders) {
    QString out = QStringLiteral("<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
                                 "<META HTTP-EQUIV=\"Content-Type\" "
                                 "CONTENT=\"text/html; charset=UTF-8\">\n"
                                 "<TITLE>Bookmarks</TITLE>\n"
                                 "<H1>Bookmarks</H1>\n"
                                 "<DL><p>\n");
    for (const Folder &folder : folders)
        writeFolder(out, folder, 1);
    out += QStringLiteral("</DL><p>\n");
    return out;
}

} // namespace NetscapeBookmarks

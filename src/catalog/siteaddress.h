#pragma once

#include <QString>

// How the catalogue compares addresses written in different ways.
namespace SiteAddress {

// The same for every way of writing one page: no scheme, no "www.", the host
// in lower case and in its ASCII (punycode) form, no default port, no
// fragment and no trailing '/'. "http://WWW.сайт.рф/" and "xn--80aswg.xn--p1ai"
// give the same key.
QString key(const QString &address);

// The text with every host label that has Cyrillic (or other non-ASCII)
// letters in its punycode form ("xn--…") and every punycode label in its
// Unicode form; empty when no label changes.
QString otherScript(const QString &text);

} // namespace SiteAddress

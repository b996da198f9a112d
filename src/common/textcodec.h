#pragma once

#include <QByteArray>
#include <QString>

// How a text file was (or is to be) stored. A byte-order mark decides on
// reading; without one the bytes are UTF-8 when valid, Windows-1251 otherwise
// (files written by the Windows program).
enum class TextEncoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Windows1251 };

struct DecodedText {
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
};

DecodedText decodeText(const QByteArray &bytes);

// Encodes with the byte-order mark of the encoding, if it has one. Characters
// that Windows-1251 cannot hold are written as '?'; pass `lossless` to learn
// whether that happened.
QByteArray encodeText(const QString &text, TextEncoding encoding, bool *lossless = nullptr);

QString decodeWindows1251(const QByteArray &bytes);
QByteArray encodeWindows1251(const QString &text, bool *lossless = nullptr);

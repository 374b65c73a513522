#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSysInfo>

#include <optional>

// UTF-16 is what Windows' Notepad saves as "Unicode" (little-endian) and
// "Unicode big endian", always after the byte-order mark, which tells the
// two apart; a course link file in UTF-16 passes through here.

inline constexpr qsizetype Utf16MarkSize = 2;

// The byte order of the UTF-16 byte-order mark that `text` starts with;
// none without it. Neither mark can start a GBK or UTF-8 text.
std::optional<QSysInfo::Endian> Utf16MarkOrder(QByteArrayView text);

// Makes `utf8` the UTF-8 form of `units`, UTF-16 in `order`, reusing its
// memory. A lone surrogate, and a last byte left without its pair, become
// U+FFFD.
void Utf16ToUtf8(QByteArrayView units, QSysInfo::Endian order, QByteArray &utf8);

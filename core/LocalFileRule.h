#pragma once

#include <QByteArray>
#include <QUrl>

#include <optional>

// A course folder comes from a disc, a zip or a forum, and its pages are
// trusted with the course's own files only: a page may read the files of
// the program's folder, where its study material lies, and no other file
// that the reader can read.
struct LocalFileAnswer
{
    enum Kind {
        Serve,    // the file as named
        Redirect, // the file named in another letter case: `redirect`
        Refuse,   // outside the folder, on another machine, or not to be told
    };

    Kind kind = Refuse;
    QUrl redirect;
};

// The answer to a page's request for the local file `url` (a file: address),
// where `programFolder` is the program's folder with its links resolved.
// The rule judges the bytes the engine opens, not the text they decode to:
// only a file whose real path (links and ".." resolved) lies in that folder
// is served; a file that does not exist is served (to fail as missing) when
// the nearest folder above it that does lies inside. A name that differs
// from a file's only in letter case is redirected to that file, as the
// case-blind file systems that courses are made on find it; only folders
// inside are listed for it. So is a name that a Flash 5 movie gave in GBK
// and the player read as Windows-1252 (GbkReadAsWindows1252), to the file
// of that name. Refused: an address of another machine (a host
// other than "localhost"), a name with an encoded "/" or NUL, and a link
// that leads nowhere, whose target could be made anywhere.
LocalFileAnswer AnswerLocalFile(const QUrl &url, const QString &programFolder);

// The name of the file that the engine opens for a file: address, in the
// system's bytes; none for a relative path or a name that no file can have
// (an encoded "/" or NUL).
std::optional<QByteArray> LocalFileName(const QUrl &url);

// That name as text, as the desktop and the letter-case search take it;
// none where it is not text, since as text it would name another file.
std::optional<QString> LocalFileNameText(const QUrl &url);

// The program's folder with its links resolved, as AnswerLocalFile takes it.
QString ProgramFolder();

// The path of the course's file that a page names by a file: address, as
// the file rule finds it in the program's folder (in another letter case
// too); none where the rule refuses it or its name is not text.
std::optional<QString> CourseFilePath(const QUrl &url);

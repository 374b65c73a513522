#pragma once

#include <QUrl>

// A course folder comes from a disc, a zip or a forum, and its pages are
// trusted with the course's own files only: a page may read the files of
// the program's folder, where its study material lies, and no other file
// that the reader can read.
struct LocalFileAnswer
{
    enum Kind {
        Serve,    // the file as named
        Redirect, // the file named in another letter case: `redirect`
        Refuse,   // outside the folder, or on another machine
    };

    Kind kind = Refuse;
    QUrl redirect;
};

// The answer to a page's request for the local file `url` (a file: address),
// where `programFolder` is the program's folder with its links resolved.
// Only a file whose real path (links and ".." resolved) lies in that folder
// is served; a file that does not exist is served (to fail as missing) when
// the nearest folder above it that does lies inside. A name that differs from
// a file's only in letter case is redirected to that file, as the
// case-blind file systems that courses are made on find it. An address of
// another machine (a host other than "localhost") is refused.
LocalFileAnswer AnswerLocalFile(const QUrl &url, const QString &programFolder);

// The program's folder with its links resolved, as AnswerLocalFile takes it.
QString ProgramFolder();

#pragma once

#include <QString>
#include <QStringView>

// What a value of the course link file names. The files were written for a
// Windows program that was started in its own folder, where a relative path
// meant the file beside the program.
enum class CourseLinkValue {
    Empty,        // nothing: a click does nothing
    Address,      // a scheme of two letters or more and ':' ("http:", "mailto:", "tencent:")
    AbsolutePath, // from the root, "/…"
    WindowsPath,  // a path only Windows knows: on a drive ("D:\…", "c:"), or "\…" and "\\server\…"
    RelativePath, // any other text: a path from the program's folder, with '\' or '/'
};

CourseLinkValue ClassifyCourseLinkValue(QStringView value);

// What the desktop is given for a value: a relative path becomes the
// absolute path of that file in `programFolder` (which ends in '/'), with
// '/' for each '\' and its "." and ".." resolved; ".." may lead out of the
// folder, as it could on Windows, on the reader's own disc. Where no file
// has that name but one differs from it in letter case only, that file's
// path, as Windows found it. Every other
// value is given as it is: an address, an absolute path, and a Windows path,
// which nothing here can open, but which is the maker's to mend.
QString CourseLinkTarget(const QString &value, const QString &programFolder);

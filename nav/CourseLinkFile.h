#pragma once

#include <QString>

class LineReader;

// The course link file "kc.dll" in the program directory is INI text whose
// section "kc" maps navigation captions to the addresses the desktop opens.
// It is read afresh at every call, so edits take effect at once; every
// failure gives the empty text.

// A course link file is a few kilobytes, and the window waits while it is
// read: no more than its first 8 MiB are, so that neither a huge file nor a
// /proc file that claims to be regular and never ends freezes the window.
// Keys beyond are not found, as though the file ended at its last line end
// before the limit.
inline constexpr qint64 CourseLinkFileLimit = 8 << 20;

// The value of key `caption` in section "kc" of the file at `filePath`.
QString ReadCourseLink(const QString &filePath, const QString &caption);

// The same, from the lines of a course link file's text.
QString ReadCourseLink(LineReader &lines, const QString &caption);

// The course link file in `folder` (which ends in '/'): "kc.dll" in any
// letter case, as copies made on Windows name it (KC.DLL). Only a regular
// file counts; an exact name wins, else the first in name order. Where no
// such file is there, "kc.dll" in the folder, which then reads as nothing.
QString CourseLinkFileIn(const QString &folder);

// The same, from the course link file in the program directory.
QString LookupCourseLink(const QString &caption);

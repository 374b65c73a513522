#pragma once

#include "CaptionSlips.h"
#include "LinkFileEncoding.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// What the checker for course makers finds in a course link file. Problems
// make a click do nothing or open the wrong thing; notes are worth a look.
struct LinkFileFinding
{
    enum class Kind {
        Missing,        // problem: no file of that name
        NotAFile,       // problem: a folder, device or the like
        CannotRead,     // problem: the file cannot be opened or read (detail: why)
        BeyondLimit,    // problem: the program reads no more than the first 8 MiB
        NothingRead,    // problem: no [kc] section, and the text is in an encoding the program does not read
        NoKcSection,    // problem: no [kc] section (sections: the ones there are)
        UnknownKey,     // problem: a key of [kc] that no looked-up caption matches
        CutValue,       // problem: a value longer than the program takes (size)
        RepeatedKey,    // problem: a key given again (winningLine: the one the program takes)
        NoFileBeside,   // problem: a relative path to no file beside the program (target: the path opened)
        WindowsPath,    // problem: a path on a Windows drive or from its root, which nothing here opens
        OutsideSection, // note: an entry the program never reads (section: where it is)
        NoTarget,       // note: an absolute path to nothing
    };

    explicit LinkFileFinding(Kind kind, qsizetype line = 0) : kind(kind), line(line) { }

    Kind kind;
    qsizetype line; // counted from 1; 0 for the whole file
    QString key;
    QString value;
    // UnknownKey: the caption most likely meant, and what differs. With
    // `fixedAction` the key names an item whose click never looks anything up.
    QString meant;
    CaptionSlips slips;
    bool fixedAction = false;
    qsizetype winningLine = 0;
    // CutValue: the value's size in bytes, or in units in UTF-16.
    qsizetype size = 0;
    // OutsideSection: the section's name, none before the first section;
    // `laterKc` for a [kc] section after the first.
    std::optional<QString> section;
    bool laterKc = false;
    QStringList sections;
    QString target;
    QString detail;

    bool isProblem() const { return kind < Kind::OutsideSection; }
};

struct LinkFileCheck
{
    QString path;
    LinkFileEncodingSniffer encoding;
    // Each looked-up caption, in the tree's order, with what the program
    // opens for it (empty: nothing).
    QList<std::pair<QString, QString>> targets;
    // In the order of the file's lines, the file's own ones first.
    QList<LinkFileFinding> findings;

    bool hasProblems() const;
};

// Checks the course link file at `path` for the tree whose captions, in
// order, are `treeCaptions`: it reads the file with the program's own reader.
LinkFileCheck CheckLinkFile(const QString &path, const QStringList &treeCaptions);

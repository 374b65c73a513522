#pragma once

#include <QString>
#include <QStringList>

// The command line of the course link file checker, which course makers run
// on a courseware folder before they ship it.
struct LinkCheckRun
{
    enum Status { Fine = 0, Problems = 1, Usage = 2 };

    Status status = Fine;
    // For standard output, or for standard error on a usage error.
    QString output;
};

// Runs the checker for `arguments` (the program's name left out), relative
// paths taken from the current folder, for the tree of `treeCaptions`.
LinkCheckRun RunLinkCheck(const QString &programName, const QStringList &arguments,
                          const QStringList &treeCaptions);

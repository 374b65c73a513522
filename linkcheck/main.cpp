/*
 * Runs the link check on the command's arguments, prints its report, to the error stream where the
 * status is Usage, and exits with that status.
 */
#include "LinkCheckCommand.h"
#include "TreeCaptions.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const LinkCheckRun run = RunLinkCheck(QFileInfo(QCoreApplication::arguments().constFirst()).fileName(),
                                          QCoreApplication::arguments().mid(1), TreeCaptions());
    std::fputs(run.output.toUtf8().constData(), run.status == LinkCheckRun::Usage ? stderr : stdout);
    return run.status;
}

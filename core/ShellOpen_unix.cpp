#include "ShellOpen.h"

#include "OwnEnvironment.h"

#include <QProcess>

void ShellOpen(const QString &address)
{
    // One argument, unchanged and without a shell; startDetached leaves no
    // child to reap, and a missing xdg-open just returns false.
    QProcess opener;
    opener.setProgram(QStringLiteral("xdg-open"));
    opener.setArguments({address});
    opener.setProcessEnvironment(HandOverEnvironment());
    opener.startDetached();
}

/*
 * Checks a page's file address in three steps: its host, then its path matched to a file whatever
 * the letter case, then where that file really lies once links are resolved. The last step
 * compares canonical paths, so the folder passed in must be canonical too, as ProgramFolder gives
 * it.
 */
#include "LocalFileRule.h"

#include "AppPath.h"
#include "CaseBlindPath.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The real path of `path` (its links and ".." resolved as opening it
// would), or of the nearest folder above it that exists.
QString RealPathOfNearest(const QString &path)
{
    // canonicalFilePath is empty for what does not exist, hence the climb: with only /c there,
    // /c/a/x.htm tries /c/a, then gives /c.
    for (QString nearest = path;; nearest = QFileInfo(QDir::cleanPath(nearest)).path()) {
        const QString real = QFileInfo(nearest).canonicalFilePath();
        if (!real.isEmpty() || nearest == QDir::rootPath())
            return real;
    }
}

bool IsInside(const QString &path, const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QString real = RealPathOfNearest(path);
    // The added slash keeps /course2 from counting as inside /course.
    return real == folder || real.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

} // namespace

LocalFileAnswer AnswerLocalFile(const QUrl &url, const QString &programFolder)
{
    const LocalFileAnswer refused{LocalFileAnswer::Refuse, {}};
    if (!url.host().isEmpty() && url.host() != u"localhost")
        return refused;
    const QString named = url.path(QUrl::FullyDecoded);
    if (!QDir::isAbsolutePath(named))
        return refused;
    const QString found = FindCaseBlind(named);
    if (!IsInside(found.isEmpty() ? named : found, programFolder))
        return refused;
    if (found.isEmpty() || found == named)
        return {LocalFileAnswer::Serve, {}};
    QUrl redirected = url;
    redirected.setPath(found, QUrl::DecodedMode);
    return {LocalFileAnswer::Redirect, redirected};
}

QString ProgramFolder()
{
    return QFileInfo(GetAppPath()).canonicalFilePath();
}

/*
 * Decides whether a page's file: address is served, redirected or refused. AnswerLocalFile takes
 * the name's bytes, climbs to the nearest path that exists and tests its real path against the
 * program's folder. Only then does it search for the name in another letter case, and what that
 * finds is tested again. CourseFilePath runs the same rule and turns the answer into a path.
 */
#include "LocalFileRule.h"

#include "AppPath.h"
#include "CaseBlindPath.h"
#include "MisreadGbk.h"
#include "RealPath.h"

#include <QFile>
#include <QFileInfo>

namespace {

bool IsInside(const QByteArray &real, const QByteArray &folder)
{
    // Without this, an empty folder would become the prefix "/" and hold every absolute path.
    if (folder.isEmpty())
        return false;
    // The added slash keeps "/app2/x" from counting as inside "/app".
    return real == folder || real.startsWith(folder.endsWith('/') ? folder : folder + '/');
}

QByteArray FolderAbove(QByteArray path)
{
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    const qsizetype slash = path.lastIndexOf('/');
    // A slash at 0 gives "/", so climbing ends at the root: "/app/x", "/app", "/".
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

} // namespace

std::optional<QByteArray> LocalFileName(const QUrl &url)
{
    // Encoded, the path keeps each byte that is not text as it stands.
    const QByteArray encoded = url.path(QUrl::FullyEncoded).toLatin1();
    // Checked before decoding, while an encoded slash can still be told from a separator.
    if (encoded.contains("%2F") || encoded.contains("%2f"))
        return std::nullopt;
    const QByteArray name = QByteArray::fromPercentEncoding(encoded);
    if (!name.startsWith('/') || name.contains('\0'))
        return std::nullopt;
    return name;
}

std::optional<QString> LocalFileNameText(const QUrl &url)
{
    const std::optional<QByteArray> name = LocalFileName(url);
    if (!name)
        return std::nullopt;
    QString text = QFile::decodeName(*name);
    // Bytes that are not text do not encode back to the same bytes.
    if (QFile::encodeName(text) != *name)
        return std::nullopt;
    return text;
}

LocalFileAnswer AnswerLocalFile(const QUrl &url, const QString &programFolder)
{
    const LocalFileAnswer refused{LocalFileAnswer::Refuse, {}};
    if (!url.host().isEmpty() && url.host() != u"localhost")
        return refused;
    const std::optional<QByteArray> named = LocalFileName(url);
    if (!named)
        return refused;
    const QByteArray folder = QFile::encodeName(programFolder);
    // The file itself, or the nearest folder above it that is there, decides
    // before any folder is listed.
    QByteArray nearest = *named;
    for (RealPath real = ResolveRealPath(nearest);; real = ResolveRealPath(nearest = FolderAbove(nearest))) {
        if (real.status == RealPath::Undecided)
            return refused;
        if (real.status == RealPath::Found) {
            if (!IsInside(real.path, folder))
                return refused;
            break;
        }
    }
    const std::optional<QString> text = LocalFileNameText(url);
    if (nearest == *named || !text)
        return {LocalFileAnswer::Serve, {}};
    QString found = FindCaseBlind(*text, programFolder);
    if (const std::optional<QString> gbk = found.isEmpty() ? GbkReadAsWindows1252(*text) : std::nullopt)
        found = FindCaseBlind(*gbk, programFolder);
    if (found.isEmpty())
        return {LocalFileAnswer::Serve, {}};
    const RealPath real = ResolveRealPath(QFile::encodeName(found));
    if (real.status != RealPath::Found || !IsInside(real.path, folder))
        return refused;
    QUrl redirected = url;
    // Decoded mode takes a "%" in the found name as itself, not as the start of an escape.
    redirected.setPath(found, QUrl::DecodedMode);
    return {LocalFileAnswer::Redirect, redirected};
}

QString ProgramFolder()
{
    // Empty when the folder does not exist; IsInside then holds for no path.
    return QFileInfo(GetAppPath()).canonicalFilePath();
}

std::optional<QString> CourseFilePath(const QUrl &url)
{
    const LocalFileAnswer answer = AnswerLocalFile(url, ProgramFolder());
    if (answer.kind == LocalFileAnswer::Refuse)
        return std::nullopt;
    return LocalFileNameText(answer.kind == LocalFileAnswer::Redirect ? answer.redirect : url);
}

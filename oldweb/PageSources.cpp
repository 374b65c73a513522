/*
 * Registers a local scheme as the program loads, then answers its GET requests with the file named
 * in the query, once the file rule has given a path for it.
 */
#include "PageSources.h"

#include "LocalFileRule.h"
#include "LocalScheme.h"

#include <QFile>
#include <QMimeDatabase>
#include <QUrlQuery>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>

namespace {

constexpr char Scheme[] = "coursesource";
constexpr char Host[] = "page";

void RegisterScheme()
{
    RegisterLocalScheme(Scheme);
}
Q_CONSTRUCTOR_FUNCTION(RegisterScheme)

// What a request reads its answer as depends only on whether the type is
// HTML (its meta charset), XML (its declaration's encoding) or neither.
QByteArray ContentType(const QString &path)
{
    // Matching goes by the name alone; the file's content is not read.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    if (type.inherits(u"text/html"_qs))
        return "text/html";
    if (type.inherits(u"application/xml"_qs))
        return "text/xml";
    return "text/plain";
}

} // namespace

void PageSources::requestStarted(QWebEngineUrlRequestJob *job)
{
    const QUrl url = job->requestUrl();
    // Decoding takes off one layer of escapes: %2520 in the query becomes %20 in the page's
    // address.
    const QUrl page(QUrlQuery(url).queryItemValue(u"file"_qs, QUrl::FullyDecoded), QUrl::StrictMode);
    const QString path = page.isLocalFile() ? CourseFilePath(page).value_or(QString()) : QString();
    // The job owns the file, which so outlives this call while the reply is read, and is freed
    // after a refusal too.
    auto *file = new QFile(path, job);
    if (url.host() != QLatin1String(Host) || job->requestMethod() != "GET" || path.isEmpty()
        || !file->open(QIODevice::ReadOnly)) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    job->reply(ContentType(path), file);
}

void PageSources::install(QWebEngineProfile *profile)
{
    profile->installUrlSchemeHandler(Scheme, new PageSources(profile));
}

#include "PlayerFiles.h"

#include "LocalScheme.h"

#include <QFile>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>

namespace {

constexpr char Scheme[] = "courseware";
constexpr char Host[] = "player";

// The engine must know the scheme before the application object is made,
// in the program and in every test alike, so it learns it as the program
// loads; this file is linked wherever the profile is.
void RegisterScheme()
{
    // CORS: the player's loader requests its WebAssembly from the page's
    // own origin.
    RegisterLocalScheme(Scheme);
}
Q_CONSTRUCTOR_FUNCTION(RegisterScheme)

QByteArray ContentType(const QString &name)
{
    if (name.endsWith(u".wasm"))
        return "application/wasm";
    if (name.endsWith(u".js"))
        return "text/javascript";
    return "text/plain";
}

} // namespace

void PlayerFiles::requestStarted(QWebEngineUrlRequestJob *job)
{
    const QUrl url = job->requestUrl();
    const QString name = url.path().mid(1);
    auto *file = new QFile(u":/player/"_qs + name, job);
    if (url.host() != QLatin1String(Host) || name.contains(u'/') || job->requestMethod() != "GET"
        || !file->open(QIODevice::ReadOnly)) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    job->reply(ContentType(name), file);
}

void PlayerFiles::install(QWebEngineProfile *profile)
{
    profile->installUrlSchemeHandler(Scheme, new PlayerFiles(profile));
}

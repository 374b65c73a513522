/*
 * Recognises local Flash movies by their address and builds the HTML page, or the script for the
 * top page, that shows one.
 */
#include "FlashMoviePage.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QString>
#include <QUrl>

bool IsLocalFlashMovie(const QUrl &url)
{
    // path() leaves out query and fragment, so "a.swf?x=1" still counts as a movie.
    return url.isLocalFile() && url.path().endsWith(u".swf", Qt::CaseInsensitive);
}

QString FlashMoviePage(const QUrl &url)
{
    // Both texts go into one arg() call, which replaces in a single pass: chained calls could take
    // the "%20" of an encoded address for a place marker.
    return uR"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>%1</title>
<style>html, body { margin: 0; height: 100%; overflow: hidden; background: #fff; }
embed { display: block; }</style></head>
<body><embed src="%2" type="application/x-shockwave-flash" width="100%" height="100%"></body></html>)"_qs
        .arg(QFileInfo(url.path()).fileName().toHtmlEscaped(), url.toString(QUrl::FullyEncoded).toHtmlEscaped());
}

QString FramedMovieRequest(const QUrl &url)
{
    // Compact JSON is also a JavaScript literal, so quotes and line breaks in the page arrive
    // escaped.
    const QJsonArray asked{url.toString(QUrl::FullyEncoded), FlashMoviePage(url)};
    // Queued where the page's scripts have not yet taken the requests.
    return uR"((function (asked) {
    const requests = Symbol.for('courseware.framedMovies');
    (window[requests] = window[requests] || []).push(asked);
})(%1))"_qs.arg(QString::fromUtf8(QJsonDocument(asked).toJson(QJsonDocument::Compact)));
}

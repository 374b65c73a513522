/*
 * Passes, redirects or blocks a page's local-file requests as AnswerLocalFile decides from the
 * address and the program's folder.
 */
#include "CaseBlindFiles.h"

#include "LocalFileRule.h"

#include <QCoreApplication>
#include <QFileInfo>

CaseBlindFiles::CaseBlindFiles(QObject *parent)
    : QWebEngineUrlRequestInterceptor(parent)
    , m_folder(QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath())
{
}

void CaseBlindFiles::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    const QUrl url = info.requestUrl();
    // Requests for anything but a local file leave here untouched, neither redirected nor blocked.
    if (!url.isLocalFile())
        return;
    const LocalFileAnswer answer = AnswerLocalFile(url, m_folder);
    switch (answer.kind) {
    case LocalFileAnswer::Serve:
        break;
    case LocalFileAnswer::Redirect:
        info.redirect(answer.redirect);
        break;
    case LocalFileAnswer::Refuse:
        info.block(true);
        break;
    }
}

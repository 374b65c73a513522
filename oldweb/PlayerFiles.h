#pragma once

#include <QWebEngineUrlSchemeHandler>

class QWebEngineProfile;

// The Flash player's own files, compiled into the program, served to course
// pages at courseware://player/NAME: local pages may load them, web pages
// may not, and nothing else is served there.
class PlayerFiles final : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlayerFiles)

public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void requestStarted(QWebEngineUrlRequestJob *job) override;

    // Makes the player's files reachable for the pages of `profile`.
    static void install(QWebEngineProfile *profile);
};

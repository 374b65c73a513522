/*
 * Registers a URL scheme with the web engine as host-based, local, secure and open to cross-origin
 * requests.
 */
#include "LocalScheme.h"

#include <QWebEngineUrlScheme>

void RegisterLocalScheme(const char *name)
{
    QWebEngineUrlScheme scheme(name);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::SecureScheme
                    | QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(scheme);
}

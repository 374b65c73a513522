/*
 * Registers a set of scripts from the program's resources with a web profile. PageScript builds
 * each one from its resource file, and AddCoursePageScripts inserts them into the profile's
 * collection. They all run at document creation, ahead of the page's own scripts, so they must be
 * inserted before the pages that need them are loaded.
 */
#include "CoursePageScripts.h"

#include <QFile>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace {

QWebEngineScript PageScript(const QString &name, QWebEngineScript::InjectionPoint point)
{
    QWebEngineScript script;
    script.setName(name);
    // The name serves both as the script's name and as its resource file. If the file cannot be
    // opened, the script is still returned, with empty source, and nothing is reported.
    if (QFile source(u":/pagescripts/"_qs + name); source.open(QIODevice::ReadOnly))
        script.setSourceCode(QString::fromUtf8(source.readAll()));
    script.setInjectionPoint(point);
    // The page's own world: its scripts call what this one defines.
    script.setWorldId(QWebEngineScript::MainWorld);
    // Off by default; without it a page inside a frame would not get the calls.
    script.setRunsOnSubFrames(true);
    return script;
}

} // namespace

void AddCoursePageScripts(QWebEngineProfile *profile)
{
    // In this order: the page's face first, which the others read.
    profile->scripts()->insert(PageScript(u"face.js"_qs, QWebEngineScript::DocumentCreation));
    profile->scripts()->insert(PageScript(u"iecalls.js"_qs, QWebEngineScript::DocumentCreation));
    profile->scripts()->insert(PageScript(u"iemembers.js"_qs, QWebEngineScript::DocumentCreation));
    profile->scripts()->insert(PageScript(u"msxml.js"_qs, QWebEngineScript::DocumentCreation));
    profile->scripts()->insert(PageScript(u"xmltypes.js"_qs, QWebEngineScript::DocumentCreation));
    profile->scripts()->insert(PageScript(u"collections.js"_qs, QWebEngineScript::DocumentCreation));
    profile->scripts()->insert(PageScript(u"flashscripting.js"_qs, QWebEngineScript::DocumentCreation));
    profile->scripts()->insert(PageScript(u"films.js"_qs, QWebEngineScript::DocumentCreation));
    profile->scripts()->insert(PageScript(u"players.js"_qs, QWebEngineScript::DocumentCreation));
    profile->scripts()->insert(PageScript(u"xmlview.js"_qs, QWebEngineScript::DocumentCreation));
    profile->scripts()->insert(PageScript(u"plugins.js"_qs, QWebEngineScript::DocumentCreation));
}

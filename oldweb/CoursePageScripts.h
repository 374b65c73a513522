#pragma once

class QWebEngineProfile;

// Gives the course's own pages, in every frame and window, the calls of the
// browser they were written for (before their own scripts run), and their
// plug-ins (once their document is parsed).
void AddCoursePageScripts(QWebEngineProfile *profile);

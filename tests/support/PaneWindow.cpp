/*
 * Lays a test's pages in a temporary folder and drives the main form that shows them. open writes
 * the files and leaves the rest to show, which makes the form and finds its pane and view; load,
 * activate and press work on these and so need a show that succeeded. m_form owns the form, while
 * m_pane and m_view are plain pointers.
 */
#include "PaneWindow.h"

#include "ContentPane.h"
#include "PageProbe.h"
#include "Unit1.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

PaneWindow::PaneWindow()
    : m_dir(QCoreApplication::applicationDirPath() + u"/pages-XXXXXX"_qs)
{
}

PaneWindow::~PaneWindow() = default;

PaneWindow::Files PaneWindow::fixture(const QString &folder)
{
    // Names are kept relative to this folder, such as "sub/a.htm", which is the form that open()
    // takes.
    const QDir root(QCoreApplication::applicationDirPath() + u'/' + folder);
    Files files;
    for (QDirIterator each(root.path(), QDir::Files, QDirIterator::Subdirectories); each.hasNext();) {
        QFile file(each.next());
        if (file.open(QIODevice::ReadOnly))
            files.append({root.relativeFilePath(file.fileName()), file.readAll()});
    }
    return files;
}

bool PaneWindow::open(const Files &files, const QString &first)
{
    for (const auto &[name, content] : files) {
        QFile file(path(name));
        // mkpath makes the folders within a name and also succeeds where they exist already.
        if (!QFileInfo(file).dir().mkpath(u"."_qs) || !file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            return false;
    }
    return show(path(first));
}

bool PaneWindow::show(const QString &page)
{
    m_form = std::make_unique<TForm1>();
    m_pane = m_form->findChild<ContentPane *>(u"WebBrowser1"_qs);
    m_pane->Navigate(page);
    // The screen is chosen before the window shows, so that it is maximised on that one.
    if (m_screen)
        m_form->setScreen(m_screen);
    m_form->ShowMaximised();
    if (!QTest::qWaitForWindowExposed(m_form.get()))
        return false;
    m_view = WaitForEngine(m_pane);
    if (!m_view)
        return false;
    // The document of this page, not the empty one before it, has loaded.
    const QString loaded = u"complete "_qs + QUrl::fromLocalFile(page).toString(QUrl::FullyEncoded);
    return QTest::qWaitFor(
               [&] {
                   // location.href gives the address percent-encoded, so the expected one is fully
                   // encoded too.
                   return Evaluate(m_view->page(), u"document.readyState + ' ' + location.href"_qs) == loaded;
               },
               20'000)
        && WaitForInput(m_view, QPoint(600, 400));
}

bool PaneWindow::load(const QString &name)
{
    // The spy listens before Navigate, so that no signal is missed; the address then tells whether
    // the page that finished is this one.
    QSignalSpy loaded(m_view->page(), &QWebEnginePage::loadFinished);
    m_pane->Navigate(path(name));
    return loaded.wait(20'000) && m_view->page()->url() == QUrl::fromLocalFile(path(name));
}

bool PaneWindow::activate()
{
    m_form->activateWindow();
    return QTest::qWaitForWindowActive(m_form.get());
}

void PaneWindow::press(QKeyCombination key)
{
    QTest::keyClick(m_form->windowHandle(), key.key(), key.keyboardModifiers());
}

void PaneWindow::close()
{
    // The pane goes with the form, so the pointers are cleared lest they dangle.
    m_form.reset();
    m_pane = nullptr;
    m_view = nullptr;
}

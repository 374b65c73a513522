#pragma once

#include <QByteArray>
#include <QKeyCombination>
#include <QList>
#include <QTemporaryDir>

#include <memory>

class ContentPane;
class QScreen;
class QWebEngineView;
class TForm1;

// The real main window with pages a test wrote: the files go into a folder
// of the test's own inside the program's folder (a page reads no file
// outside it), and the pane shows the first of them.
class PaneWindow final
{
    Q_DISABLE_COPY_MOVE(PaneWindow)

public:
    using Files = QList<std::pair<QString, QByteArray>>;

    PaneWindow();
    ~PaneWindow();

    // The files of a fixture folder laid beside the test, by their names in
    // it, to be written afresh.
    static Files fixture(const QString &folder);

    // The screen the window is to show on; the first when none is named.
    void setScreen(QScreen *screen) { m_screen = screen; }
    // Writes the files (a name may hold folders), shows the window maximised with `first` in the pane
    // and waits until its page takes input; false when any of it fails.
    bool open(const Files &files, const QString &first);
    // The same for a page of a folder that is there already.
    bool show(const QString &page);
    // Loads a page of the window's folder in the pane afresh, also where it
    // shows already, and waits until it has loaded; false when it does not.
    bool load(const QString &name);
    // Makes the window the active one, as the desktop does for the window
    // the reader works in; the window's keys need it.
    bool activate();
    // A key pressed on the window, as the desktop delivers it.
    void press(QKeyCombination key);
    void close();

    QString path(const QString &name) const { return m_dir.filePath(name); }
    TForm1 *form() const { return m_form.get(); }
    ContentPane *pane() const { return m_pane; }
    QWebEngineView *view() const { return m_view; }

private:
    QTemporaryDir m_dir;
    QScreen *m_screen = nullptr;
    std::unique_ptr<TForm1> m_form;
    ContentPane *m_pane = nullptr;
    QWebEngineView *m_view = nullptr;
};

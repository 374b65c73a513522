// The reader's keys for the pane, pressed on the real window wherever the
// focus is: history, reload and zoom; and the keys they must leave alone.
#include "ContentPane.h"
#include "PageProbe.h"
#include "PaneWindow.h"
#include "SkinTreeView.h"
#include "Unit1.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWheelEvent>

namespace {

using Keys = QList<QKeyCombination>;

// TITLE is a placeholder that each writer of the page fills in, so a rewritten file can be told
// from the one already loaded by its title. The link ends 210 pixels from the left, so a click at
// (400, 400) misses it.
const QString FirstPage = uR"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>TITLE</title></head>
<body style="height: 3000px">
<a id="next" href="second.htm" style="position: fixed; top: 10px; left: 10px; display: block; width: 200px">下一页</a>
</body></html>)"_qs;

// The field is fixed near the top, so a click at (400, 400) lands outside it. Its two characters
// let a single Backspace show as one lost and one kept.
const QString SecondPage = uR"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>第二页</title></head>
<body><input id="field" value="文字" style="position: fixed; top: 10px; left: 10px"></body></html>)"_qs;

} // namespace

class TestPaneKeys final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase once, then init before each test function and again before each of
    // its data rows. A failure in either keeps the tests that depend on it from running.
    void initTestCase();
    void init();
    void cleanupTestCase();

    void history_data();
    void history();
    void reload_data();
    void reload();
    void backspace_isNotBack_data();
    void backspace_isNotBack();
    void zoomKeys_data();
    void zoomKeys();
    void zoomKeys_takeTheWheelsSteps();
    void zoom_holdsAcrossPages();
    void treeKeys_stayTheTrees();

private:
    void writePage(const QString &name, const QString &text);
    void goToSecondPage();
    void focus(const QString &place);
    void press(QKeyCombination key) { m_window.press(key); }
    void wheel(int delta);
    float pageScale() const;

    PaneWindow m_window;
    SkinTreeView *m_tree = nullptr;
    QWebEngineView *m_view = nullptr;
};

void TestPaneKeys::initTestCase()
{
    QVERIFY(m_window.open({{u"first.htm"_qs, QString(FirstPage).replace(u"TITLE"_qs, u"第一页"_qs).toUtf8()},
                           {u"second.htm"_qs, SecondPage.toUtf8()}},
                          u"first.htm"_qs));
    QVERIFY(m_window.activate());
    m_tree = m_window.form()->findChild<SkinTreeView *>(u"TreeView1"_qs);
    m_view = m_window.view();
}

// Each test starts on a fresh first page, at actual size, with no history
// to go forward to.
void TestPaneKeys::init()
{
    // The reload test leaves first.htm with another title, so the files are put back before the
    // page is loaded.
    writePage(u"first.htm"_qs, QString(FirstPage).replace(u"TITLE"_qs, u"第一页"_qs));
    writePage(u"second.htm"_qs, SecondPage);
    m_view->setZoomFactor(1.0);
    // The last test's step may still be loading: a new address given then
    // is reported by the engine as the end of that step.
    QTRY_VERIFY(!m_view->page()->isLoading());
    const QUrl first = QUrl::fromLocalFile(m_window.path(u"first.htm"_qs));
    // The title can't show that the load is done, since the page already open may have the same
    // one. The flag is set only by a successful load of this address.
    bool loaded = false;
    // The connection lives as long as this object. It is declared after the flag and so destroyed
    // before it, which means a later load can't call the lambda with dead references.
    QObject watch;
    connect(m_view->page(), &QWebEnginePage::loadingChanged, &watch, [&](const QWebEngineLoadingInfo &loading) {
        loaded |= loading.url() == first && loading.status() == QWebEngineLoadingInfo::LoadSucceededStatus;
    });
    // Going to a new address drops the forward entries of the history.
    m_view->setUrl(first);
    QTRY_VERIFY(loaded);
    QCOMPARE(m_view->title(), u"第一页"_qs);
    QVERIFY(WaitForInput(m_view, QPoint(400, 400)));
}

void TestPaneKeys::cleanupTestCase()
{
    m_window.close();
}

void TestPaneKeys::writePage(const QString &name, const QString &text)
{
    // The file is closed when the function returns, so the text is written out before a caller has
    // the page loaded.
    QFile file(m_window.path(name));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

void TestPaneKeys::goToSecondPage()
{
    ClickElement(m_view, u"next"_qs);
    QTRY_COMPARE(m_view->title(), u"第二页"_qs);
    QVERIFY(WaitForInput(m_view, QPoint(400, 400)));
}

// Any place other than the tree and the text field means the page itself. The text field exists
// only on the second page, so goToSecondPage() must come first for it.
void TestPaneKeys::focus(const QString &place)
{
    if (place == u"tree") {
        m_tree->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(m_tree->hasFocus());
    } else if (place == u"text field") {
        ClickElement(m_view, u"field"_qs);
        // Widget focus can't tell the field from the rest of the page, so the document is asked
        // which element is active.
        QTRY_COMPARE(Evaluate(m_view->page(), u"document.activeElement.id"_qs).toString(), u"field"_qs);
    } else {
        ClickView(m_view, QPoint(400, 400));
        // The web view hands its focus to an inner widget, so that one is asked, not the view.
        QTRY_VERIFY(m_view->focusProxy()->hasFocus());
    }
}

// A delta of 120 is one notch of a usual wheel, positive for away from the user. The event goes
// straight to the inner widget that takes the view's input, and callers wait for the zoom to
// follow.
void TestPaneKeys::wheel(int delta)
{
    QWidget *target = m_view->focusProxy();
    const QPoint pos(300, 300);
    QWheelEvent event(pos, target->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &event);
}

// The zoom as the page renders it (in single precision).
float TestPaneKeys::pageScale() const
{
    // The ratio also includes the scale of the screen, so it equals the zoom factor only where
    // that scale is 1.
    return Evaluate(m_view->page(), u"window.devicePixelRatio"_qs).toFloat();
}

void TestPaneKeys::history_data()
{
    QTest::addColumn<QString>("place");

    QTest::newRow("focus in the page") << u"page"_qs;
    QTest::newRow("focus in the tree") << u"tree"_qs;
    QTest::newRow("focus in a text field of the page") << u"text field"_qs;
}

void TestPaneKeys::history()
{
    QFETCH(QString, place);
    // Following the link leaves one step back, and taking that step leaves one forward.
    goToSecondPage();
    focus(place);
    press(Qt::ALT | Qt::Key_Left);
    QTRY_COMPARE(m_view->title(), u"第一页"_qs);
    // Each step ends before the next: the engine reports steps that overlap
    // as one load.
    QTRY_VERIFY(!m_view->page()->isLoading());
    if (place == u"text field")
        QVERIFY(WaitForInput(m_view, QPoint(400, 400)));
    press(Qt::ALT | Qt::Key_Right);
    QTRY_COMPARE(m_view->title(), u"第二页"_qs);
    QTRY_VERIFY(!m_view->page()->isLoading());
}

void TestPaneKeys::reload_data()
{
    QTest::addColumn<QKeyCombination>("key");

    // A row's value must have exactly the column's type, so the bare key is wrapped; the Ctrl
    // combination already has it.
    QTest::newRow("F5") << QKeyCombination(Qt::Key_F5);
    QTest::newRow("Ctrl+R") << (Qt::CTRL | Qt::Key_R);
}

// The page is read from disk again, as it is now.
void TestPaneKeys::reload()
{
    QFETCH(QKeyCombination, key);
    // The loaded page still has the old title, so the new one can only come from reading the file
    // again.
    writePage(u"first.htm"_qs, QString(FirstPage).replace(u"TITLE"_qs, u"第一页（改）"_qs));
    focus(u"page"_qs);
    press(key);
    QTRY_COMPARE(m_view->title(), u"第一页（改）"_qs);
}

void TestPaneKeys::backspace_isNotBack_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("text");

    // Backspace takes the second character and the y typed next follows the first, which needs the
    // caret at the end of the text.
    QTest::newRow("in a text field") << u"text field"_qs << u"文y"_qs;
    QTest::newRow("in the page") << u"page"_qs << u"文字"_qs;
}

// The text field loses a character, and the pane stays where it is: a key
// typed afterwards reaches the same field on the same page.
void TestPaneKeys::backspace_isNotBack()
{
    QFETCH(QString, place);
    QFETCH(QString, text);
    goToSecondPage();
    // The spy starts after the second page has come, so only loads from here on are counted.
    QSignalSpy loads(m_view, &QWebEngineView::loadStarted);
    focus(place);
    press(QKeyCombination(Qt::Key_Backspace));
    if (place == u"text field")
        press(QKeyCombination(Qt::Key_Y));
    else
        QTRY_COMPARE(Evaluate(m_view->page(), u"document.activeElement.id"_qs).toString(), QString());
    QTRY_COMPARE(Evaluate(m_view->page(), u"document.getElementById('field').value"_qs).toString(), text);
    QCOMPARE(m_view->title(), u"第二页"_qs);
    QCOMPARE(loads.count(), 0);
}

void TestPaneKeys::zoomKeys_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<qreal>("zoom");

    const QKeyCombination in = Qt::CTRL | Qt::Key_Plus;
    const QKeyCombination out = Qt::CTRL | Qt::Key_Minus;
    const QKeyCombination actual = Qt::CTRL | Qt::Key_0;
    QTest::newRow("Ctrl+plus") << u"page"_qs << Keys{in} << 1.1;
    QTest::newRow("Ctrl+=") << u"page"_qs << Keys{Qt::CTRL | Qt::Key_Equal} << 1.1;
    QTest::newRow("Ctrl+minus") << u"page"_qs << Keys{out} << 0.9;
    QTest::newRow("in twice, out once") << u"page"_qs << Keys{in, in, out} << 1.1;
    QTest::newRow("in, then actual size") << u"page"_qs << Keys{in, in, actual} << 1.0;
    // Steps are 0.1, so seven take 1.0 down to 0.3 and the last two of the nine must change
    // nothing.
    QTest::newRow("out to the least") << u"page"_qs << Keys(9, out) << 0.3;
    QTest::newRow("from the tree") << u"tree"_qs << Keys{in} << 1.1;
    QTest::newRow("from a text field") << u"text field"_qs << Keys{out} << 0.9;
}

void TestPaneKeys::zoomKeys()
{
    QFETCH(QString, place);
    QFETCH(Keys, keys);
    QFETCH(qreal, zoom);
    if (place == u"text field")
        goToSecondPage();
    focus(place);
    for (const QKeyCombination key : keys)
        press(key);
    // Comparing qreal values is fuzzy, so a factor built up from steps of 0.1 may differ in its
    // last digits. The view's factor is checked first, then what the page shows.
    QTRY_COMPARE(m_view->zoomFactor(), zoom);
    QTRY_COMPARE(pageScale(), float(zoom));
}

// A step of the keys is a step of Ctrl+wheel, both ways.
void TestPaneKeys::zoomKeys_takeTheWheelsSteps()
{
    focus(u"page"_qs);
    for (const auto &[delta, key] : {std::pair{120, Qt::Key_Plus}, std::pair{-120, Qt::Key_Minus}}) {
        wheel(delta);
        wheel(delta);
        QTRY_VERIFY(m_view->zoomFactor() != 1.0);
        QTRY_COMPARE(pageScale(), float(m_view->zoomFactor()));
        const qreal byWheel = m_view->zoomFactor();
        // The keys must start from 1.0, as the wheel did, for the two results to be comparable.
        press(Qt::CTRL | Qt::Key_0);
        QTRY_COMPARE(m_view->zoomFactor(), 1.0);
        press(Qt::CTRL | key);
        press(Qt::CTRL | key);
        // Single precision keeps a tiny difference between the two ways of reaching the factor
        // from counting.
        QTRY_COMPARE(float(m_view->zoomFactor()), float(byWheel));
        press(Qt::CTRL | Qt::Key_0);
        QTRY_COMPARE(m_view->zoomFactor(), 1.0);
    }
}

void TestPaneKeys::zoom_holdsAcrossPages()
{
    focus(u"page"_qs);
    press(Qt::CTRL | Qt::Key_Plus);
    press(Qt::CTRL | Qt::Key_Plus);
    QTRY_COMPARE(m_view->zoomFactor(), 1.2);
    goToSecondPage();
    // The page's own scale is checked, since the view's factor alone would not show that the new
    // page is drawn with it.
    QTRY_COMPARE(pageScale(), 1.2f);
    press(Qt::ALT | Qt::Key_Left);
    QTRY_COMPARE(m_view->title(), u"第一页"_qs);
    QTRY_COMPARE(pageScale(), 1.2f);
    QCOMPARE(m_view->zoomFactor(), 1.2);
}

// The tree's own keys open and close its branches, with the pane's keys
// about; they neither zoom nor move the pane.
void TestPaneKeys::treeKeys_stayTheTrees()
{
    // Without the recursive flag only top-level items are searched. If none matches, value(0)
    // gives null and the test stops at the next line.
    QTreeWidgetItem *branch = m_tree->findItems(u"考试题库"_qs, Qt::MatchExactly).value(0);
    QVERIFY(branch);
    m_tree->setCurrentItem(branch); // which opens it
    // The branch must start closed, or the first Right would have nothing to open.
    branch->setExpanded(false);
    focus(u"tree"_qs);
    QSignalSpy loads(m_view, &QWebEngineView::loadStarted);
    // Each key starts from the state the one before it left: Right opens, Left closes, plus opens
    // again and minus closes again. Plus and minus come without Ctrl here, which is what sets them
    // apart from the zoom keys.
    for (const auto &[key, expanded] : {std::pair{Qt::Key_Right, true}, std::pair{Qt::Key_Left, false},
                                        std::pair{Qt::Key_Plus, true}, std::pair{Qt::Key_Minus, false}}) {
        press(QKeyCombination(key));
        QCOMPARE(branch->isExpanded(), expanded);
    }
    QCOMPARE(m_view->zoomFactor(), 1.0);
    QCOMPARE(m_view->title(), u"第一页"_qs);
    QCOMPARE(loads.count(), 0);
}

// The macro supplies main() with the application object that widgets need. The moc file is
// included below because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestPaneKeys)
#include "tst_panekeys.moc"

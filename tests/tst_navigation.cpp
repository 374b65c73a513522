// The navigation tree and the actions behind every click, in the real
// window with real mouse and key events.
#include "AppPath.h"
#include "ContentPane.h"
#include "FixedAddresses.h"
#include "LinkFileFolder.h"
#include "PageProbe.h"
#include "ShellOpen.h"
#include "SkinTreeView.h"
#include "TreeItems.h"
#include "Unit1.h"
#include "XdgOpenLog.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

// One window, its tree and its web view are built in initTestCase and shared by nearly all tests,
// so selection, open branches and the current page carry over from one test to the next. Clicks
// enter through the window's native handle, and results are read from two places: the view's
// address for pages shown inside, and a log of what the desktop opener was given. The log is
// renewed before every test row. Tests that alter the course link file write the standard one
// back, since later tests look up the same captions.
Q_DECLARE_METATYPE(SavedEncoding)

namespace {

const QString TextbookLink = u"http://www.merovista.example/tiku/订购.html"_qs;
const QString CourseLink = u"/home/user/课程/《证券交易》 精讲.pdf"_qs;

// A course link file with entries for two captions, and any `more` lines.
void writeCourseLinkFile(const QString &more = QString(), SavedEncoding encoding = SavedEncoding::Gbk)
{
    // `more` follows the two entries directly and so lands in the same [kc] section; each line in
    // it must bring its own line end. The second value is quoted here, and the tests expect it to
    // be opened without the quotes.
    const QString text = u"[kc]\r\n教材辅导在线订购="_qs + TextbookLink + u"\r\n《证券交易》网授精讲班=\""_qs + CourseLink
                       + u"\"\r\n"_qs + more;
    QVERIFY(WriteFile(GetAppPath() + u"kc.dll"_qs, Saved(text, encoding)));
}

// Icons have no useful comparison of their own, so they are compared as rendered 16 by 16 pixels
// in the given mode.
QImage iconImage(const QIcon &icon, QIcon::Mode mode = QIcon::Normal)
{
    return icon.pixmap(16, 16, mode).toImage();
}

} // namespace

class TestNavigation final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void items_areTheStoredOnes();
    void startUp_opensOneBranchAndSelectsNothing();
    void treeClickEvent_data();
    void treeClickEvent();
    void selecting_expandsSingleBranch();

    void launcherButton_data();
    void launcherButton();
    void logo_opensHomePage();
    void treeItem_data();
    void treeItem();
    void expandButtonClick_repeatsPreviousAction();
    void editedLinkFile_takesEffectAtNextClick();
    void relativeLink_opensFileBesideProgram_data();
    void relativeLink_opensFileBesideProgram();
    // Stays last: Qt Test runs the slots in the order they are declared, and this one closes the
    // window that the others click in.
    void exitItem_closesThroughForumBoard();

private:
    QTreeWidgetItem *item(const QString &caption) const;
    void clickTree(QPoint inViewport, Qt::MouseButton button = Qt::LeftButton);
    void clickItem(const QString &caption);
    void expectOpened(const QStringList &addresses);

    // Owns the widgets that m_tree and m_view point to; neither pointer may be used once this is
    // reset.
    std::unique_ptr<TForm1> m_form;
    SkinTreeView *m_tree = nullptr;
    QWebEngineView *m_view = nullptr;
    std::unique_ptr<XdgOpenLog> m_log;
};

// If a check fails here, Qt Test runs none of the tests, so they may use m_form, m_tree and m_view
// without testing them for null.
void TestNavigation::initTestCase()
{
    writeCourseLinkFile();
    m_form = std::make_unique<TForm1>();
    m_tree = m_form->findChild<SkinTreeView *>(u"TreeView1"_qs);
    m_form->ShowMaximised();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_view = WaitForEngine(m_form->findChild<ContentPane *>(u"WebBrowser1"_qs));
    QVERIFY(m_view);
}

// Runs before each data row too, not just before each test, so a row sees only the addresses
// opened since it began.
void TestNavigation::init()
{
    m_log.reset(); // before the next one sets its file
    m_log = std::make_unique<XdgOpenLog>();
}

// The last test only hides the window; the object lives until this point.
void TestNavigation::cleanupTestCase()
{
    m_form.reset();
    QFile::remove(GetAppPath() + u"kc.dll"_qs);
}

// Searches all levels for the exact caption. The first match wins, and the result is null when
// there is none.
QTreeWidgetItem *TestNavigation::item(const QString &caption) const
{
    const QList<QTreeWidgetItem *> found = m_tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    return found.value(0);
}

// The event goes to the whole window, so the position is converted from viewport to window
// coordinates. It must be in view, or the click lands on something else.
void TestNavigation::clickTree(QPoint inViewport, Qt::MouseButton button)
{
    QWidget *viewport = m_tree->viewport();
    QTest::mouseClick(m_form->windowHandle(), button, {}, viewport->mapTo(m_form.get(), inViewport));
}

void TestNavigation::clickItem(const QString &caption)
{
    QTreeWidgetItem *target = item(caption);
    QVERIFY(target);
    // Scrolling comes first because visualItemRect is relative to the viewport and changes with
    // the scroll position.
    m_tree->scrollToItem(target);
    clickTree(m_tree->visualItemRect(target).center());
}

// Waits for the opener to be given these addresses, and no others: a marker
// opened once they have been (two openers started together may log in
// either order) shows that nothing else came before it.
void TestNavigation::expectOpened(const QStringList &addresses)
{
    // With an empty list this wait passes at once and the marker does the checking: the log must
    // then hold the marker alone. The marker stays in the log, so call this at most once per test
    // row.
    QTRY_COMPARE(m_log->addresses().size(), addresses.size());
    ShellOpen(u"marker"_qs);
    QTRY_COMPARE(m_log->addresses().size(), addresses.size() + 1);
    QCOMPARE(m_log->addresses(), addresses + QStringList{u"marker"_qs});
}

void TestNavigation::items_areTheStoredOnes()
{
    // The iterator visits a parent before its children, which is the order TreeItems must have as
    // well.
    QTreeWidgetItemIterator it(m_tree);
    const QImage selectedIcon = iconImage(QIcon(u":/tree/icon00.svg"_qs));
    for (const TreeItem &expected : TreeItems) {
        QVERIFY(*it);
        const QTreeWidgetItem *actual = *it++;
        QCOMPARE(actual->text(0), expected.caption);
        // A top-level item counts as level 1 and one with a parent as level 2; anything deeper
        // would also read as 2.
        QCOMPARE(actual->parent() ? 2 : 1, expected.level);
        // The number is padded to two digits, so icon 3 is read from icon03.svg.
        const QString icon = u":/tree/icon%1.svg"_qs.arg(expected.icon, 2, 10, QLatin1Char('0'));
        QCOMPARE(iconImage(actual->icon(0)), iconImage(QIcon(icon)));
        QCOMPARE(iconImage(actual->icon(0), QIcon::Selected), selectedIcon);
    }
    // The loop has stepped past the last expected item, so anything still here is one too many.
    QVERIFY(!*it);
}

void TestNavigation::startUp_opensOneBranchAndSelectsNothing()
{
    // A window of its own, because clicks in the shared one change which branches are open and
    // what is selected. It need not be shown for this.
    TForm1 form;
    auto *tree = form.findChild<SkinTreeView *>(u"TreeView1"_qs);
    QStringList open;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->isExpanded())
            open << (*it)->text(0);
    }
    QCOMPARE(open, QStringList{u"保过班辅导课程"_qs});
    QVERIFY(!tree->selectedItem());
}

void TestNavigation::treeClickEvent_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QString>("selected");

    // "考试题库" is selected before each gesture.
    QTest::newRow("click on an item") << u"item"_qs << 1 << u"VIP会员服务"_qs;
    // The button opens or closes the branch without selecting it, yet still counts as a click;
    // expandButtonClick_repeatsPreviousAction shows what follows from that.
    QTest::newRow("click on an expand button") << u"expand button"_qs << 1 << u"考试题库"_qs;
    QTest::newRow("click on empty space") << u"empty space"_qs << 1 << u"考试题库"_qs;
    // Selection happens on the press, the click only on a release over the tree, so the item is
    // selected but no click is reported.
    QTest::newRow("released outside") << u"released outside"_qs << 0 << u"VIP会员服务"_qs;
    QTest::newRow("right click") << u"right click"_qs << 0 << u"考试题库"_qs;
    // Moving with the keys selects without a click, so walking through the tree starts no action;
    // Enter in the next row does.
    QTest::newRow("arrow key") << u"arrow key"_qs << 0 << u"《证券市场基础知识》真题题库"_qs;
    QTest::newRow("enter") << u"enter"_qs << 1 << u"考试题库"_qs;
}

void TestNavigation::treeClickEvent()
{
    QFETCH(QString, gesture);
    QFETCH(int, clicks);
    QFETCH(QString, selected);

    // Done before the spy exists, so nothing this selection emits is counted. It also precedes the
    // measuring below, since selecting can open or close branches and shift the rows.
    m_tree->setCurrentItem(item(u"考试题库"_qs));
    m_tree->setFocus();
    QSignalSpy click(m_tree, &SkinTreeView::click);
    const QPoint vip = m_tree->visualItemRect(item(u"VIP会员服务"_qs)).center();
    const QRect branch = m_tree->visualItemRect(item(u"精讲班视频课程"_qs));

    if (gesture == u"item") {
        clickTree(vip);
    } else if (gesture == u"expand button") {
        // Half an indentation from the left edge is the middle of the expand button of a top-level
        // row; an item's text starts further right.
        clickTree(QPoint(m_tree->indentation() / 2, branch.center().y()));
    } else if (gesture == u"empty space") {
        // Relies on the rows ending above the last few pixels of the viewport; a longer tree would
        // put an item here.
        clickTree(QPoint(100, m_tree->viewport()->height() - 5));
    } else if (gesture == u"released outside") {
        QWindow *window = m_form->windowHandle();
        QTest::mousePress(window, Qt::LeftButton, {}, m_tree->viewport()->mapTo(m_form.get(), vip));
        // A point in window coordinates that has to lie outside the tree.
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(800, 400));
    } else if (gesture == u"right click") {
        clickTree(vip, Qt::RightButton);
    } else if (gesture == u"arrow key") {
        QTest::keyClick(m_tree, Qt::Key_Down);
    } else if (gesture == u"enter") {
        QTest::keyClick(m_tree, Qt::Key_Return);
    }
    QCOMPARE(click.count(), clicks);
    QCOMPARE(m_tree->selectedItem()->text(0), selected);
}

// Selecting a branch opens it and closes the one opened by the selection before; selecting a child
// keeps its own branch open. The branch opened at start-up is exempt, which holds only while no
// earlier test has selected it.
void TestNavigation::selecting_expandsSingleBranch()
{
    clickItem(u"精讲班视频课程"_qs);
    QVERIFY(item(u"精讲班视频课程"_qs)->isExpanded());
    clickItem(u"《证券交易》网授精讲班"_qs);
    QVERIFY(item(u"精讲班视频课程"_qs)->isExpanded());
    clickItem(u"真题解析班视频课程"_qs);
    QVERIFY(item(u"真题解析班视频课程"_qs)->isExpanded());
    QVERIFY(!item(u"精讲班视频课程"_qs)->isExpanded());
    QVERIFY(item(u"保过班辅导课程"_qs)->isExpanded()); // opened at start-up, never selected
}

// Each row fills either the page or the address, and the empty one tells the test which effect
// must not occur.
void TestNavigation::launcherButton_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("address");

    QTest::newRow("1 guide") << 1 << GuidePage << QString();
    QTest::newRow("2 textbook thread") << 2 << QString() << TextbookThreadUrl;
    QTest::newRow("3 course page") << 3 << CoursePage << QString();
    QTest::newRow("4 course page") << 4 << CoursePage << QString();
    QTest::newRow("5 course page") << 5 << CoursePage << QString();
    QTest::newRow("6 forum board") << 6 << QString() << ForumBoardUrl;
    QTest::newRow("7 contact page") << 7 << ContactPage << QString();
    QTest::newRow("8 consultation") << 8 << QString() << ConsultUrl;
}

void TestNavigation::launcherButton()
{
    QFETCH(int, button);
    QFETCH(QString, page);
    QFETCH(QString, address);

    // Settle on the blank page: a page still loading from the previous row
    // could otherwise land after it and read as this row's result.
    const QUrl blank(u"about:blank"_qs);
    // Created before setUrl so that the finished load cannot be missed. The address may already be
    // blank from the row before, so it proves nothing alone; the last load reported must also have
    // succeeded.
    QSignalSpy loaded(m_view, &QWebEngineView::loadFinished);
    m_view->setUrl(blank);
    QTRY_VERIFY(m_view->url() == blank && !loaded.isEmpty() && loaded.last().value(0).toBool());
    auto *control = m_form->findChild<QAbstractButton *>(u"suiButton%1"_qs.arg(button));
    QTest::mouseClick(m_form->windowHandle(), Qt::LeftButton, {},
                      control->mapTo(m_form.get(), control->rect().center()));
    if (page.isEmpty()) {
        // Waiting for the opener first gives a wrongly started page time to show before the view
        // is checked for having stayed blank.
        expectOpened({address});
        QCOMPARE(m_view->url(), blank);
    } else {
        QTRY_COMPARE(m_view->url(), QUrl::fromLocalFile(GetAppPath() + page));
        expectOpened({});
    }
}

void TestNavigation::logo_opensHomePage()
{
    QWidget *logo = m_form->findChild<QWidget *>(u"Image1"_qs);
    QTest::mouseClick(m_form->windowHandle(), Qt::LeftButton, {}, logo->mapTo(m_form.get(), QPoint(70, 30)));
    expectOpened({HomePageUrl});
}

// The opened column lists what a single click hands over; the test itself doubles it for its two
// rounds.
void TestNavigation::treeItem_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("opened");

    QTest::newRow("guide page") << u"2016报考指南"_qs << GuidePage << QStringList();
    QTest::newRow("course page") << u"辅导课程和资料精选"_qs << CoursePage << QStringList();
    QTest::newRow("contact page") << u"联系我们"_qs << ContactPage << QStringList();
    QTest::newRow("consultation") << u"在线咨询"_qs << QString() << QStringList{ConsultUrl};
    QTest::newRow("looked up") << u"教材辅导在线订购"_qs << QString() << QStringList{TextbookLink};
    QTest::newRow("looked up, quoted, in a branch")
        << u"《证券交易》网授精讲班"_qs << QString() << QStringList{CourseLink};
    // A caption the link file lacks does nothing: no page, no opener. The next row expects the
    // same of a heading that has items below it.
    QTest::newRow("no entry") << u"VIP会员服务"_qs << QString() << QStringList();
    QTest::newRow("heading without entry") << u"考试题库"_qs << QString() << QStringList();
}

void TestNavigation::treeItem()
{
    QFETCH(QString, caption);
    QFETCH(QString, page);
    QFETCH(QStringList, opened);

    m_view->setUrl(QUrl(u"about:blank"_qs));
    // The branch is opened by clicking its heading. That click goes into the same log, so the
    // heading must have no entry in the link file.
    if (QTreeWidgetItem *parent = item(caption)->parent())
        clickItem(parent->text(0));
    // Twice: each click does its job again.
    for (int round = 1; round <= 2; ++round) {
        clickItem(caption);
        if (!page.isEmpty())
            QTRY_COMPARE(m_view->url(), QUrl::fromLocalFile(GetAppPath() + page));
        // Blanked again so that the second round cannot pass on the page left by the first.
        m_view->setUrl(QUrl(u"about:blank"_qs));
    }
    expectOpened(opened + opened);
}

// The button leaves the selection alone but still reports a click, and the action follows the
// selected item. The textbook link is therefore opened twice: once for its own item, once for the
// button of another branch.
void TestNavigation::expandButtonClick_repeatsPreviousAction()
{
    clickItem(u"教材辅导在线订购"_qs);
    const QRect branch = m_tree->visualItemRect(item(u"过关必做习题集"_qs));
    clickTree(QPoint(m_tree->indentation() / 2, branch.center().y()));
    QVERIFY(item(u"过关必做习题集"_qs)->isExpanded());
    QCOMPARE(m_tree->selectedItem()->text(0), u"教材辅导在线订购"_qs);
    expectOpened({TextbookLink, TextbookLink});
}

// Three states of the file, one click each: no entry opens nothing, the appended entry opens its
// address, and the removed file opens nothing even for a caption that worked before. One address
// in total proves that nothing is remembered between clicks.
void TestNavigation::editedLinkFile_takesEffectAtNextClick()
{
    clickItem(u"VIP会员服务"_qs);
    QFile file(GetAppPath() + u"kc.dll"_qs);
    QVERIFY(file.open(QIODevice::Append));
    // Encoded like the rest of the file, which ends with a line break, so this starts a line of
    // its own.
    file.write(QStringEncoder("GBK").encode(u"VIP会员服务=http://www.merovista.example/vip\r\n"_qs));
    // Closing writes out the buffered line; the click that follows must find it on disk.
    file.close();
    clickItem(u"VIP会员服务"_qs);
    QVERIFY(file.remove());
    clickItem(u"教材辅导在线订购"_qs);
    expectOpened({u"http://www.merovista.example/vip"_qs});
    // Later tests look up the standard entries again.
    writeCourseLinkFile();
}

void TestNavigation::relativeLink_opensFileBesideProgram_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<SavedEncoding>("encoding");

    QTest::newRow("backslashes, gbk") << u"data\\讲义\\第1章.pdf"_qs << SavedEncoding::Gbk;
    QTest::newRow("slashes, utf-16 le") << u"data/讲义/第1章.pdf"_qs << SavedEncoding::Utf16Le;
    QTest::newRow("leading .\\, utf-16 be") << u".\\data\\讲义\\第1章.pdf"_qs << SavedEncoding::Utf16Be;
    // The file on disk is data/讲义/第1章.pdf, and that spelling is what must be opened, not the
    // capitals of the value.
    QTest::newRow("in capitals, gbk") << u"DATA\\讲义\\第1章.PDF"_qs << SavedEncoding::Gbk;
}

// Started from another folder, as from the desktop's menu (in the home
// folder), a relative value still names the file beside the program.
void TestNavigation::relativeLink_opensFileBesideProgram()
{
    QFETCH(QString, value);
    QFETCH(SavedEncoding, encoding);

    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const QString started = QDir::currentPath();
    // Runs even when a check below ends the test early. Being declared after `elsewhere`, it
    // leaves that folder before the folder is deleted.
    const auto restore = qScopeGuard([&started] {
        QDir::setCurrent(started);
        writeCourseLinkFile();
    });
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    writeCourseLinkFile(u"VIP会员服务="_qs + value + u"\r\n"_qs, encoding);
    const QString document = GetAppPath() + u"data/讲义/第1章.pdf"_qs;
    QVERIFY(QDir().mkpath(QFileInfo(document).path()));
    QFile file(document);
    // An empty file is enough, as only the address given to the opener is compared.
    QVERIFY(file.open(QIODevice::WriteOnly));
    const auto removeDocument = qScopeGuard([&document] { QDir(QFileInfo(document).path()).removeRecursively(); });

    clickItem(u"VIP会员服务"_qs);
    // A full address in the same file, read in the same encoding, must still open unchanged by the
    // handling of relative values.
    clickItem(u"教材辅导在线订购"_qs);
    expectOpened({GetAppPath() + u"data/讲义/第1章.pdf"_qs, TextbookLink});
}

// The exit item takes the same way out as other close requests, so the forum board is opened once
// and the window goes. The log belongs to the test, not the window, and can still be read
// afterwards.
void TestNavigation::exitItem_closesThroughForumBoard()
{
    clickItem(u"退出"_qs);
    QTRY_VERIFY(!m_form->isVisible());
    expectOpened({ForumBoardUrl});
}

QTEST_MAIN(TestNavigation)
#include "tst_navigation.moc"

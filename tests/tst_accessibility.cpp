// The real program as a screen reader sees it: its accessible objects read
// over AT-SPI on the private session bus this test runs in, and the close
// button pressed through AT-SPI's action interface.
#include "AtSpiTree.h"
#include "FixedAddresses.h"
#include "ProcessScope.h"
#include "XdgOpenLog.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>

namespace {

const QString Application = u"Kavrel考试Merovista"_qs;
const QString MainCaption = u"2016证券从业资格考试Merovista[视频课程+考点精讲+真题解析+模拟题库]"_qs;
// The title of the course page in the courseware folder's material.
const QString CoursePageTitle = u"课程资料 - 证券从业资格考试"_qs;

// Role and name must both match exactly.
bool contains(const QList<AtSpiTree::Object> &objects, uint role, const QString &name)
{
    return std::any_of(objects.cbegin(), objects.cend(), [&](const AtSpiTree::Object &object) {
        return object.role == role && object.name == name;
    });
}

} // namespace

// One run of the program serves all the tests, which QTest calls in the order of their
// declaration. initTestCase starts it and waits for the course page; the tests then look their
// objects up in the list taken there. The close button's test ends the program, so it has to stay
// the last one.
class TestAccessibility final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void controls_areFoundByRoleAndName_data();
    void controls_areFoundByRoleAndName();
    void treeHeader_namesTheColumn();
    void maximiseButton_pressedThroughActionRestoresAndMaximises();
    void closeButton_pressedThroughActionClosesWithForumBoardOnce();
    void cleanupTestCase();

private:
    // The first object of m_objects with this role and name, or an empty one, whose path is empty
    // too.
    AtSpiTree::Object find(uint role, const QString &name) const;

    AtSpiTree m_tree;
    // The objects as initTestCase last read them. They are not read again, so they keep the names
    // and roles of that moment, while sizes and actions are asked of the running program through
    // m_tree.
    QList<AtSpiTree::Object> m_objects;
    std::unique_ptr<XdgOpenLog> m_log;
    // The program's HOME, so that it neither reads nor changes the files in the home of whoever
    // runs the test.
    QTemporaryDir m_home;
    // Ends the program's helpers after the program.
    ProcessScope m_processes;
    // Stays below m_processes: members are destroyed from the last to the first, and the program
    // is to go before its helpers.
    QProcess m_courseware;
};

void TestAccessibility::initTestCase()
{
    QVERIFY2(m_tree.isConnected(), "no accessibility bus on the session bus: run under dbus-run-session");

    // Comes before the environment is copied, because the log's constructor sets the PATH and
    // XDG_OPEN_LOG that the program must inherit.
    m_log = std::make_unique<XdgOpenLog>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"HOME"_qs, m_home.path());
    // Makes Qt offer its accessible objects even when no screen reader has announced itself on the
    // bus.
    environment.insert(u"QT_LINUX_ACCESSIBILITY_ALWAYS_ON"_qs, u"1"_qs);
    m_courseware.setProcessEnvironment(environment);
    m_courseware.setProcessChannelMode(QProcess::ForwardedChannels);
    m_courseware.start(QStringLiteral(COURSEWARE_EXE), {});
    QVERIFY(m_courseware.waitForStarted());

    // The page's title reaches the document once the page has loaded.
    QTRY_VERIFY_WITH_TIMEOUT(contains(m_objects = m_tree.objects(Application), AtSpiTree::DocumentWeb, CoursePageTitle),
                             30'000);
}

void TestAccessibility::controls_areFoundByRoleAndName_data()
{
    QTest::addColumn<uint>("role");
    QTest::addColumn<QString>("name");

    // The cast is needed: QTest checks that a value's type is that of its column, and the column
    // holds uint.
    QTest::newRow("minimise") << uint(AtSpiTree::PushButton) << u"最小化"_qs;
    QTest::newRow("maximise") << uint(AtSpiTree::PushButton) << u"最大化"_qs;
    QTest::newRow("close") << uint(AtSpiTree::PushButton) << u"关闭"_qs;
    QTest::newRow("logo") << uint(AtSpiTree::Link) << u"Merovista网站首页"_qs;
    QTest::newRow("tree") << uint(AtSpiTree::Tree) << u"课程导航"_qs;
    QTest::newRow("page") << uint(AtSpiTree::DocumentWeb) << CoursePageTitle;
    const QStringList launchers {u"报考指南"_qs, u"教材订购"_qs, u"辅导课程"_qs, u"历年真题"_qs,
                                 u"考试题库"_qs, u"论坛交流"_qs, u"联系我们"_qs, u"在线咨询"_qs};
    for (const QString &launcher : launchers)
        QTest::newRow(qPrintable(u"launcher "_qs + launcher)) << uint(AtSpiTree::PushButton) << launcher;
}

void TestAccessibility::controls_areFoundByRoleAndName()
{
    QFETCH(uint, role);
    QFETCH(QString, name);

    const AtSpiTree::Object object = find(role, name);
    QVERIFY2(!object.path.isEmpty(), qPrintable(u"role %1 \"%2\" not found"_qs.arg(role).arg(name)));
    // Only what a reader can press must offer the action; the tree and the page are merely to be
    // found.
    if (role == AtSpiTree::PushButton || role == AtSpiTree::Link)
        QVERIFY(object.actions.contains(u"Press"_qs));
}

// The tree's header is hidden, but screen readers still list it: it must not
// read as a stray "1".
void TestAccessibility::treeHeader_namesTheColumn()
{
    // Finding the right name is not enough, since a second header called "1" could stand beside
    // it.
    QVERIFY(contains(m_objects, AtSpiTree::TableColumnHeader, u"课程导航"_qs));
    QVERIFY(!contains(m_objects, AtSpiTree::TableColumnHeader, u"1"_qs));
}

void TestAccessibility::maximiseButton_pressedThroughActionRestoresAndMaximises()
{
    const AtSpiTree::Object window = find(AtSpiTree::Filler, MainCaption);
    const AtSpiTree::Object maximise = find(AtSpiTree::PushButton, u"最大化"_qs);
    const QSize workArea = QGuiApplication::primaryScreen()->availableSize();
    // The button toggles, so the window must be maximised at the start for the first press to
    // restore it.
    QCOMPARE(m_tree.extents(window).size(), workArea);

    QVERIFY(m_tree.doAction(maximise, u"Press"_qs));
    // The window may change its size only after the action has returned, so the size is asked for
    // until it fits.
    QTRY_COMPARE(m_tree.extents(window).size(), QSize(991, 673));
    // The same object is pressed again without a new search, as m_objects still describes the
    // window from before the first press.
    QVERIFY(m_tree.doAction(maximise, u"Press"_qs));
    QTRY_COMPARE(m_tree.extents(window).size(), workArea);
}

void TestAccessibility::closeButton_pressedThroughActionClosesWithForumBoardOnce()
{
    QVERIFY(m_tree.doAction(find(AtSpiTree::PushButton, u"关闭"_qs), u"Press"_qs));

    QVERIFY(m_courseware.waitForFinished(10'000));
    QCOMPARE(m_courseware.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_courseware.exitCode(), 0);
    // The opener is a process of its own and may write its record after the program has ended,
    // hence the retries. Comparing the whole list also fails on a second call or on another
    // address.
    QTRY_COMPARE(m_log->addresses(), QStringList{ForumBoardUrl});
}

void TestAccessibility::cleanupTestCase()
{
    // Still running only when the close button's test failed or was not run.
    if (m_courseware.state() != QProcess::NotRunning) {
        m_courseware.kill();
        m_courseware.waitForFinished();
    }
}

AtSpiTree::Object TestAccessibility::find(uint role, const QString &name) const
{
    for (const AtSpiTree::Object &object : m_objects) {
        if (object.role == role && object.name == name)
            return object;
    }
    return {};
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"

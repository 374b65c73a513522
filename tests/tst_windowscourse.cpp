// A course folder made for Chinese Windows, as it comes off its disc: pages
// in GBK that declare no charset, files named in other letter cases than on
// disk, links written with backslashes, and a frameset whose menu opens
// lessons and web addresses in the other frame.
#include "ContentPane.h"
#include "PageProbe.h"
#include "PaneWindow.h"
#include "ShellOpen.h"
#include "XdgOpenLog.h"

#include <QCoreApplication>
#include <QTest>
#include <QWebEngineView>

namespace {

QString CoursePath(const QString &name)
{
    return QCoreApplication::applicationDirPath() + u"/windows-course/"_qs + name;
}

QString CourseUrl(const QString &name)
{
    return QUrl::fromLocalFile(CoursePath(name)).toString(QUrl::FullyEncoded);
}

} // namespace

class TestWindowsCourse final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void lessonInGbk_readsAsGbk();
    void namedInAnotherCase_loads_data();
    void namedInAnotherCase_loads();
    void menuLink_opensLessonInOtherFrame();
    void pageNamedInAnotherCase_opensInPane();
    void menuLink_handsOverOnceAndFramesKeepPages_data();
    void menuLink_handsOverOnceAndFramesKeepPages();

private:
    QWebEnginePage *page() const { return m_window.view()->page(); }
    // A script's value in the document of one of the frameset's frames.
    QVariant inFrame(const QString &frame, const QString &script) const
    {
        return Evaluate(page(), u"frames['%1'].eval(\"%2\")"_qs.arg(frame, script));
    }
    void clickInMenu(const QString &id);

    PaneWindow m_window;
};

void TestWindowsCourse::initTestCase()
{
    QVERIFY(m_window.show(CoursePath(u"Index.htm"_qs)));
}

// Each test starts on the course's start page, with the first lesson in
// the frame beside the menu.
void TestWindowsCourse::init()
{
    if (inFrame(u"main"_qs, u"location.href"_qs) != CourseUrl(u"main.htm"_qs))
        m_window.pane()->Navigate(CoursePath(u"Index.htm"_qs));
    QTRY_COMPARE(inFrame(u"main"_qs, u"location.href + ' ' + document.readyState"_qs).toString(),
                 CourseUrl(u"main.htm"_qs) + u" complete"_qs);
    QTRY_COMPARE(inFrame(u"menu"_qs, u"document.readyState"_qs).toString(), u"complete"_qs);
}

void TestWindowsCourse::cleanupTestCase()
{
    m_window.close();
}

void TestWindowsCourse::lessonInGbk_readsAsGbk()
{
    QCOMPARE(inFrame(u"main"_qs, u"document.characterSet"_qs).toString(), u"GBK"_qs);
    QCOMPARE(inFrame(u"main"_qs, u"document.getElementById('title').textContent"_qs).toString(),
             u"第一讲 证券市场概述"_qs);
    QCOMPARE(m_window.view()->title(), u"证券从业资格考试 课程光盘"_qs);
}

// The lesson names its frame, style sheet, script and pictures in other
// letter cases than the files have.
void TestWindowsCourse::namedInAnotherCase_loads_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("value");

    const auto width = [](const QString &id) { return u"document.getElementById('%1').naturalWidth"_qs.arg(id); };
    QTest::newRow("frame source") << u"main"_qs << u"frames['note'].location.pathname.endsWith('/sub/note.htm')"_qs
                                  << u"true"_qs;
    QTest::newRow("style sheet, folder and file name")
        << u"main"_qs << u"getComputedStyle(document.getElementById('title')).color"_qs << u"rgb(31, 78, 140)"_qs;
    QTest::newRow("script, in GBK") << u"main"_qs << u"typeof lessonScript === 'string' ? lessonScript : ''"_qs
                                    << u"已载入"_qs;
    QTest::newRow("picture") << u"main"_qs << width(u"logo"_qs) << u"120"_qs;
    QTest::newRow("picture in no case") << u"main"_qs << width(u"missing"_qs) << u"0"_qs;
    // banner.svg is 60 wide, Banner.svg 90: the exact name wins; where
    // neither is exact, the first in name order, every time.
    QTest::newRow("exact name over another case") << u"main"_qs << width(u"exact"_qs) << u"60"_qs;
    QTest::newRow("only other cases") << u"main"_qs << width(u"either"_qs) << u"90"_qs;
}

void TestWindowsCourse::namedInAnotherCase_loads()
{
    QFETCH(QString, frame);
    QFETCH(QString, script);
    QFETCH(QString, value);
    QTRY_VERIFY(inFrame(u"main"_qs, u"Array.from(document.images).every(function (i) { return i.complete; })"_qs)
                    .toBool());
    QCOMPARE(inFrame(frame, script).toString(), value);
}

// Sub\Lesson2.HTM, for sub/lesson2.htm, aimed at the lesson frame.
void TestWindowsCourse::menuLink_opensLessonInOtherFrame()
{
    XdgOpenLog log;
    clickInMenu(u"local"_qs);
    QTRY_COMPARE(inFrame(u"main"_qs, u"location.href"_qs).toString(), CourseUrl(u"sub/lesson2.htm"_qs));
    QTRY_COMPARE(inFrame(u"main"_qs, u"document.title"_qs).toString(), u"第二讲"_qs);
    QCOMPARE(inFrame(u"menu"_qs, u"location.href"_qs).toString(), CourseUrl(u"menu.htm"_qs));
    ShellOpen(u"marker"_qs);
    QTRY_COMPARE(log.addresses(), QStringList{u"marker"_qs});
}

// As the program's own pages are asked for: the whole pane, by path.
void TestWindowsCourse::pageNamedInAnotherCase_opensInPane()
{
    m_window.pane()->Navigate(CoursePath(u"SUB/Lesson2.HTM"_qs));
    QTRY_COMPARE(m_window.pane()->url().toString(QUrl::FullyEncoded), CourseUrl(u"sub/lesson2.htm"_qs));
    QTRY_COMPARE(m_window.view()->title(), u"第二讲"_qs);
}

// Web links, and documents that the engine cannot show, linked into the
// lesson frame with backslashes and in capitals: a PDF, which the engine
// would show there as a placeholder only, and a Word document, which it
// offers as a download. Each goes to the desktop once, and both frames keep
// their pages.
void TestWindowsCourse::menuLink_handsOverOnceAndFramesKeepPages_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("handedOver");

    QTest::newRow("web link into the lesson frame") << u"web"_qs << u"http://www.merovista.example/kc/jjb-jy.html"_qs;
    QTest::newRow("web link over the whole frameset") << u"top"_qs << u"http://www.merovista.example/vip.html"_qs;
    QTest::newRow("PDF") << u"notes"_qs << CoursePath(u"讲义/第1章.pdf"_qs);
    QTest::newRow("Word document") << u"exercises"_qs << CoursePath(u"讲义/第1章习题.doc"_qs);
}

void TestWindowsCourse::menuLink_handsOverOnceAndFramesKeepPages()
{
    QFETCH(QString, id);
    QFETCH(QString, handedOver);

    XdgOpenLog log;
    clickInMenu(id);
    QTRY_COMPARE(log.addresses().size(), 1);
    // A second hand-over of the same address would come before this one.
    ShellOpen(u"marker"_qs);
    QTRY_COMPARE(log.addresses(), (QStringList{handedOver, u"marker"_qs}));
    QCOMPARE(m_window.pane()->url().toString(QUrl::FullyEncoded), CourseUrl(u"Index.htm"_qs));
    QCOMPARE(inFrame(u"main"_qs, u"location.href"_qs).toString(), CourseUrl(u"main.htm"_qs));
    QCOMPARE(inFrame(u"menu"_qs, u"location.href"_qs).toString(), CourseUrl(u"menu.htm"_qs));
}

void TestWindowsCourse::clickInMenu(const QString &id)
{
    const QVariantList centre =
        Evaluate(page(), u"(function () {"
                         "  const frame = document.getElementsByName('menu')[0].getBoundingClientRect();"
                         "  const link = frames['menu'].document.getElementById('%1').getBoundingClientRect();"
                         "  return [frame.x + link.x + link.width / 2, frame.y + link.y + link.height / 2];"
                         "})()"_qs.arg(id))
            .toList();
    QCOMPARE(centre.size(), 2);
    ClickView(m_window.view(), QPoint(centre.at(0).toInt(), centre.at(1).toInt()));
}

QTEST_MAIN(TestWindowsCourse)
#include "tst_windowscourse.moc"

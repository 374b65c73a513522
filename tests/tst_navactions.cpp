// The action tables, and what a looked-up value hands to the desktop,
// without a window.
#include "CourseLinkTarget.h"
#include "FixedAddresses.h"
#include "NavActions.h"
#include "TreeItems.h"

#include <QTest>

// Each test here is a pair: a _data method fills a table with inputs and expected results, and its
// partner fetches one row, calls the function under test and compares. Tree captions and launcher
// numbers must turn into a NavAction, and values from the course link file into a kind and the
// text handed to the desktop. Both types are declared as metatypes because QTest columns and
// QFETCH carry them by type. The tests share no state, so rows may be added or reordered freely.
Q_DECLARE_METATYPE(NavAction)
Q_DECLARE_METATYPE(CourseLinkValue)

class TestNavActions final : public QObject
{
    Q_OBJECT

private slots:
    void treeAction_data();
    void treeAction();
    void launcherAction_data();
    void launcherAction();
    void courseLinkTarget_data();
    void courseLinkTarget();
};

// A caption added to TreeItems gets a row by itself and is expected to be looked up, unless it is
// also listed in `fixed`.
void TestNavActions::treeAction_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<NavAction>("action");

    const QHash<QString, NavAction> fixed{
        {u"2016报考指南"_qs, {ActionKind::ShowPage, GuidePage}},
        {u"辅导课程和资料精选"_qs, {ActionKind::ShowPage, CoursePage}},
        {u"在线咨询"_qs, {ActionKind::OpenLink, ConsultUrl}},
        {u"联系我们"_qs, {ActionKind::ShowPage, ContactPage}},
        {u"退出"_qs, {ActionKind::CloseMain, QString()}},
    };
    for (const TreeItem &item : TreeItems) {
        // A caption absent from `fixed` falls back to a lookup under its own text, so 《证券交易》网授精讲班
        // expects LookupLink with 《证券交易》网授精讲班.
        QTest::newRow(qPrintable(item.caption))
            << item.caption << fixed.value(item.caption, {ActionKind::LookupLink, item.caption});
    }
    // Near misses are no match: they go to the course link file as they are.
    for (const QString &nearMiss : {u"联系我们 "_qs, u" 退出"_qs, u"2016报考指南\t"_qs, u"2016報考指南"_qs})
        QTest::newRow(qPrintable(u"near miss: "_qs + nearMiss)) << nearMiss << NavAction{ActionKind::LookupLink, nearMiss};
    // The tree's item is spelled with a capital VIP; the small letters must reach the lookup
    // unchanged, not be folded to the stored spelling.
    QTest::newRow("letter case") << u"vip会员服务"_qs << NavAction{ActionKind::LookupLink, u"vip会员服务"_qs};
    QTest::newRow("half-width brackets")
        << u"<证券交易>网授精讲班"_qs << NavAction{ActionKind::LookupLink, u"<证券交易>网授精讲班"_qs};
}

void TestNavActions::treeAction()
{
    QFETCH(QString, caption);
    QFETCH(NavAction, action);
    QCOMPARE(ResolveTreeAction(caption), action);
}

// Buttons count from 1, and 3, 4 and 5 share one page, so a wrong mapping among those three would
// not show in the result.
void TestNavActions::launcherAction_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<NavAction>("action");

    QTest::newRow("1 报考指南") << 1 << NavAction{ActionKind::ShowPage, GuidePage};
    QTest::newRow("2 教材订购") << 2 << NavAction{ActionKind::OpenLink, TextbookThreadUrl};
    QTest::newRow("3 辅导课程") << 3 << NavAction{ActionKind::ShowPage, CoursePage};
    QTest::newRow("4 历年真题") << 4 << NavAction{ActionKind::ShowPage, CoursePage};
    QTest::newRow("5 考试题库") << 5 << NavAction{ActionKind::ShowPage, CoursePage};
    QTest::newRow("6 论坛交流") << 6 << NavAction{ActionKind::OpenLink, ForumBoardUrl};
    QTest::newRow("7 联系我们") << 7 << NavAction{ActionKind::ShowPage, ContactPage};
    QTest::newRow("8 在线咨询") << 8 << NavAction{ActionKind::OpenLink, ConsultUrl};
}

void TestNavActions::launcherAction()
{
    QFETCH(int, button);
    QFETCH(NavAction, action);
    QCOMPARE(LauncherAction(button), action);
}

// Only relative values are rewritten, against the folder /opt/课件/; the other kinds must come back
// exactly as given.
void TestNavActions::courseLinkTarget_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<CourseLinkValue>("kind");
    QTest::addColumn<QString>("target");
    using V = CourseLinkValue;

    // The first five rows spell this one path differently, and all must arrive at it.
    const QString chapter = u"/opt/课件/data/讲义/第1章.pdf"_qs;
    QTest::newRow("backslashes") << u"data\\讲义\\第1章.pdf"_qs << V::RelativePath << chapter;
    QTest::newRow("slashes") << u"data/讲义/第1章.pdf"_qs << V::RelativePath << chapter;
    QTest::newRow("leading .\\") << u".\\data\\讲义\\第1章.pdf"_qs << V::RelativePath << chapter;
    QTest::newRow("leading ./") << u"./data/讲义/第1章.pdf"_qs << V::RelativePath << chapter;
    QTest::newRow("separators doubled and mixed") << u"data\\\\讲义//第1章.pdf"_qs << V::RelativePath << chapter;
    QTest::newRow("file name alone") << u"讲义.doc"_qs << V::RelativePath << u"/opt/课件/讲义.doc"_qs;
    // Nothing here creates such a file, so the spelling stays. Where a file exists in another
    // letter case, the navigation tests expect its name on disk.
    QTest::newRow("letter case kept") << u"Data\\A.PDF"_qs << V::RelativePath << u"/opt/课件/Data/A.PDF"_qs;
    QTest::newRow("blanks kept") << u" a b.pdf "_qs << V::RelativePath << u"/opt/课件/ a b.pdf "_qs;
    QTest::newRow("folder") << u"data\\"_qs << V::RelativePath << u"/opt/课件/data"_qs;
    QTest::newRow("'..' leads out of the folder") << u"..\\其他\\a.pdf"_qs << V::RelativePath << u"/opt/其他/a.pdf"_qs;
    QTest::newRow("'..' inside") << u"data\\..\\a.pdf"_qs << V::RelativePath << u"/opt/课件/a.pdf"_qs;
    // A scheme starts with an ASCII letter and precedes any separator, so the colons in this row
    // and the next two belong to file names.
    QTest::newRow("digit before a colon") << u"1:a.pdf"_qs << V::RelativePath << u"/opt/课件/1:a.pdf"_qs;
    QTest::newRow("colon after a separator") << u"data/a:b.pdf"_qs << V::RelativePath << u"/opt/课件/data/a:b.pdf"_qs;
    QTest::newRow("chinese before a colon") << u"讲义:1.pdf"_qs << V::RelativePath << u"/opt/课件/讲义:1.pdf"_qs;

    // At least two characters before the colon make an address: ab:c is one, while c: below is a
    // drive.
    for (const QString &address : {u"http://www.merovista.example/a?b=1&c=课"_qs, u"HTTPS://A.EXAMPLE/"_qs,
                                   u"mailto:kefu@merovista.example"_qs, u"tencent://message/?uin=10001"_qs,
                                   u"file:///opt/课件/a.pdf"_qs, u"ms-its:课件.chm::/a.htm"_qs, u"ab:c"_qs})
        QTest::newRow(qPrintable(address)) << address << V::Address << address;
    for (const QString &windows : {u"D:\\课程\\讲义.doc"_qs, u"c:"_qs, u"C:/data/a.pdf"_qs, u"d:a.pdf"_qs,
                                   u"\\data\\a.pdf"_qs, u"\\\\server\\share\\a.pdf"_qs})
        QTest::newRow(qPrintable(u"windows path "_qs + windows)) << windows << V::WindowsPath << windows;
    QTest::newRow("absolute path") << u"/home/user/课程/a b.pdf"_qs << V::AbsolutePath << u"/home/user/课程/a b.pdf"_qs;
    // An empty value must stay empty and not turn into the program's folder.
    QTest::newRow("empty") << QString() << V::Empty << QString();
}

void TestNavActions::courseLinkTarget()
{
    QFETCH(QString, value);
    QFETCH(CourseLinkValue, kind);
    QFETCH(QString, target);

    QCOMPARE(ClassifyCourseLinkValue(value), kind);
    QCOMPARE(CourseLinkTarget(value, u"/opt/课件/"_qs), target);
}

// Runs with a core application only, so the functions tested here must not come to need widgets or
// a screen.
QTEST_GUILESS_MAIN(TestNavActions)
#include "tst_navactions.moc"

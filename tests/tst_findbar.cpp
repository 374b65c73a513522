// Find in page, with real keys on the real window: the bar, what it finds
// and says, and where the focus goes.
#include "ContentPane.h"
#include "FindBar.h"
#include "FindStatus.h"
#include "PageProbe.h"
#include "PaneWindow.h"
#include "Unit1.h"

#include <QAccessible>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QWebEngineView>

namespace {

using Step = std::pair<QKeyCombination, QString>; // a key, or the name of a button to click
using Steps = QList<Step>;

// The counts the tests expect come from this text: 证券 is in three paragraphs, 证券交 and 基金 in one
// each, 股票 in none. Changing a paragraph changes statuses such as 1/3 in the data tables.
const QString Page = uR"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>查找</title></head>
<body style="font-size: 20px">
<p>证券市场基础知识</p><p>证券交易</p><p>证券投资分析</p><p id="fund">基金</p>
</body></html>)"_qs;

} // namespace

// One window and one page serve all the tests, which Qt Test runs in the order the slots are
// declared. The bar outlives the test that opened it, so init() puts back the starting state
// between them.
class TestFindBar final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void findStatus_data();
    void findStatus();
    // Stays ahead of the tests that open the bar: init() only hides a bar, so after any of them
    // the check that none exists would fail.
    void bar_isMadeOnlyWhenAskedFor();
    void open_takesSelectionAndFocus();
    void typing_searchesAsYouType_data();
    void typing_searchesAsYouType();
    void steps_goThroughMatches_data();
    void steps_goThroughMatches();
    void escape_closesAndGivesFocusBack();
    void controls_areNamedInChinese();

private:
    void press(QKeyCombination key) { m_window.press(key); }
    void openWith(const QString &text);
    // Null until the bar is first opened, so waits test the pointer before the focus. status() has
    // no such test and is for use once the bar exists.
    QLineEdit *field() const { return m_pane->findChild<QLineEdit *>(u"field"_qs); }
    QString status() const { return m_pane->findChild<QLabel *>(u"status"_qs)->text(); }

    PaneWindow m_window;
    // Both are taken from m_window in initTestCase() and are not deleted here.
    ContentPane *m_pane = nullptr;
    QWebEngineView *m_view = nullptr;
};

void TestFindBar::initTestCase()
{
    QVERIFY(m_window.open({{u"查找.htm"_qs, Page.toUtf8()}}, u"查找.htm"_qs));
    // Widgets report focus only in the active window, and most tests here check hasFocus().
    QVERIFY(m_window.activate());
    m_pane = m_window.pane();
    m_view = m_window.view();
}

// Runs before each test and each data row. A bar left open is closed by Escape, as a reader would
// close it, and the page's selection is dropped because opening the bar takes it as the text to
// find.
void TestFindBar::init()
{
    if (auto *bar = m_pane->findChild<FindBar *>(); bar && bar->isVisible())
        press(QKeyCombination(Qt::Key_Escape));
    Evaluate(m_view->page(), u"window.getSelection().removeAllRanges()"_qs);
}

void TestFindBar::cleanupTestCase()
{
    m_window.close();
}

void TestFindBar::openWith(const QString &text)
{
    press(Qt::CTRL | Qt::Key_F);
    QTRY_VERIFY(field() && field()->hasFocus());
    // The field can open with the last text or the page's selection in it, which would otherwise
    // mix with what is typed.
    field()->clear();
    // Key by key, each with its character, as a keyboard types them.
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, field(), Qt::Key_unknown, QString(character), Qt::NoModifier);
}

void TestFindBar::findStatus_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("active");
    QTest::addColumn<int>("matches");
    QTest::addColumn<QString>("status");

    QTest::newRow("first of three") << u"证券"_qs << 1 << 3 << u"1/3"_qs;
    QTest::newRow("last of three") << u"证券"_qs << 3 << 3 << u"3/3"_qs;
    // The counts are 0 and 0 here and in the next row; only the text tells a failed search from an
    // empty field.
    QTest::newRow("no match") << u"股票"_qs << 0 << 0 << u"没有找到"_qs;
    QTest::newRow("nothing to find") << QString() << 0 << 0 << QString();
}

void TestFindBar::findStatus()
{
    QFETCH(QString, text);
    QFETCH(int, active);
    QFETCH(int, matches);
    QFETCH(QString, status);
    QCOMPARE(FindStatus(text, active, matches), status);
}

// Nothing of the bar exists until the reader asks to find.
void TestFindBar::bar_isMadeOnlyWhenAskedFor()
{
    QVERIFY(!m_pane->findChild<FindBar *>());
    press(Qt::CTRL | Qt::Key_F);
    // Looked up with no wait, so the key press itself has to make the bar; only its showing may
    // come later.
    auto *bar = m_pane->findChild<FindBar *>();
    QVERIFY(bar);
    QTRY_VERIFY(bar->isVisible());
    QVERIFY(m_window.form()->findChild<QWidget *>(u"GroupBox1"_qs)->isAncestorOf(bar));
    QVERIFY(!bar->isWindow());
    QVERIFY(bar->geometry().bottom() <= m_pane->height());
}

void TestFindBar::open_takesSelectionAndFocus()
{
    Evaluate(m_view->page(), u"window.getSelection().selectAllChildren(document.getElementById('fund'))"_qs);
    // The selection is made in the engine's own process and reaches the view later; Ctrl+F before
    // that would find nothing selected.
    QTRY_COMPARE(m_view->selectedText(), u"基金"_qs);
    press(Qt::CTRL | Qt::Key_F);
    QTRY_VERIFY(field() && field()->hasFocus());
    QCOMPARE(field()->text(), u"基金"_qs);
    // The text taken over is selected whole, so the next key typed replaces it.
    QCOMPARE(field()->selectedText(), u"基金"_qs);
    // The search has run on the selection alone, with no key typed.
    QTRY_COMPARE(status(), u"1/1"_qs);
}

void TestFindBar::typing_searchesAsYouType_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("inputMethod");
    QTest::addColumn<QString>("status");

    QTest::newRow("typed") << u"证券"_qs << false << u"1/3"_qs;
    QTest::newRow("through the input method") << u"证券"_qs << true << u"1/3"_qs;
    // Typed key by key, the search goes from three matches at 证券 to one at 证券交, so a count left
    // from the shorter text would show as 1/3.
    QTest::newRow("narrowed") << u"证券交"_qs << false << u"1/1"_qs;
    QTest::newRow("no match") << u"股票"_qs << false << u"没有找到"_qs;
}

void TestFindBar::typing_searchesAsYouType()
{
    QFETCH(QString, typed);
    QFETCH(bool, inputMethod);
    QFETCH(QString, status);
    if (inputMethod) {
        openWith({});
        // Text being composed is shown in the field but is not part of text(); the commit below
        // replaces it. The comparison after the branches would fail if any of the pinyin stayed.
        QInputMethodEvent composing(u"zhengquan"_qs, {});
        QCoreApplication::sendEvent(field(), &composing);
        QInputMethodEvent committed;
        committed.setCommitString(typed);
        QCoreApplication::sendEvent(field(), &committed);
    } else {
        openWith(typed);
    }
    QCOMPARE(field()->text(), typed);
    QTRY_COMPARE(this->status(), status);
    // What a screen reader reads, told of each change by the names and
    // descriptions changing: the status's name, and the description of the
    // field the reader types in.
    auto *label = m_pane->findChild<QLabel *>(u"status"_qs);
    // The label's name carries a prefix, as in "查找结果 1/3", while the field's description is the
    // bare status.
    QCOMPARE(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name), u"查找结果 "_qs + status);
    QCOMPARE(QAccessible::queryAccessibleInterface(field())->text(QAccessible::Description), status);
}

// Every row starts at 1/3, the state the test waits for after typing 证券. Three Enters go 2/3, 3/3
// and round to 1/3; one step back from 1/3 goes round to 3/3.
void TestFindBar::steps_goThroughMatches_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QString>("status");

    const Step enter{QKeyCombination(Qt::Key_Return), {}};
    QTest::newRow("Enter") << Steps{enter} << u"2/3"_qs;
    QTest::newRow("Enter past the last") << Steps{enter, enter, enter} << u"1/3"_qs;
    QTest::newRow("Shift+Enter") << Steps{{Qt::SHIFT | Qt::Key_Return, {}}} << u"3/3"_qs;
    QTest::newRow("F3") << Steps{{QKeyCombination(Qt::Key_F3), {}}} << u"2/3"_qs;
    QTest::newRow("Shift+F3") << Steps{{Qt::SHIFT | Qt::Key_F3, {}}} << u"3/3"_qs;
    QTest::newRow("next button") << Steps{{{}, u"next"_qs}} << u"2/3"_qs;
    // Goes forward to 2/3 first, so that the step back is seen apart from the wrap to 3/3.
    QTest::newRow("previous button") << Steps{{{}, u"next"_qs}, {{}, u"previous"_qs}} << u"1/3"_qs;
}

void TestFindBar::steps_goThroughMatches()
{
    QFETCH(Steps, steps);
    QFETCH(QString, status);
    openWith(u"证券"_qs);
    QTRY_COMPARE(this->status(), u"1/3"_qs);
    for (const auto &[key, button] : steps) {
        const QString before = this->status();
        if (button.isEmpty()) {
            press(key);
        } else {
            auto *target = m_pane->findChild<QToolButton *>(button);
            // The click goes to the form's native window at the button's mapped centre, not
            // straight to the button, so it passes through the usual hit testing and focus
            // handling.
            QTest::mouseClick(m_window.form()->windowHandle(), Qt::LeftButton, {},
                              target->mapTo(m_window.form(), target->rect().center()));
        }
        // Each result arrives later, so the next step waits for this one to show. This needs a
        // step to change the status, as it does with three matches; with one match 1/1 would stay
        // and the wait would time out.
        QTRY_VERIFY(this->status() != before);
    }
    QCOMPARE(this->status(), status);
    // Holds after button clicks too: they must not take the focus from the field.
    QVERIFY(field()->hasFocus());
}

void TestFindBar::escape_closesAndGivesFocusBack()
{
    openWith(u"证券"_qs);
    QTRY_COMPARE(status(), u"1/3"_qs);
    press(QKeyCombination(Qt::Key_Escape));
    // The bar is hidden, not destroyed, so it can still be looked up here.
    QVERIFY(!m_pane->findChild<FindBar *>()->isVisible());
    // The web view hands its focus to an inner widget, its focus proxy, so that is the one to ask.
    QTRY_VERIFY(m_view->focusProxy()->hasFocus());
    // F3 opens it again, with the last text.
    press(QKeyCombination(Qt::Key_F3));
    QTRY_VERIFY(field()->hasFocus());
    QCOMPARE(field()->text(), u"证券"_qs);
}

void TestFindBar::controls_areNamedInChinese()
{
    press(Qt::CTRL | Qt::Key_F);
    auto *bar = m_pane->findChild<FindBar *>();
    QTRY_VERIFY(bar->isVisible());
    const QList<QWidget *> named{bar, field(), m_pane->findChild<QLabel *>(u"status"_qs),
                                 m_pane->findChild<QToolButton *>(u"next"_qs),
                                 m_pane->findChild<QToolButton *>(u"previous"_qs),
                                 m_pane->findChild<QToolButton *>(u"closeButton"_qs)};
    for (QWidget *widget : named) {
        const QString name = QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
        // One Han character in the name is enough, so digits or signs beside it do not matter.
        QVERIFY2(std::any_of(name.begin(), name.end(), [](QChar c) { return c.script() == QChar::Script_Han; }),
                 qPrintable(widget->objectName()));
    }
}

QTEST_MAIN(TestFindBar)
#include "tst_findbar.moc"

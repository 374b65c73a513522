// Course pages of every era in the real window and engine, each shown the
// browser it was made for: pages made for Internet Explorer alone are told
// they run in it and get its members (a lecture course in frames with its
// outline from XML and its player, a slide show saved as web pages), while
// pages of the later libraries, which test the browser themselves, keep
// this engine's face and take their standard paths; pages that ask for the
// Flash plug-in before they write a movie find it.
#include "ColourFilm.h"
#include "ContentPane.h"
#include "PageProbe.h"
#include "PaneWindow.h"
#include "PopupWindow.h"
#include "SwfMovie.h"
#include "Unit1.h"
#include "XdgOpenLog.h"

#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

namespace {

const QColor Green(0x12, 0xab, 0x34);
const QColor Blue(0x20, 0x40, 0xc0);
const QColor Grey(0x60, 0x60, 0x60);

// The lecture's screen recording: a frame for each ten seconds, each
// telling the movie's variable `slide` its number; the last, "Summary",
// also calls the outline by a javascript: address and the page by
// FSCommand.
QByteArray Recording()
{
    QList<SwfFrame> frames;
    for (int slide = 1; slide <= 6; ++slide)
        frames.append({{}, {{u"slide"_qs, slide}}, {}});
    frames.back().label = u"Summary"_qs;
    frames.back().requests = {{u"javascript:parent.PPTOtl.heard('Summary')"_qs, QString()},
                              {u"FSCommand:summary"_qs, u"6"_qs}};
    return SwfMovie(Grey, {200, 150}, frames);
}

// What a window tells of the browser it runs in: whether it says it is IE,
// whether it has IE's own members, and the Flash it finds.
const QString Face = u"[navigator.appVersion.indexOf('MSIE 7.0') >= 0 ? 'IE' : 'standard',"
                     " typeof window.attachEvent, typeof window.ActiveXObject, navigator.platform == 'Win32',"
                     " navigator.plugins['Shockwave Flash'].description].join()"_qs;

} // namespace

class TestOldPages final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void page_isShownTheBrowserItWasMadeFor_data();
    void page_isShownTheBrowserItWasMadeFor();
    void ieMembers_answerAsIeDid_data();
    void ieMembers_answerAsIeDid();
    void ieCollections_answerAsIeDid_data();
    void ieCollections_answerAsIeDid();
    void framesById_leaveTheWindowsOwnNames();
    void mouseButtons_areReadAsIeGaveThem();
    void lectureCourse_buildsItsOutlineAndFollowsIt();
    void officeSlideShow_reachesItsSlides();
    void flashDetection_findsThePlugIn_data();
    void flashDetection_findsThePlugIn();
    void libraryPage_takesTheStandardPath();
    void framedMovie_playsInItsFrame_data();
    void framedMovie_playsInItsFrame();
    void writtenWindow_playsItsMovie();
    void lectureContents_areBuiltFromTheCoursesXml();
    void xmlFile_isShownThroughItsStylesheet_data();
    void xmlFile_isShownThroughItsStylesheet();
    void xmlFile_withoutItsStylesheet_showsItsText();

private:
    QWebEnginePage *page() const { return m_window.view()->page(); }
    QVariant evaluate(const QString &script) const { return Evaluate(page(), script); }

    PaneWindow m_window;
    std::unique_ptr<XdgOpenLog> m_opener;
};

void TestOldPages::initTestCase()
{
    m_opener = std::make_unique<XdgOpenLog>();
    PaneWindow::Files files = PaneWindow::fixture(u"oldpages"_qs);
    files.append({{u"flashs/green.swf"_qs, SwfMovie(Green, {200, 150})},
                  {u"flashs/blue.swf"_qs, SwfMovie(Blue, {200, 150})},
                  {u"lecture/recording.swf"_qs, Recording()}});
    const QByteArray film = FilmBytes(WindowsMediaFilm, 60);
    QVERIFY(!film.isEmpty());
    files.append({u"lecture/lecture.wmv"_qs, film});
    QVERIFY(m_window.open(files, u"plain.htm"_qs));
}

void TestOldPages::cleanupTestCase()
{
    m_window.close();
}

// Nothing of these pages reaches the desktop.
void TestOldPages::cleanup()
{
    QCOMPARE(m_opener->calls(), QList<QStringList>());
}

void TestOldPages::page_isShownTheBrowserItWasMadeFor_data()
{
    QTest::addColumn<QString>("page");
    // The window to ask, from the page's: itself, or one of its frames.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("face");

    const QString ie = u"IE,function,function,true,Shockwave Flash 32.0 r0"_qs;
    const QString standard = u"standard,undefined,undefined,false,Shockwave Flash 32.0 r0"_qs;
    QTest::newRow("a page that tells nothing") << u"plain.htm"_qs << u"window"_qs << standard;
    QTest::newRow("a sniff of MSIE, in GBK") << u"lecture/index.htm"_qs << u"window"_qs << ie;
    QTest::newRow("a frame that tells nothing, of that frameset")
        << u"lecture/index.htm"_qs << u"frames[0]"_qs << ie;
    QTest::newRow("scripts bound by for and event") << u"lecture/index.htm"_qs << u"frames[1]"_qs << ie;
    QTest::newRow("an office program's web page") << u"ppt/index.htm"_qs << u"window"_qs << ie;
    QTest::newRow("its slide") << u"ppt/index.htm"_qs << u"PPTSld"_qs << ie;
    QTest::newRow("the compatibility mode") << u"members.htm"_qs << u"window"_qs << ie;
    QTest::newRow("a page in an iframe of it") << u"members.htm"_qs << u"inner"_qs << ie;
    QTest::newRow("a library's sniff of attachEvent") << u"prototype.htm"_qs << u"window"_qs << standard;
    QTest::newRow("a sniff with the other browsers' path") << u"detectflash.htm"_qs << u"window"_qs << standard;
    QTest::newRow("the maker's word for IE") << u"forced-ie.htm"_qs << u"window"_qs << ie;
    QTest::newRow("the maker's word against a sniff") << u"forced-standard.htm"_qs << u"window"_qs << standard;
}

void TestOldPages::page_isShownTheBrowserItWasMadeFor()
{
    QFETCH(QString, page);
    QFETCH(QString, window);
    QFETCH(QString, face);

    QVERIFY(m_window.load(page));
    const QString asked = u"(function () { with (%1) { return %2; } })()"_qs.arg(window, Face);
    QTRY_COMPARE(evaluate(u"%1.document.readyState"_qs.arg(window)).toString(), u"complete"_qs);
    QCOMPARE(evaluate(asked).toString(), face);
}

void TestOldPages::ieMembers_answerAsIeDid_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("answer");

    const QString xml = u"var x = new ActiveXObject('Microsoft.XMLDOM'); x.async = false; x.load('lecture/course.xml');"_qs;
    QTest::newRow("a frame by its id") << u"inner.document.title"_qs << u"内页"_qs;
    QTest::newRow("Window and Document in capitals")
        << u"[typeof Window.setInterval, Document.title, Window.location === location].join()"_qs
        << u"function,成员,true"_qs;
    QTest::newRow("attributes read as properties, as spelled")
        << u"[box.imgFileName, box.lessonNo, box.imgfilename, typeof box.class].join()"_qs
        << u"skin/play.svg,3,skin/play.svg,undefined"_qs;
    QTest::newRow("pixel and pos sizes")
        << u"var a = [box.style.pixelLeft, box.style.posWidth]; box.style.pixelLeft = 25.4; box.style.posTop = 7;"
           " a.concat([box.style.left, box.style.top]).join()"_qs
        << u"0,0,25px,7px"_qs;
    QTest::newRow("numbers set as lengths and a hand as the cursor, in a page with a doctype")
        << u"var s = inner.document.body.style; s.left = 25; s.width = '120'; s.marginTop = -3.5; s.height = '50%';"
           " s.cursor = 'hand'; [inner.document.compatMode, s.left, s.width, s.marginTop, s.height, s.cursor].join()"_qs
        << u"CSS1Compat,25px,120px,-3.5px,50%,pointer"_qs;
    QTest::newRow("currentStyle") << u"[box.currentStyle.position, box.currentStyle.left].join()"_qs
                                  << u"absolute,25px"_qs;
    QTest::newRow("cursor:hand in style sheets and set by script")
        << u"var h = document.createElement('span'); h.style.cursor = 'hand';"
           " [getComputedStyle(box).cursor, getComputedStyle(handy).cursor, h.style.cursor].join()"_qs
        << u"pointer,pointer,pointer"_qs;
    QTest::newRow("document.all, true, called, by tags")
        << u"[!!document.all, document.all('box').id, document.all.tags('IFRAME').length, document.all.box.id,"
           " document.body.all.tags('xml').length].join()"_qs
        << u"true,box,1,box,2"_qs;
    QTest::newRow("an element made from its tag as written")
        << u"var i = document.createElement(\"<input type='radio' name='choice' value='B' checked>\");"
           " [i.tagName, i.type, i.name, i.value, i.checked, i.ownerDocument === document, document.createElement('div').tagName].join()"_qs
        << u"INPUT,radio,choice,B,true,true,DIV"_qs;
    QTest::newRow("a page's variables named as the window's members that cannot be set")
        << u"[typeof history, history.split('-').length, closed, typeof navigator.userAgent].join()"_qs
        << u"string,2,no,string"_qs;
    QTest::newRow("filters do nothing")
        << u"box.filters.alpha.opacity = 50; box.filters.item(0).apply(); box.filters[0].play(); 'drawn'"_qs
        << u"drawn"_qs;
    QTest::newRow("a window's onload bound by for and event, with its return") << u"loadedByFor"_qs << u"true"_qs;
    QTest::newRow("MSXML: load, whitespace dropped, a name in the default namespace")
        << xml + u"[x.parseError.errorCode, x.documentElement.childNodes.length, x.selectNodes('//item').length,"
                  " x.documentElement.firstChild.nodeName].join()"_qs
        << u"0,2,4,title"_qs;
    QTest::newRow("MSXML: text read in the file's encoding, items as IE read them")
        << xml + u"var n = x.selectNodes('//chapter/item/title');"
                  " [n.item(1).text, n(2).text, n[3].nodeTypedValue, n.nextNode().text, x.selectSingleNode('//time').text].join()"_qs
        << u"第二节 证券的分类,第三节 证券市场的结构,第四节 证券市场的参与者,第一节 证券的概念,0"_qs;
    QTest::newRow("MSXML: loadXML, xml, and a parse error")
        << u"var x = new ActiveXObject('Msxml2.DOMDocument.3.0'); var made = x.loadXML('<a><b n=\"1\">一</b></a>');"
           " var xmlText = x.documentElement.xml; var broken = x.loadXML('<a><b></a>');"
           " [made, xmlText, broken, x.parseError.errorCode != 0, x.documentElement].join()"_qs
        << u"true,<a><b n=\"1\">一</b></a>,false,true,"_qs;
    QTest::newRow("MSXML 6: XPath with the namespaces set")
        << u"var x = new ActiveXObject('Msxml2.DOMDocument.6.0'); x.async = false; x.load('lecture/course.xml');"
           " var before = x.selectNodes('//item').length;"
           " x.setProperty('SelectionNamespaces', \"xmlns:c='http://example.invalid/lecture'\");"
           " [before, x.selectNodes('//c:item').length, x.getProperty('SelectionLanguage')].join()"_qs
        << u"0,4,XPath"_qs;
    QTest::newRow("MSXML: a missing file")
        << u"var x = new ActiveXObject('MSXML.DOMDocument'); x.async = false;"
           " [x.load('nowhere.xml'), x.parseError.errorCode != 0, x.documentElement].join()"_qs
        << u"false,true,"_qs;
    QTest::newRow("transformNode with XSLT and with the working draft's XSL")
        << xml + u"function sheet(n) { var s = new ActiveXObject('Microsoft.XMLDOM'); s.async = false; s.load(n); return s; }"
                  " [x.transformNode(sheet('list.xsl')), x.transformNode(sheet('old.xsl'))].join().replace(/>\\s+</g, '><')"_qs
        << u"<ul><li>第一节 证券的概念</li><li>第二节 证券的分类</li><li>第三节 证券市场的结构</li>"
           "<li>第四节 证券市场的参与者</li></ul>,<ol><li>0</li><li>10</li><li>20</li><li>30</li></ol>"_qs;
    QTest::newRow("XML data islands, inline and linked")
        << u"[island.XMLDocument.selectNodes('//lesson').length, island.XMLDocument.selectSingleNode('//lesson[@no=2]').text,"
           " linked.XMLDocument.selectNodes('//item').length].join()"_qs
        << u"2,第二课,4"_qs;
    QTest::newRow("XMLHTTP")
        << u"var r = new ActiveXObject('Microsoft.XMLHTTP'); r.open('GET', 'lecture/course.xml', false); r.send();"
           " [r.status, r.responseXML.getElementsByTagName('item').length].join()"_qs
        << u"200,4"_qs;
    QTest::newRow("Scripting.Dictionary")
        << u"var d = new ActiveXObject('Scripting.Dictionary'); d.Add('a', 1); d.Add('b', 2); d.Remove('a'); d.Add('c', 3);"
           " var twice; try { d.Add('b', 4); } catch (e) { twice = 'refused'; }"
           " [d.Count, d.Exists('a'), d.Item('c'), new VBArray(d.Keys()).toArray().join('+'), twice].join()"_qs
        << u"2,false,3,b+c,refused"_qs;
    QTest::newRow("an ActiveX object that is not here")
        << u"try { new ActiveXObject('Word.Application'); 'made' } catch (e) { e.number }"_qs << u"-2146827859"_qs;
    const QString course = u"var x = new ActiveXObject('MSXML.DOMDocument'); x.async = false; x.load('outline/course.xml');"_qs;
    QTest::newRow("PI spelled xml:stylesheet, in GBK and in UTF-16 with its mark")
        << course + u"var u = new ActiveXObject('MSXML.DOMDocument'); u.async = false; var loaded = u.load('outline/unicode.xml');"
                     " [x.parseError.errorCode, x.selectSingleNode('//title').text, loaded, u.selectSingleNode('//title').text].join()"_qs
        << u"0,第五章 证券投资基金,true,统一码的提纲"_qs;
    QTest::newRow("PI spelled xml:stylesheet, in a data island and in loadXML")
        << u"var i = document.createElement('xml'); i.setAttribute('src', 'outline/course.xml');"
           " var x = new ActiveXObject('Microsoft.XMLDOM');"
           " var made = x.loadXML('<?xml version=\"1.0\" encoding=\"gb2312\"?><?xml:stylesheet type=\"text/xsl\" href=\"a.xsl\"?><a>一</a>');"
           " [i.XMLDocument.selectNodes('//item').length, made, x.documentElement.text].join()"_qs
        << u"3,true,一"_qs;
    QTest::newRow("x-schema default namespace")
        << course + u"[x.documentElement.selectNodes('item').length, x.selectNodes('//item/time').length,"
                     " x.selectSingleNode('course/item/title').text].join()"_qs
        << u"3,3,第一节 基金概述"_qs;
    QTest::newRow("typed values of the XDR schema that the x-schema namespace names")
        << course + u"var no = x.selectSingleNode('//item[2]/@no');"
                     " [no.nodeTypedValue + 1, no.dataType, x.selectSingleNode('//item[3]/time').nodeTypedValue + 1,"
                     " x.selectSingleNode('//item[3]/time').dataType, typeof x.selectSingleNode('//title').nodeTypedValue].join()"_qs
        << u"3,i4,211,int,string"_qs;
    QTest::newRow("typed values")
        << u"var x = new ActiveXObject('Msxml2.DOMDocument'); x.loadXML('<r xmlns:dt=\"urn:schemas-microsoft-com:datatypes\">"
           "<i dt:dt=\"int\">42</i><f dt:dt=\"r8\">2.5</f><n dt:dt=\"number\">7</n><b dt:dt=\"boolean\">0</b>"
           "<d dt:dt=\"date\">2003-09-01</d><t dt:dt=\"dateTime\">2003-09-01T08:30:00</t><s dt:dt=\"string\">12</s>"
           "<u>12</u><e dt:dt=\"i4\"/><h dt:dt=\"bin.hex\">ff01</h></r>');"
           " function v(n) { return x.selectSingleNode('//' + n).nodeTypedValue; }"
           " [v('i') + 1, v('f') * 2, typeof v('n'), v('b'), new Date(v('d')).getDate(), v('t').getHours(), v('d') < v('t'),"
           " typeof v('s'), typeof v('u'), v('e'), new VBArray(v('h')).toArray().join('+'),"
           " x.selectSingleNode('//i').dataType, x.selectSingleNode('//u').dataType].join()"_qs
        << u"43,5,string,false,1,8,true,string,string,,255+1,int,"_qs;
}

// Each member answers in a page made for IE, as that browser answered.
void TestOldPages::ieMembers_answerAsIeDid()
{
    QFETCH(QString, script);
    QFETCH(QString, answer);

    if (page()->url().fileName() != u"members.htm")
        QVERIFY(m_window.load(u"members.htm"_qs));
    QTRY_COMPARE(evaluate(u"inner.document.readyState"_qs).toString(), u"complete"_qs);
    QCOMPARE(evaluate(script).toString(), answer);
}

// IE's numbers for the buttons: 1 for the left one pressed, 0 in a click.
void TestOldPages::mouseButtons_areReadAsIeGaveThem()
{
    QVERIFY(m_window.load(u"members.htm"_qs));
    evaluate(u"buttons = []"_qs);
    ClickElement(m_window.view(), u"box"_qs);
    QTRY_COMPARE(evaluate(u"buttons.join()"_qs).toString(), u"mousedown:1,click:0"_qs);
}

// IE's collections, as the scripts of the time call them: a slide deck's
// script finds a slide's pictures by children.tags("IMG").item(0), a menu
// indexes the list that tags() gave as itemColl(i), a form is reached as
// document.forms(0).
void TestOldPages::ieCollections_answerAsIeDid_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("answer");

    const QString page = u"collections.htm"_qs;
    QTest::newRow("children.tags, by tag in any case, and its item")
        << page << u"[menu.children.tags('SPAN').length, menu.children.tags('img').item(0).name, menu.children.tags('td').length].join()"_qs
        << u"3,pic,0"_qs;
    QTest::newRow("a list of tags() called as a function")
        << page << u"var c = menu.children.tags('span'); [c(0).id, c(c.length - 1).innerText, c('first').id].join()"_qs
        << u"first,three,first"_qs;
    QTest::newRow("children.item and children() by index and by id or name")
        << page << u"[menu.children.item(0).id, menu.children.item('pic').tagName, menu.children('first').id, menu.children(1).tagName,"
                   " menu.children.item(9), menu.children.item('nobody')].join()"_qs
        << u"first,IMG,first,IMG,,"_qs;
    QTest::newRow("all.item of a name that several share, and its index")
        << page << u"[document.all.item('twice').length, document.all.item('twice', 1).innerText, document.all('twice').length,"
                   " document.all.twice(2).innerText, document.all.item('nobody') === null, document.all.nobody === undefined].join()"_qs
        << u"3,p,3,q,true,true"_qs;
    QTest::newRow("all.tags and namedItem of an element, tags of the document")
        << page << u"[document.body.all.tags('SPAN').length, menu.all.namedItem('pic').tagName, document.all.tags('td')(3).id,"
                   " document.all.tags('TD').item(2).innerText].join()"_qs
        << u"3,IMG,cell,r1c0"_qs;
    QTest::newRow("frames(i), frames(name) and document.frames")
        << page << u"[frames(0).document.title, frames('side') === frames[0], document.frames.length,"
                   " document.frames(0) === window.frames[0], frames('menu'), frames.length].join()"_qs
        << u"内页,true,1,true,,1"_qs;
    QTest::newRow("a form's elements called, by tags and by a name that several share")
        << page << u"var f = document.forms(0); [f.name, document.forms('quiz').elements('answer').value, f.elements.tags('input').length,"
                   " f.elements('choice').length, f.elements('choice', 1).value, f.elements.item(0).name].join()"_qs
        << u"quiz,A,3,2,2,answer"_qs;
    QTest::newRow("rows(i), cells(i) and tBodies(i)")
        << page << u"[grid.rows(1).cells(1).id, grid.rows.length, grid.rows(0).cells.item(1).innerText,"
                   " grid.tBodies(0).rows(1).cells(0).innerText].join()"_qs
        << u"cell,2,r0c1,r1c0"_qs;
    QTest::newRow("options(i), and options set as before")
        << page << u"var o = document.forms(0).level.options; var before = [o(1).value, o.item(0).text, o.selectedIndex, o.length];"
                   " o.length = 1; o[1] = new Option('c-text', 'c'); o.add(new Option('d-text', 'd'));"
                   " before.concat([o.length, o(1).value, o(2).text]).join()"_qs
        << u"b,a-text,1,2,3,c,d-text"_qs;
    QTest::newRow("the engine's own members of a collection")
        << page << u"[menu.children.length, Array.from(menu.children).map(function (e) { return e.tagName; }).join('+'),"
                   " menu.children === menu.children, menu.children instanceof HTMLCollection, document.images.length,"
                   " document.images('pic').tagName, document.images.pic.name, 'pic' in document.images].join()"_qs
        << u"5,SPAN+IMG+SPAN+A+SPAN,true,true,1,IMG,pic,true"_qs;
    QTest::newRow("a page of the engine's own face keeps the engine's collections")
        << u"plain.htm"_qs << u"[typeof document.body.children.tags, typeof document.forms.tags, typeof frames.item, frames === window].join()"_qs
        << u"undefined,undefined,undefined,true"_qs;
}

void TestOldPages::ieCollections_answerAsIeDid()
{
    QFETCH(QString, page);
    QFETCH(QString, script);
    QFETCH(QString, answer);

    if (this->page()->url().fileName() != page)
        QVERIFY(m_window.load(page));
    QTRY_COMPARE(evaluate(u"document.readyState + (window.length ? frames[0].document.readyState : '')"_qs).toString(),
                 u"complete"_qs + (page == u"collections.htm" ? u"complete"_qs : QString()));
    QCOMPARE(evaluate(script).toString(), answer);
}

// A frame whose id is a name the window has (top, location, a variable of
// the page) leaves that name as it was, and stops nothing met with it: the
// frame after it is known by its id, and the script bound to the window's
// load after it runs at the load.
void TestOldPages::framesById_leaveTheWindowsOwnNames()
{
    QVERIFY(m_window.load(u"oddframes.htm"_qs));
    QTRY_COMPARE(evaluate(u"document.readyState"_qs).toString(), u"complete"_qs);
    QTRY_COMPARE(evaluate(u"[top === window, typeof location.href, lesson, side.document.title, window.boundAfter].join()"_qs)
                     .toString(),
                 u"true,string,own,内页,true"_qs);
}

// The lecture course in frames opens past its sniff, builds its outline
// from its XML, shows its skin and plays; a click on the outline seeks the
// film, and the slide, the seek bar and the screen recording follow it; the
// page scripts the recording and the recording calls the page back, with
// no script error.
void TestOldPages::lectureCourse_buildsItsOutlineAndFollowsIt()
{
    QVERIFY(m_window.load(u"lecture/index.htm"_qs));
    QTRY_VERIFY(evaluate(u"ready"_qs).toBool());
    const QString outline = u"PPTOtl.document.getElementById('list')"_qs;
    QTRY_COMPARE(evaluate(outline + u".children.length"_qs).toInt(), 4);
    QCOMPARE(evaluate(outline + u".children[1].textContent"_qs).toString(), u"第二节 证券的分类"_qs);
    QTRY_VERIFY(evaluate(u"PPTSld.playButton.naturalWidth == 24 && PPTSld.pauseButton.naturalWidth == 24"_qs).toBool());
    QTRY_VERIFY_WITH_TIMEOUT(evaluate(u"PPTSld.Player.PlayState == 2"_qs).toBool(), 40'000);
    QTRY_COMPARE(evaluate(u"PPTSld.slide.innerText"_qs).toString(), u"第1页"_qs);

    ClickFoundElement(m_window.view(), u"PPTOtl.document.getElementById('item3')"_qs);
    QTRY_VERIFY_WITH_TIMEOUT(evaluate(u"PPTSld.Player.PlayState == 2 && PPTSld.Player.CurrentPosition >= 30"_qs).toBool(),
                             20'000);
    QTRY_COMPARE(evaluate(u"PPTSld.slide.innerText"_qs).toString(), u"第4页"_qs);
    QTRY_VERIFY(evaluate(u"PPTSld.knob.offsetLeft >= 90"_qs).toBool());
    QTRY_VERIFY(Near(m_window.view()->grab().toImage().pixelColor(FoundElementCentre(page(), u"PPTSld.Player"_qs)),
                     FilmColour(30), 40));

    const QString recording = u"PPTSld.player_clip"_qs;
    QTRY_COMPARE(evaluate(recording + u".CurrentFrame()"_qs).toInt(), 3);
    QTRY_COMPARE(evaluate(recording + u".GetVariable('_root.slide')"_qs).toString(), u"4"_qs);
    QCOMPARE(evaluate(recording + u".TotalFrames()"_qs).toInt(), 6);
    QVERIFY(Near(m_window.view()->grab().toImage().pixelColor(FoundElementCentre(page(), recording)), Grey, 8));
    evaluate(recording + u".SetVariable('/:speaker', '王老师')"_qs);
    QTRY_COMPARE(evaluate(recording + u".GetVariable('speaker')"_qs).toString(), u"王老师"_qs);
    evaluate(recording + u".TCallLabel('/', 'Summary')"_qs);
    QTRY_COMPARE(evaluate(u"PPTOtl.heardLabels.join()"_qs).toString(), u"Summary"_qs);
    QTRY_COMPARE(evaluate(u"PPTSld.commands.join()"_qs).toString(), u"summary:6"_qs);
    QCOMPARE(evaluate(u"errors.join('\\n')"_qs).toString(), QString());
}

// The slide show saved as web pages passes its sniff and shows its first
// slide; its button shows the next, after its script has found the slide's
// picture through IE's collections, and so does its outline's link.
void TestOldPages::officeSlideShow_reachesItsSlides()
{
    QVERIFY(m_window.load(u"ppt/index.htm"_qs));
    QTRY_COMPARE(evaluate(u"PPTSld.document.body && PPTSld.document.body.innerText"_qs).toString(),
                 u"幻灯片 1 证券投资基金概述"_qs);
    QCOMPARE(evaluate(u"UpdNavPane()"_qs).toString(), u"幻灯片 1"_qs);
    ClickFoundElement(m_window.view(), u"PPTNts.document.getElementById('next')"_qs);
    QTRY_COMPARE(evaluate(u"PPTSld.document.title"_qs).toString(), u"幻灯片 2"_qs);
    evaluate(u"PPTSld.location.href = 'slide0001.htm'"_qs);
    QTRY_COMPARE(evaluate(u"PPTSld.document.readyState + PPTSld.document.title"_qs).toString(), u"complete幻灯片 1"_qs);
    ClickFoundElement(m_window.view(), u"PPTOtl.document.getElementById('second')"_qs);
    QTRY_COMPARE(evaluate(u"PPTSld.document.title"_qs).toString(), u"幻灯片 2"_qs);
    QCOMPARE(page()->url().fileName(), u"index.htm"_qs);
}

void TestOldPages::flashDetection_findsThePlugIn_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("the embedding library's version check") << u"swfobject.htm"_qs << Green;
    QTest::newRow("the authoring tool's detection kit") << u"detectflash.htm"_qs << Blue;
}

// The page finds the plug-in of the version it asks for and writes its
// movie, which plays where the page put it.
void TestOldPages::flashDetection_findsThePlugIn()
{
    QFETCH(QString, page);
    QFETCH(QColor, colour);

    QVERIFY(m_window.load(page));
    const QPoint centre = FoundElementCentre(this->page(), u"document.getElementById('box')"_qs);
    QVERIFY(!centre.isNull());
    QTRY_VERIFY_WITH_TIMEOUT(Near(m_window.view()->grab().toImage().pixelColor(centre), colour, 8), 20'000);
}

// A page of the later libraries finds no attachEvent, takes the standard
// path for its requests and events, and its events work.
void TestOldPages::libraryPage_takesTheStandardPath()
{
    QVERIFY(m_window.load(u"prototype.htm"_qs));
    QCOMPARE(evaluate(u"path"_qs).toString(), u"standard,true"_qs);
    ClickView(m_window.view(), {40, 100});
    QTRY_COMPARE(evaluate(u"clicks"_qs).toInt(), 1);
}

void TestOldPages::framedMovie_playsInItsFrame_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("frame");
    // What the reader clicks first, if anything.
    QTest::addColumn<QString>("link");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("a frame's own address") << u"movieframes.htm"_qs << u"main"_qs << QString() << Green;
    QTest::newRow("a link aimed at a frame, in another letter case")
        << u"movieframes.htm"_qs << u"main"_qs << u"menu.document.getElementById('second')"_qs << Blue;
    QTest::newRow("an iframe's own address, in another letter case")
        << u"movieinline.htm"_qs << u"clip"_qs << QString() << Green;
}

// A movie opened in a frame plays in that frame, and is not handed to the
// desktop; the page stays.
void TestOldPages::framedMovie_playsInItsFrame()
{
    QFETCH(QString, page);
    QFETCH(QString, frame);
    QFETCH(QString, link);
    QFETCH(QColor, colour);

    QVERIFY(m_window.load(page));
    // Near the frame's lower right corner: the movie fills its frame.
    const auto shown = [&] {
        const QPoint corner = FoundElementPoint(this->page(), frame + u".document.documentElement"_qs, {0.95, 0.95});
        return corner.isNull() ? QColor() : m_window.view()->grab().toImage().pixelColor(corner);
    };
    if (!link.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(shown().isValid(), 20'000);
        ClickFoundElement(m_window.view(), link);
    }
    QTRY_VERIFY_WITH_TIMEOUT(Near(shown(), colour, 8), 20'000);
    QCOMPARE(this->page()->url().fileName(), page);
}

// A window that a page opens empty and writes a movie into plays it.
void TestOldPages::writtenWindow_playsItsMovie()
{
    QVERIFY(m_window.load(u"writtenmovie.htm"_qs));
    ClickElement(m_window.view(), u"write"_qs);
    QPointer<PopupWindow> popup;
    QTRY_VERIFY_WITH_TIMEOUT((popup = m_window.form()->findChild<PopupWindow *>()) && popup->isVisible(), 20'000);
    const auto closePopup = qScopeGuard([&] { delete popup; });
    QVERIFY(WaitForLoaded(popup->page()));
    const QPoint movie = FoundElementCentre(popup->page(), u"document.getElementById('movie')"_qs);
    QVERIFY(!movie.isNull());
    QTRY_VERIFY_WITH_TIMEOUT(Near(popup->grab().toImage().pixelColor(movie), Green, 8), 20'000);
}

// A lecture's contents page reads the course's XML as MSXML read it (IE
// 5's spelling of the stylesheet's instruction, an XDR schema's namespace,
// GBK, times typed on the element and by the schema) and builds its
// contents from it.
void TestOldPages::lectureContents_areBuiltFromTheCoursesXml()
{
    QVERIFY(m_window.load(u"outline/index.htm"_qs));
    const QString list = u"contents.document.getElementById('list')"_qs;
    QTRY_COMPARE(evaluate(list + u" && "_qs + list + u".children.length"_qs).toInt(), 3);
    QCOMPARE(evaluate(list + u".children[1].innerText"_qs).toString(), u"第二节 基金的分类 1:35"_qs);
    QCOMPARE(evaluate(u"contents.document.getElementById('total').innerText"_qs).toString(), u"305"_qs);
    QCOMPARE(evaluate(u"contents.errors.join('\\n')"_qs).toString(), QString());
}

void TestOldPages::xmlFile_isShownThroughItsStylesheet_data()
{
    QTest::addColumn<QString>("page");
    // The window that shows the XML file, from the page's.
    QTest::addColumn<QString>("window");

    QTest::newRow("in a frame, beside the page that reads it") << u"outline/index.htm"_qs << u"view"_qs;
    QTest::newRow("in the pane") << u"outline/course.xml"_qs << u"window"_qs;
}

// An XML file that names its stylesheet (in IE 5's spelling, in the
// working draft's XSL) shows as the HTML page that the stylesheet makes,
// at the file's address; the page's scripts run as they ran in IE, read
// the file as document.XMLDocument, and write into the page.
void TestOldPages::xmlFile_isShownThroughItsStylesheet()
{
    QFETCH(QString, page);
    QFETCH(QString, window);

    QVERIFY(m_window.load(page));
    const auto asked = [&](const QString &script) {
        return evaluate(u"(function () { with (%1) { return %2; } })()"_qs.arg(window, script)).toString();
    };
    QTRY_COMPARE(asked(u"document.getElementById('count') && document.getElementById('count').innerText"_qs), u"3节"_qs);
    QCOMPARE(asked(u"[document.contentType, location.pathname.split('/').pop(), document.title,"
                   " document.getElementsByTagName('h3')[0].innerText, document.getElementsByTagName('li')[2].innerText,"
                   " document.getElementById('written').innerText].join()"_qs),
             u"text/html,course.xml,课程提纲,第五章 证券投资基金,3 第三节 基金的募集,3"_qs);
    QCOMPARE(asked(u"[document.XMLDocument.selectNodes('//item').length, document.XMLDocument.selectSingleNode('//time').nodeTypedValue + 1,"
                   " document.XSLDocument.documentElement.nodeName].join()"_qs),
             u"3,1,xsl:stylesheet"_qs);
    QCOMPARE(this->page()->url().fileName(), page.section(u'/', -1));
}

// An XML file whose stylesheet is not there shows its text, and keeps its
// address.
void TestOldPages::xmlFile_withoutItsStylesheet_showsItsText()
{
    QVERIFY(m_window.load(u"outline/lost.xml"_qs));
    QTRY_VERIFY(evaluate(u"document.body && document.body.innerText"_qs).toString().contains(u"<title>第六章 基金的运作</title>"_qs));
    QCOMPARE(evaluate(u"[document.XSLDocument.parseError.errorCode != 0, document.XMLDocument.selectSingleNode('//title').text].join()"_qs)
                 .toString(),
             u"true,第六章 基金的运作"_qs);
    QCOMPARE(page()->url().fileName(), u"lost.xml"_qs);
}

QTEST_MAIN(TestOldPages)
#include "tst_oldpages.moc"

// An XML file opened in the pane or a frame, shown as Internet Explorer
// showed it when its prolog names a stylesheet (<?xml:stylesheet
// type="text/xsl" href="…"?>, in IE 5's spelling or the later one, in XSLT
// or the working draft's XSL): as the HTML that the stylesheet makes of
// it, at the file's own address, whose scripts (and those of the frames
// beside it) read the file as document.XMLDocument and the stylesheet as
// document.XSLDocument. This engine refuses the colon and knows no working
// draft, and its own view would leave an XML document, where old scripts'
// document.write and loose innerHTML fail.
(function () {
    'use strict';
    if (location.protocol !== 'file:')
        return;

    // The stylesheet's address, where the text's prolog names one.
    function stylesheetNamedIn(text) {
        const prolog = /^[^]*?(?=<[A-Za-z_])/.exec(text);
        const instruction = prolog && /<\?xml[:-]stylesheet\s([^?]*)\?>/.exec(prolog[0]);
        if (!instruction)
            return null;
        const type = /\btype\s*=\s*(["'])\s*text\/xsl\s*\1/i.test(instruction[1]);
        const href = /\bhref\s*=\s*(["'])(.*?)\1/.exec(instruction[1]);
        return type && href ? href[2] : null;
    }

    // The XML document as the engine opened it: its parse is stopped, and
    // it becomes an empty HTML document at the same address (a javascript:
    // address's text does that, with no step in the history), where this
    // script runs again below. Its text comes as the page's own text does
    // (face.js).
    if (/xml/.test(document.contentType)) {
        let text;
        try {
            text = window[Symbol.for('courseware.ownText')]('text/xml');
        } catch (error) {
            return;
        }
        if (stylesheetNamedIn(text)) {
            window.stop();
            location.replace('javascript:""');
        }
        return;
    }

    // That HTML document, whose own file (face.js read it) is the XML,
    // written with what the stylesheet makes once the other members of the
    // old browser are there for its scripts. A page named as HTML is HTML,
    // whatever its first line says.
    const msxml = window[Symbol.for('courseware.msxml')];
    const href = stylesheetNamedIn(window[Symbol.for('courseware.source')] || '');
    if (!href || !msxml || /\.html?$/i.test(location.pathname))
        return;
    // The stylesheet keeps its white space, which XSLT itself strips but
    // in xsl:text.
    function opened(address, keepSpace) {
        const made = msxml.document(false);
        made.async = false;
        made.preserveWhiteSpace = keepSpace;
        made.load(address);
        return made;
    }
    const xml = opened(location.href.split('#')[0], false);
    const xsl = opened(href, true);
    Object.defineProperty(document, 'XMLDocument', { value: xml, configurable: true });
    Object.defineProperty(document, 'XSLDocument', { value: xsl, configurable: true });
    let html = '';
    try {
        if (!xml.parseError.errorCode && !xsl.parseError.errorCode)
            html = msxml.page(xml, xsl);
    } catch (error) {
        console.error(error);
    }
    // A stylesheet that is not there or makes nothing leaves the file's
    // text to read.
    if (!html) {
        const text = document.createElement('pre');
        text.textContent = window[Symbol.for('courseware.source')];
        (document.body || document.documentElement).appendChild(text);
        return;
    }
    // The empty document has loaded by now, and a document written anew
    // hears no load of its own: its handlers (<body onload>) hear one here.
    const loaded = document.readyState === 'complete';
    document.open();
    document.write(html);
    document.close();
    if (loaded)
        window.dispatchEvent(new Event('load'));
})();

// Which browser a course page was made for, decided before its scripts run.
// A page made only for Internet Explorer is told it runs in IE 7 on Windows
// and gets that browser's members (iecalls.js, iemembers.js); any other page
// keeps this engine's face, so that its own tests of the browser choose the
// standard paths. Both are told that Flash is there, as the plug-in told
// them, since the program plays it.
(function () {
    'use strict';
    const FACE = Symbol.for('courseware.face');
    const SOURCE = Symbol.for('courseware.source');

    // The course page whose window made this one: a frame's parent, or the
    // opener of a window that was opened empty and written into.
    function maker() {
        for (const other of [window.parent !== window ? window.parent : null, window.opener]) {
            try {
                if (other && other[FACE])
                    return other;
            } catch (error) {
                // A window of another origin tells nothing.
            }
        }
        return null;
    }

    // A window or frame that a page made empty and wrote into has the
    // address of that page; it is not read (the engine would wait for ever
    // on a window not yet shown) and takes its maker's face.
    function writer() {
        const made = maker();
        try {
            return made && (location.href === 'about:blank' || made.document.URL === document.URL) ? made : null;
        } catch (error) {
            return null;
        }
    }

    const made = writer();
    if (location.protocol !== 'file:' && !made)
        return;

    // The text of this document's file, read as `type` where one is given,
    // asked of the program, which answers sooner than the engine's first
    // file: request of a document (PageSources). Also for xmlview.js; it
    // throws where the file cannot be read.
    function ownText(type) {
        const request = new XMLHttpRequest();
        request.open('GET', 'coursesource://page/?file=' + encodeURIComponent(location.href.split('#')[0]), false);
        if (type)
            request.overrideMimeType(type);
        request.send();
        return request.responseText || '';
    }
    Object.defineProperty(window, Symbol.for('courseware.ownText'), { value: ownText });

    // The page's own text, as the engine read it from the course's folder;
    // not a picture or text the pane shows, nor the movie that the page of
    // a movie on its own stands for.
    function ownSource() {
        if (made || !/html/.test(document.contentType) || /\.swf$/i.test(location.pathname))
            return '';
        try {
            return ownText();
        } catch (error) {
            return '';
        }
    }

    // 'ie', 'standard', or '' where the page tells nothing and takes the
    // face of the page that made it. A course's maker may decide for a page,
    // and for the frames and windows it makes, with
    // <meta name="courseware-browser" content="ie"> (or "standard").
    function faceOf(source) {
        const forced = /<meta\b[^>]*\bname\s*=\s*["']?courseware-browser\b[^>]*>/i.exec(source);
        if (forced) {
            const content = /\bcontent\s*=\s*["']?\s*(\w+)/i.exec(forced[0]);
            if (content)
                return /^(ie|msie)$/i.test(content[1]) ? 'ie' : 'standard';
        }
        // An XML file shown through the stylesheet its prolog names, as IE
        // showed it (xmlview.js).
        if (/^[^<]*(<[?!][^>]*>[^<]*)*<\?xml[:-]stylesheet\b/.test(source))
            return 'ie';
        // What only a page for that browser holds: its compatibility mode,
        // the office programs' "Save as Web", VBScript, scripts bound by
        // for/event and XML data islands.
        if (/X-UA-Compatible|urn:schemas-microsoft-com|<meta\b[^>]*\bcontent\s*=\s*["']?Microsoft (PowerPoint|Word|Excel|FrontPage)/i.test(source)
            || /<script\b[^>]*\b(language|type)\s*=\s*["']?(text\/)?vbscript/i.test(source)
            || /<script\b[^>]*\bfor\s*=/i.test(source) || /<xml\b/i.test(source))
            return 'ie';
        // A page that also takes the other browsers' paths runs anywhere.
        if (/addEventListener|navigator\.(plugins|mimeTypes)|document\.layers|Netscape|Gecko|Firefox|Opera|Safari|Chrome/.test(source))
            return 'standard';
        const objectOnly = /\bclassid\s*=/i.test(source) && !/<embed\b/i.test(source);
        if (/MSIE|ActiveXObject|\.attachEvent\s*\(/.test(source) || objectOnly)
            return 'ie';
        return '';
    }

    const source = ownSource();
    const face = (made || {})[FACE] || faceOf(source) || (maker() || {})[FACE] || 'standard';
    Object.defineProperty(window, FACE, { value: face });
    // The text the members of the old browser read attribute names from.
    Object.defineProperty(window, SOURCE, { value: source });

    function answer(target, name, value) {
        Object.defineProperty(target, name, { configurable: true, enumerable: true, get: function () { return value; } });
    }

    if (face === 'ie') {
        const version = '4.0 (compatible; MSIE 7.0; Windows NT 5.1; .NET CLR 2.0.50727)';
        answer(navigator, 'userAgent', 'Mozilla/' + version);
        answer(navigator, 'appVersion', version);
        answer(navigator, 'appName', 'Microsoft Internet Explorer');
        answer(navigator, 'appMinorVersion', '0');
        answer(navigator, 'platform', 'Win32');
        answer(navigator, 'cpuClass', 'x86');
        answer(navigator, 'browserLanguage', 'zh-cn');
        answer(navigator, 'systemLanguage', 'zh-cn');
        answer(navigator, 'userLanguage', 'zh-cn');
    }

    // The plug-in's entry, as pages asked for it before they wrote a movie:
    // "Shockwave Flash 32.0 r0" is read as version 32.0.0.
    const flash = { name: 'Shockwave Flash', description: 'Shockwave Flash 32.0 r0', filename: 'flashplayer', length: 2 };
    const mimeTypes = ['application/x-shockwave-flash', 'application/futuresplash'].map(function (type) {
        return { type: type, suffixes: type.endsWith('flash') ? 'swf' : 'spl', description: 'Shockwave Flash', enabledPlugin: flash };
    });
    mimeTypes.forEach(function (mimeType, index) {
        flash[index] = flash[mimeType.type] = mimeType;
    });
    flash.item = function (index) { return this[index] || null; };
    flash.namedItem = function (name) { return this[name] || null; };

    function withFlash(real, entries, key) {
        const list = Array.from(real).concat(entries);
        const named = {};
        list.forEach(function (entry, index) {
            named[index] = entry;
            named[entry[key]] = entry;
        });
        named.length = list.length;
        named.item = function (index) { return list[index] || null; };
        named.namedItem = function (name) { return Object.prototype.hasOwnProperty.call(named, name) ? named[name] : null; };
        named.refresh = function () {};
        named[Symbol.iterator] = function () { return list[Symbol.iterator](); };
        return named;
    }

    answer(navigator, 'plugins', withFlash(navigator.plugins, [flash], 'name'));
    answer(navigator, 'mimeTypes', withFlash(navigator.mimeTypes, mimeTypes, 'type'));
})();

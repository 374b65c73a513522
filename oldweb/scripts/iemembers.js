// The members of Internet Explorer that pages made for it alone (face.js)
// use and this engine lacks or spells otherwise, given before their scripts
// run: its ActiveX objects for XML, requests and dictionaries, frames by id,
// Window and Document in any case, attributes read as properties, the old
// style and event members, and scripts bound by <script for event>. Its
// collections are in collections.js, its XML in msxml.js.
(function () {
    'use strict';
    if (window[Symbol.for('courseware.face')] !== 'ie')
        return;

    function define(target, name, value) {
        if (!(name in target))
            Object.defineProperty(target, name, { value: value, writable: true, configurable: true });
    }

    function accessor(target, name, get, set) {
        Object.defineProperty(target, name, { get: get, set: set || function () {}, configurable: true });
    }

    // For the other members of the old browser (msxml.js).
    Object.defineProperty(window, Symbol.for('courseware.members'), { value: { define: define, accessor: accessor } });

    // ----- ActiveX objects -----

    function Dictionary() {
        const entries = new Map();
        const key = function (name) {
            return typeof name === 'string' ? name : String(name);
        };
        this.CompareMode = 0;
        accessor(this, 'Count', function () { return entries.size; });
        this.Add = function (name, value) {
            if (entries.has(key(name)))
                throw new Error('该关键字已经与该集合的一个元素相关联');
            entries.set(key(name), value);
        };
        this.Exists = function (name) { return entries.has(key(name)); };
        this.Item = function (name) { return entries.get(key(name)); };
        this.Remove = function (name) { entries.delete(key(name)); };
        this.RemoveAll = function () { entries.clear(); };
        this.Keys = function () { return new VBArray(Array.from(entries.keys())); };
        this.Items = function () { return new VBArray(Array.from(entries.values())); };
    }

    // The arrays that ActiveX objects handed to JScript.
    function VBArray(items) {
        const values = items instanceof VBArray ? items.toArray() : Array.from(items || []);
        this.toArray = function () { return values.slice(); };
        this.getItem = function (index) { return values[index]; };
        this.lbound = function () { return 0; };
        this.ubound = function () { return values.length - 1; };
        this.dimensions = function () { return 1; };
    }

    // The Flash control as pages asked it for its version before writing a
    // movie.
    function FlashControl() {
        this.GetVariable = function (name) {
            return name === '$version' ? 'WIN 32,0,0,0' : undefined;
        };
        this.AllowScriptAccess = 'always';
    }

    function ActiveXObject(progId) {
        const id = String(progId).trim();
        if (/^(msxml\d?|microsoft)\.(freethreaded)?(domdocument|xmldom)(\.\d\.0)?$/i.test(id))
            return window[Symbol.for('courseware.msxml')].document(/\.6\.0$/.test(id));
        if (/^(msxml\d?|microsoft)\.(server)?xmlhttp(\.\d\.0)?$/i.test(id))
            return new XMLHttpRequest();
        if (/^scripting\.dictionary$/i.test(id))
            return new Dictionary();
        if (/^shockwaveflash\.shockwaveflash(\.\d+)?$/i.test(id))
            return new FlashControl();
        const error = new Error('Automation 服务器不能创建对象');
        error.number = -2146827859;
        throw error;
    }

    define(window, 'ActiveXObject', ActiveXObject);
    define(window, 'VBArray', VBArray);
    define(window, 'execScript', function (code) {
        return (0, eval)(String(code));
    });

    // ----- The window and its document -----

    // An element made from its tag as written, attributes and all
    // (document.createElement("<input type='radio' name='x'>")), as IE made
    // it and the libraries of its time did on their path for IE.
    const createElement = Document.prototype.createElement;
    Document.prototype.createElement = function (name) {
        if (!/^\s*</.test(String(name)))
            return createElement.apply(this, arguments);
        const parsed = this.createElement('template');
        parsed.innerHTML = String(name).trim();
        const element = parsed.content.firstElementChild;
        if (!element)
            return createElement.apply(this, arguments);
        return this.importNode(element, true);
    };

    // Window.setInterval and Document.all, as IE's case-blind names read.
    function caseBlind(constructor, object) {
        return new Proxy(constructor, {
            get: function (target, name) {
                if (name in target)
                    return target[name];
                const value = object[name];
                return typeof value === 'function' ? value.bind(object) : value;
            },
            set: function (target, name, value) {
                object[name] = value;
                return true;
            }
        });
    }
    Object.defineProperty(window, 'Window', { value: caseBlind(Window, window), writable: true, configurable: true });
    Object.defineProperty(window, 'Document', { value: caseBlind(Document, document), writable: true, configurable: true });

    // A page's own variable named as a member of the window that cannot be
    // set (var history = "" in a course's SCORM wrapper): JScript kept the
    // page's variables apart from the window's members, and the variable
    // held its value; this engine keeps the member and drops the value.
    for (const name of ['history', 'closed', 'navigator', 'frameElement']) {
        const own = Object.getOwnPropertyDescriptor(window, name);
        if (!own || !own.configurable || !own.get || own.set)
            continue;
        Object.defineProperty(window, name, {
            get: own.get,
            set: function (value) {
                Object.defineProperty(window, name, { value: value, writable: true, configurable: true, enumerable: true });
            },
            configurable: true,
            enumerable: own.enumerable
        });
    }

    // ----- Style and events -----

    const styles = CSSStyleDeclaration.prototype;
    for (const side of ['Left', 'Top', 'Width', 'Height', 'Right', 'Bottom']) {
        const name = side.toLowerCase();
        accessor(styles, 'pixel' + side, function () {
            return parseInt(this[name], 10) || 0;
        }, function (value) {
            this[name] = Math.round(Number(value) || 0) + 'px';
        });
        accessor(styles, 'pos' + side, function () {
            return parseFloat(this[name]) || 0;
        }, function (value) {
            const unit = /[a-z%]+$/i.exec(this[name]);
            this[name] = (Number(value) || 0) + (unit ? unit[0] : 'px');
        });
    }
    // Lengths and the cursor set from script as IE took them in every mode:
    // a number is pixels (style.left = 25, style.width = '120'), and "hand"
    // the pointing hand. This engine takes a number only in a page with no
    // doctype, and "hand" nowhere. Its style properties are named
    // properties, which a member of the prototype comes before.
    const fits = {
        cursor: function (value) { return /^\s*hand\s*$/i.test(value) ? 'pointer' : value; }
    };
    const asLength = function (value) { return /^\s*[-+]?(\d+\.?\d*|\.\d+)\s*$/.test(value) ? value.trim() + 'px' : value; };
    for (const name of ['left', 'top', 'right', 'bottom', 'width', 'height', 'minWidth', 'minHeight', 'maxWidth',
        'maxHeight', 'marginLeft', 'marginTop', 'marginRight', 'marginBottom', 'paddingLeft', 'paddingTop',
        'paddingRight', 'paddingBottom', 'borderWidth', 'fontSize', 'textIndent'])
        fits[name] = asLength;
    for (const [name, fit] of Object.entries(fits)) {
        const property = name.replace(/[A-Z]/g, function (letter) { return '-' + letter.toLowerCase(); });
        accessor(styles, name, function () {
            return this.getPropertyValue(property);
        }, function (value) {
            this.setProperty(property, value === null ? '' : fit(String(value)));
        });
    }
    accessor(Element.prototype, 'currentStyle', function () { return getComputedStyle(this); });
    accessor(Element.prototype, 'runtimeStyle', function () { return this.style; });
    define(Element.prototype, 'setCapture', function () {});
    define(Element.prototype, 'releaseCapture', function () {});

    // Filters and transitions are not drawn; what pages set on them is kept
    // and their calls do nothing.
    accessor(Element.prototype, 'filters', function () {
        const made = {};
        const filter = function () {
            return { apply: function () {}, play: function () {}, stop: function () {}, enabled: true, status: 0 };
        };
        return new Proxy(made, {
            get: function (target, name) {
                if (name === 'length')
                    return 0;
                if (name === 'item')
                    return function (index) { return made[index] || (made[index] = filter()); };
                if (typeof name === 'symbol')
                    return undefined;
                return made[name] || (made[name] = filter());
            }
        });
    });

    // IE's buttons: 1 left, 2 right, 4 middle while pressed or moved, and
    // 0 for a click. The player's own pointer events keep the engine's.
    const button = Object.getOwnPropertyDescriptor(MouseEvent.prototype, 'button');
    accessor(MouseEvent.prototype, 'button', function () {
        const pressed = button.get.call(this);
        if (this instanceof PointerEvent)
            return pressed;
        if (this.type === 'mousedown' || this.type === 'mouseup')
            return [1, 4, 2][pressed] || 0;
        return this.type === 'mousemove' ? this.buttons : 0;
    });

    // ----- What the page's own text holds -----

    // Attribute names as the page spelled them (the parser keeps them in
    // small letters only): imgFileName for <img imgFileName="...">.
    const spellings = new Map();
    const tags = window[Symbol.for('courseware.source')].match(/<[a-z][^>]*>/gi) || [];
    for (const tag of tags) {
        tag.replace(/\s([a-z_][\w]*)\s*=/gi, function (whole, name) {
            const small = name.toLowerCase();
            if (!spellings.has(small))
                spellings.set(small, new Set([small]));
            spellings.get(small).add(name);
        });
    }
    const OWN_ATTRIBUTES = /^(on|class$|style$|for$)/i;

    function expandos(element) {
        for (const attribute of element.attributes) {
            if (OWN_ATTRIBUTES.test(attribute.name) || /[^\w]/.test(attribute.name))
                continue;
            for (const name of spellings.get(attribute.name) || [attribute.name]) {
                if (name in element)
                    continue;
                const attributeName = attribute.name;
                accessor(element, name, function () {
                    return element.getAttribute(attributeName);
                }, function (value) {
                    Object.defineProperty(element, name, { value: value, writable: true, configurable: true, enumerable: true });
                });
            }
        }
    }

    // A name the window has already (top, location, document, a variable of
    // the page) keeps its meaning; an element's id alone does not take it.
    function isWindowsOwn(name) {
        return Object.prototype.hasOwnProperty.call(window, name)
            || Object.prototype.hasOwnProperty.call(Window.prototype, name) || name in EventTarget.prototype;
    }

    // A frame known by its id alone was the script's window by that id.
    function frameById(element) {
        const id = element.id;
        if (!id || element.getAttribute('name') === id || isWindowsOwn(id))
            return;
        Object.defineProperty(window, id, {
            configurable: true,
            get: function () { return element.contentWindow; },
            set: function (value) {
                Object.defineProperty(window, id, { value: value, writable: true, configurable: true, enumerable: true });
            }
        });
    }

    function isJavaScript(script) {
        const language = (script.getAttribute('language') || script.getAttribute('type') || 'javascript').toLowerCase();
        return /javascript|jscript|ecmascript/.test(language);
    }

    // <script for="window" event="onload"> runs at the window's load, as a
    // handler, where a return is allowed; the engine would run it at once.
    function holdBoundScript(script) {
        if (script.hasAttribute('for') && script.hasAttribute('event') && isJavaScript(script))
            script.setAttribute('type', 'text/x-bound-script');
    }

    // One element's oddity stops none of the others met with it.
    function meet(element) {
        try {
            meetOne(element);
        } catch (error) {
            console.error(error);
        }
    }

    function meetOne(element) {
        expandos(element);
        if (element.localName === 'frame' || element.localName === 'iframe')
            frameById(element);
        else if (element.localName === 'script')
            holdBoundScript(element);
        else if (/cursor\s*:\s*hand/i.test(element.getAttribute('style') || ''))
            element.style.cursor = 'pointer';
    }

    new MutationObserver(function (changes) {
        for (const change of changes) {
            for (const node of change.addedNodes) {
                if (node.nodeType !== Node.ELEMENT_NODE)
                    continue;
                meet(node);
                for (const inner of node.getElementsByTagName('*'))
                    meet(inner);
            }
        }
    }).observe(document, { childList: true, subtree: true });

    // Scripts bound to the window, the document or an element by id; those of
    // players go to their stand-ins (players.js).
    function bindScripts() {
        for (const script of document.querySelectorAll('script[for][event]')) {
            if (script.getAttribute('type') !== 'text/x-bound-script' && !isJavaScript(script))
                continue;
            const name = script.getAttribute('for').trim();
            const target = /^window$/i.test(name) ? window : /^document$/i.test(name) ? document
                : document.getElementById(name) || document.getElementsByName(name)[0];
            const signature = /^\s*(?:on)?([a-z]+)\s*(\(\s*\))?\s*$/i.exec(script.getAttribute('event'));
            if (!target || !signature || /^(object|embed)$/.test(target.localName || ''))
                continue;
            let handler;
            try {
                handler = new Function(script.text.replace(/^\s*<!--/, '').replace(/-->\s*$/, ''));
            } catch (error) {
                console.error(error);
                continue;
            }
            target.addEventListener(signature[1].toLowerCase(), function (event) {
                if (handler.call(target, event) === false)
                    event.preventDefault();
            });
        }
    }

    // cursor:hand in the page's style sheets, which the engine drops.
    function pointingHands() {
        const selectors = [];
        for (const style of document.querySelectorAll('style')) {
            style.textContent.replace(/([^{}]+)\{[^}]*cursor\s*:\s*hand\b[^}]*\}/gi, function (whole, selector) {
                selectors.push(selector.trim());
            });
        }
        if (selectors.length) {
            const sheet = document.createElement('style');
            sheet.textContent = selectors.join(',') + '{cursor:pointer}';
            document.head.appendChild(sheet);
        }
    }

    document.addEventListener('DOMContentLoaded', function () {
        bindScripts();
        pointingHands();
    });
})();

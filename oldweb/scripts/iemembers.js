// The members of Internet Explorer that pages made for it alone (face.js)
// use and this engine lacks or spells otherwise, given before their scripts
// run: its ActiveX objects for XML, requests and dictionaries, frames by id,
// Window and Document in any case, attributes read as properties, the old
// style and event members, and scripts bound by <script for event>. Its
// collections are in collections.js.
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

    // ----- XML, as MSXML read it -----

    const XSLT = 'http://www.w3.org/1999/XSL/Transform';
    const OLD_XSL = 'http://www.w3.org/TR/WD-xsl';
    const NO_ERROR = Object.freeze({ errorCode: 0, reason: '', line: 0, linepos: 0, srcText: '', url: '' });
    const settingsOf = new WeakMap();

    // The settings of a document made by an ActiveX object; documents the
    // engine made itself (a request's responseXML) are read as version 3 did.
    function settings(node) {
        const owner = node.nodeType === Node.DOCUMENT_NODE ? node : node.ownerDocument;
        return settingsOf.get(owner) || { byXPath: false, namespaces: '', preserveWhiteSpace: false };
    }

    // The nodes of `from` copied into `into`. The selection patterns of the
    // older versions matched a name without prefix in a default namespace,
    // so there such names are taken out of it; text of white space alone is
    // dropped, as MSXML dropped it unless told to keep it.
    function copyInto(into, from, setting) {
        function copy(node, keepSpace) {
            if (node.nodeType === Node.TEXT_NODE && !keepSpace && !node.data.trim())
                return null;
            if (node.nodeType !== Node.ELEMENT_NODE)
                return into.importNode(node, false);
            const plain = !setting.byXPath && !node.prefix && node.namespaceURI;
            const element = plain ? into.createElementNS(null, node.localName) : into.importNode(node, false);
            if (plain) {
                for (const attribute of node.attributes) {
                    if (attribute.name !== 'xmlns')
                        element.setAttributeNS(attribute.namespaceURI, attribute.name, attribute.value);
                }
            }
            const space = node.getAttribute('xml:space');
            const keep = space ? space === 'preserve' : keepSpace;
            for (const child of node.childNodes) {
                const copied = copy(child, keep);
                if (copied)
                    element.appendChild(copied);
            }
            return element;
        }
        while (into.firstChild)
            into.removeChild(into.firstChild);
        for (const child of from.childNodes) {
            const copied = copy(child, setting.preserveWhiteSpace);
            if (copied)
                into.appendChild(copied);
        }
    }

    function parseErrorOf(parsed) {
        const error = parsed.getElementsByTagName('parsererror')[0];
        if (!error)
            return null;
        return { errorCode: -1072896760, reason: error.textContent, line: 0, linepos: 0, srcText: '', url: '' };
    }

    function xmlDocument(byXPath) {
        const xml = document.implementation.createDocument('', '', null);
        const setting = { byXPath: byXPath, namespaces: '', preserveWhiteSpace: false };
        settingsOf.set(xml, setting);
        let state = 4;
        let error = NO_ERROR;

        function fill(parsed) {
            error = parseErrorOf(parsed) || NO_ERROR;
            copyInto(xml, error === NO_ERROR ? parsed : document.implementation.createDocument('', '', null), setting);
            return error === NO_ERROR;
        }

        function finish(request) {
            if (!request.responseXML || (request.status !== 0 && request.status !== 200)) {
                copyInto(xml, document.implementation.createDocument('', '', null), setting);
                error = { errorCode: -2146697210, reason: '系统找不到指定的对象。', line: 0, linepos: 0, srcText: '', url: request.responseURL };
                return false;
            }
            return fill(request.responseXML);
        }

        Object.defineProperties(xml, {
            async: { value: true, writable: true },
            validateOnParse: { value: true, writable: true },
            resolveExternals: { value: true, writable: true },
            onreadystatechange: { value: null, writable: true },
            ondataavailable: { value: null, writable: true },
            preserveWhiteSpace: {
                get: function () { return setting.preserveWhiteSpace; },
                set: function (value) { setting.preserveWhiteSpace = !!value; }
            },
            readyState: { get: function () { return state; } },
            parseError: { get: function () { return error; } }
        });
        define(xml, 'setProperty', function (name, value) {
            if (/^SelectionLanguage$/i.test(name))
                setting.byXPath = /xpath/i.test(value);
            else if (/^SelectionNamespaces$/i.test(name))
                setting.namespaces = String(value);
        });
        define(xml, 'getProperty', function (name) {
            if (/^SelectionLanguage$/i.test(name))
                return setting.byXPath ? 'XPath' : 'XSLPattern';
            return /^SelectionNamespaces$/i.test(name) ? setting.namespaces : undefined;
        });
        define(xml, 'loadXML', function (text) {
            return fill(new DOMParser().parseFromString(String(text), 'text/xml'));
        });
        // Read as XML whatever the file is named, so that the encoding its
        // declaration names (gb2312, as a rule) is the one it is read in.
        define(xml, 'load', function (address) {
            const request = new XMLHttpRequest();
            const url = new URL(String(address).replace(/\\/g, '/'), location.href).href;
            if (!xml.async) {
                try {
                    request.open('GET', url, false);
                    request.overrideMimeType('text/xml');
                    request.send();
                } catch (failure) {
                    return finish({ responseXML: null, status: 404, responseURL: url });
                }
                return finish(request);
            }
            state = 1;
            request.open('GET', url, true);
            request.overrideMimeType('text/xml');
            request.onloadend = function () {
                finish(request);
                state = 4;
                if (typeof xml.onreadystatechange === 'function')
                    xml.onreadystatechange();
            };
            request.send();
            return true;
        });
        return xml;
    }

    function resolverOf(node) {
        const declared = {};
        settings(node).namespaces.replace(/xmlns:([\w.-]+)\s*=\s*(["'])(.*?)\2/g, function (whole, prefix, quote, uri) {
            declared[prefix] = uri;
        });
        return function (prefix) {
            return declared[prefix] || node.lookupNamespaceURI(prefix) || null;
        };
    }

    // A list read as IE read it: list.item(i), list(i), list[i], and its
    // cursor nextNode().
    function nodeList(nodes) {
        let next = 0;
        const list = function (index) {
            return nodes[index] || null;
        };
        Object.defineProperty(list, 'length', { value: nodes.length });
        nodes.forEach(function (node, index) {
            list[index] = node;
        });
        list.item = list;
        list.nextNode = function () { return nodes[next++] || null; };
        list.reset = function () { next = 0; };
        list[Symbol.iterator] = function () { return nodes[Symbol.iterator](); };
        return list;
    }

    function select(node, expression) {
        const owner = node.nodeType === Node.DOCUMENT_NODE ? node : node.ownerDocument;
        const result = owner.evaluate(String(expression), node, resolverOf(node), XPathResult.ORDERED_NODE_SNAPSHOT_TYPE, null);
        const nodes = [];
        for (let index = 0; index < result.snapshotLength; ++index)
            nodes.push(result.snapshotItem(index));
        return nodes;
    }

    // Stylesheets of the working draft, translated to the XSLT they became.
    function stylesheetOf(node) {
        const sheet = node.nodeType === Node.DOCUMENT_NODE ? node : node.ownerDocument;
        const root = sheet.documentElement;
        if (!root || root.namespaceURI !== OLD_XSL)
            return sheet;
        const text = new XMLSerializer().serializeToString(sheet).split(OLD_XSL).join(XSLT);
        const translated = new DOMParser().parseFromString(text, 'text/xml');
        translated.documentElement.setAttribute('version', '1.0');
        return translated;
    }

    accessor(Node.prototype, 'xml', function () {
        return new XMLSerializer().serializeToString(this);
    });
    if (!('text' in Node.prototype)) {
        accessor(Node.prototype, 'text', function () {
            return settings(this).preserveWhiteSpace ? this.textContent : (this.textContent || '').trim();
        }, function (value) {
            this.textContent = value;
        });
    }
    accessor(Node.prototype, 'nodeTypedValue', function () {
        return this.text;
    }, function (value) {
        this.textContent = value;
    });
    define(Node.prototype, 'selectNodes', function (expression) {
        return nodeList(select(this, expression));
    });
    define(Node.prototype, 'selectSingleNode', function (expression) {
        return select(this, expression)[0] || null;
    });
    define(Node.prototype, 'transformNode', function (stylesheet) {
        const processor = new XSLTProcessor();
        processor.importStylesheet(stylesheetOf(stylesheet));
        const result = processor.transformToFragment(this, document);
        const holder = document.createElement('div');
        holder.appendChild(result);
        return holder.innerHTML;
    });

    // An XML data island, <xml id="outline" src="outline.xml"> or with its
    // XML inside, as the document it holds.
    accessor(HTMLElement.prototype, 'XMLDocument', function () {
        if (this.localName !== 'xml')
            return undefined;
        if (!this[Symbol.for('courseware.island')]) {
            const island = xmlDocument(false);
            island.async = false;
            if (this.getAttribute('src'))
                island.load(this.getAttribute('src'));
            else
                island.loadXML(this.innerHTML);
            Object.defineProperty(this, Symbol.for('courseware.island'), { value: island });
        }
        return this[Symbol.for('courseware.island')];
    });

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
            return xmlDocument(/\.6\.0$/.test(id));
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
    // cursor:hand, the old name of the pointing hand.
    const cursor = Object.getOwnPropertyDescriptor(styles, 'cursor');
    if (cursor && cursor.set) {
        accessor(styles, 'cursor', cursor.get, function (value) {
            cursor.set.call(this, /^\s*hand\s*$/i.test(value) ? 'pointer' : value);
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

    // A frame known by its id alone was the script's window by that id.
    function frameById(element) {
        const id = element.id;
        if (!id || element.getAttribute('name') === id)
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

    function meet(element) {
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

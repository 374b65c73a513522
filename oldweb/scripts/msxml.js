// XML as MSXML read it, for the pages made for Internet Explorer alone
// (face.js), beside its other members (iemembers.js): the documents that
// its ActiveX objects made, their selection and transforms, and XML data
// islands. Their typed values are in xmltypes.js.
(function () {
    'use strict';
    const members = window[Symbol.for('courseware.members')];
    if (!members)
        return;
    const define = members.define;
    const accessor = members.accessor;

    const XSLT = 'http://www.w3.org/1999/XSL/Transform';
    const OLD_XSL = 'http://www.w3.org/TR/WD-xsl';
    const NO_ERROR = Object.freeze({ errorCode: 0, reason: '', line: 0, linepos: 0, srcText: '', url: '' });
    const settingsOf = new WeakMap();
    const namespaceOf = new WeakMap();

    // The settings of a document made by an ActiveX object; documents the
    // engine made itself (a request's responseXML) are read as version 3 did.
    function settings(node) {
        const owner = node.nodeType === Node.DOCUMENT_NODE ? node : node.ownerDocument;
        return settingsOf.get(owner) || { byXPath: false, namespaces: '', preserveWhiteSpace: false, url: '' };
    }

    // The nodes of `from` copied into `into`. The selection patterns of the
    // older versions matched a name without prefix in a default namespace
    // (an XDR schema's x-schema: as well), so there such names are taken out
    // of it; text of white space alone is dropped, as MSXML dropped it
    // unless told to keep it.
    function copyInto(into, from, setting) {
        function copy(node, keepSpace) {
            if (node.nodeType === Node.TEXT_NODE && !keepSpace && !node.data.trim())
                return null;
            if (node.nodeType !== Node.ELEMENT_NODE)
                return into.importNode(node, false);
            const plain = !setting.byXPath && !node.prefix && node.namespaceURI;
            const element = plain ? into.createElementNS(null, node.localName) : into.importNode(node, false);
            if (plain) {
                namespaceOf.set(element, node.namespaceURI);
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

    // MSXML read what this engine's parser refuses: processing instructions
    // named with a colon (IE 5's <?xml:stylesheet?>), read here in their
    // later spelling with a hyphen. A text is read as the characters it is,
    // so the encoding its declaration names is no longer to be applied.
    function parse(text) {
        const readable = String(text)
            .replace(/^(\s*<\?xml\b[^?]*?)\s+encoding\s*=\s*(["'])[^"']*\2/, '$1')
            .replace(/<\?xml:([\w.-]+)/g, '<?xml-$1');
        return new DOMParser().parseFromString(readable, 'text/xml');
    }

    function parseErrorOf(parsed, url) {
        const error = parsed.getElementsByTagName('parsererror')[0];
        if (!error)
            return null;
        return { errorCode: -1072896760, reason: error.textContent, line: 0, linepos: 0, srcText: '', url: url };
    }

    function xmlDocument(byXPath) {
        const xml = document.implementation.createDocument('', '', null);
        const setting = { byXPath: byXPath, namespaces: '', preserveWhiteSpace: false, url: '' };
        settingsOf.set(xml, setting);
        let state = 4;
        let error = NO_ERROR;

        function fill(text, url) {
            const parsed = parse(text);
            setting.url = url;
            error = parseErrorOf(parsed, url) || NO_ERROR;
            copyInto(xml, error === NO_ERROR ? parsed : document.implementation.createDocument('', '', null), setting);
            return error === NO_ERROR;
        }

        function missing(url) {
            copyInto(xml, document.implementation.createDocument('', '', null), setting);
            error = { errorCode: -2146697210, reason: '系统找不到指定的对象。', line: 0, linepos: 0, srcText: '', url: url };
            return false;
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
            return fill(text, '');
        });
        // Read as XML whatever the file is named, so that its byte-order
        // mark or else the encoding its declaration names (gb2312, as a
        // rule) is the one it is read in. Only a file that cannot be read
        // is missing; one that is there and ill-formed has a parse error.
        define(xml, 'load', function (address) {
            const request = new XMLHttpRequest();
            const url = new URL(String(address).replace(/\\/g, '/'), location.href).href;
            request.open('GET', url, !!xml.async);
            request.overrideMimeType('text/xml');
            if (!xml.async) {
                try {
                    request.send();
                } catch (failure) {
                    return missing(url);
                }
                return fill(request.responseText, url);
            }
            state = 1;
            function done(read) {
                read();
                state = 4;
                if (typeof xml.onreadystatechange === 'function')
                    xml.onreadystatechange();
            }
            request.onload = function () {
                done(function () { fill(request.responseText, url); });
            };
            request.onerror = function () {
                done(function () { missing(url); });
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

    function processorOf(stylesheet) {
        const processor = new XSLTProcessor();
        processor.importStylesheet(stylesheetOf(stylesheet));
        return processor;
    }

    function transform(node, stylesheet) {
        const result = processorOf(stylesheet).transformToFragment(node, document);
        const holder = document.createElement('div');
        holder.appendChild(result);
        return holder.innerHTML;
    }

    // What a stylesheet makes of a document as a page of its own, with the
    // html, head and body that a fragment leaves out.
    function transformToPage(node, stylesheet) {
        const result = processorOf(stylesheet).transformToDocument(node);
        return result && result.documentElement ? result.documentElement.outerHTML : '';
    }

    // ----- The members of nodes -----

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
    define(Node.prototype, 'selectNodes', function (expression) {
        return nodeList(select(this, expression));
    });
    define(Node.prototype, 'selectSingleNode', function (expression) {
        return select(this, expression)[0] || null;
    });
    define(Node.prototype, 'transformNode', function (stylesheet) {
        return transform(this, stylesheet);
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

    // The XDR schema that an element's x-schema: namespace names, as an
    // address, which is the XML file's neighbour as a rule.
    function schemaOf(element) {
        const name = /^x-schema:(.+)$/.exec(namespaceOf.get(element) || element.namespaceURI || '');
        return name ? new URL(name[1], settings(element).url || location.href).href : null;
    }

    Object.defineProperty(window, Symbol.for('courseware.msxml'), {
        value: { document: xmlDocument, page: transformToPage, schemaOf: schemaOf }
    });
})();

// The collections of Internet Explorer, for the pages made for it alone
// (face.js). Each can be called as a function, list(i) or list('name'), has
// tags(), and finds elements as IE's did: item(index), item(name), which
// gives one element or, where several share the name, a collection of them,
// item(name, index) and namedItem(name). So do document.all (true, as IE's
// was), an element's all and children, the document's forms, images, links
// and the like, a form's elements, a table's rows, a row's cells, a list's
// options, and frames(i) with document.frames.
(function () {
    'use strict';
    if (window[Symbol.for('courseware.face')] !== 'ie')
        return;

    function isIndex(key) {
        return typeof key === 'number' || (typeof key === 'string' && /^\d+$/.test(key));
    }

    function nameOf(element) {
        return element.getAttribute ? element.getAttribute('name') : null;
    }

    // Elements of `items` whose id or name is `name`: undefined for none,
    // the element for one, a collection for several.
    function byName(items, name) {
        const found = items.filter(function (element) {
            return element.id === name || nameOf(element) === name;
        });
        if (found.length > 1)
            return collection(function () { return found; });
        return found[0];
    }

    function item(items, key, index) {
        if (key === undefined || key === null)
            return null;
        if (index !== undefined && index !== null) {
            const found = byName(items, String(key));
            const all = found && typeof found === 'function' ? Array.from(found) : found ? [found] : [];
            return all[Number(index)] || null;
        }
        if (isIndex(key))
            return items[Number(key)] || null;
        return byName(items, String(key)) || null;
    }

    // A collection over `source` (a live collection of the engine, or a
    // function giving the elements afresh), with IE's calls. `byTag` finds
    // its elements of one tag where the engine finds them faster.
    function collection(source, byTag) {
        const live = typeof source !== 'function';
        const elements = function () {
            return Array.from(live ? source : source());
        };
        const own = {
            item: function (key, index) { return item(elements(), key, index); },
            namedItem: function (name) { return item(elements(), String(name)); },
            tags: function (tag) {
                const name = String(tag).toLowerCase();
                return byTag ? collection(byTag(name), byTag) : collection(function () {
                    return elements().filter(function (element) {
                        return element.localName === name;
                    });
                });
            }
        };
        const base = live ? source : [];
        return new Proxy(function () {}, {
            get: function (target, key) {
                if (Object.prototype.hasOwnProperty.call(own, key))
                    return own[key];
                if (key === 'length')
                    return live ? source.length : elements().length;
                if (isIndex(key))
                    return live ? source[key] : elements()[key];
                if (typeof key === 'symbol') {
                    const value = live ? source[key] : elements()[key];
                    return typeof value === 'function' ? value.bind(live ? source : elements()) : value;
                }
                if (live && key in Object.getPrototypeOf(source)) {
                    const value = source[key];
                    return typeof value === 'function' ? value.bind(source) : value;
                }
                return byName(elements(), key);
            },
            set: function (target, key, value) {
                base[key] = value;
                return true;
            },
            has: function (target, key) {
                return key in own || key in base || (typeof key === 'string' && byName(elements(), key) !== undefined);
            },
            apply: function (target, self, args) {
                return item(elements(), args[0], args[1]);
            },
            getPrototypeOf: function () {
                return live ? Object.getPrototypeOf(source) : HTMLCollection.prototype;
            }
        });
    }

    // The same collection each time for the same list of the engine, so
    // that a page may compare what it read twice.
    const made = new WeakMap();
    function collectionOf(list, byTag) {
        if (!made.has(list))
            made.set(list, collection(list, byTag));
        return made.get(list);
    }

    function wrapGetter(prototype, name) {
        const own = Object.getOwnPropertyDescriptor(prototype, name);
        if (!own || !own.get)
            return;
        Object.defineProperty(prototype, name, {
            get: function () {
                const list = own.get.call(this);
                return list ? collectionOf(list) : list;
            },
            set: own.set,
            enumerable: own.enumerable,
            configurable: true
        });
    }

    wrapGetter(Element.prototype, 'children');
    wrapGetter(Document.prototype, 'children');
    for (const name of ['forms', 'images', 'links', 'anchors', 'scripts', 'embeds', 'applets'])
        wrapGetter(Document.prototype, name);
    wrapGetter(HTMLFormElement.prototype, 'elements');
    wrapGetter(HTMLTableElement.prototype, 'rows');
    wrapGetter(HTMLTableElement.prototype, 'tBodies');
    wrapGetter(HTMLTableSectionElement.prototype, 'rows');
    wrapGetter(HTMLTableRowElement.prototype, 'cells');
    wrapGetter(HTMLSelectElement.prototype, 'options');
    wrapGetter(HTMLMapElement.prototype, 'areas');

    // document.all, and an element's all: every element inside it.
    const all = collectionOf(document.all, function (name) { return document.getElementsByTagName(name); });
    Object.defineProperty(document, 'all', { get: function () { return all; }, set: function () {}, configurable: true });
    Object.defineProperty(Element.prototype, 'all', {
        get: function () {
            const element = this;
            return collectionOf(element.getElementsByTagName('*'), function (name) {
                return element.getElementsByTagName(name);
            });
        },
        set: function () {},
        configurable: true
    });

    // frames(0) and frames('main') as well as frames[0]; document.frames
    // is the same.
    const frames = new Proxy(function () {}, {
        get: function (target, key) {
            if (key === 'item')
                return function (index) { return frameOf(index); };
            return window[key];
        },
        set: function (target, key, value) {
            window[key] = value;
            return true;
        },
        has: function (target, key) {
            return key in window;
        },
        apply: function (target, self, args) {
            return frameOf(args[0]);
        }
    });
    function frameOf(key) {
        const frame = isIndex(key) ? window[Number(key)] : window[String(key)];
        return frame && frame.window === frame ? frame : null;
    }
    Object.defineProperty(window, 'frames', { get: function () { return frames; }, set: function () {}, configurable: true });
    Object.defineProperty(Document.prototype, 'frames', { get: function () { return frames; }, configurable: true });
})();

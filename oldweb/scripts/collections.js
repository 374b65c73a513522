// The collections of Internet Explorer, for the pages made for it alone
// (face.js): document.all as it was, true, called as a function, with
// tags().
(function () {
    'use strict';
    if (window[Symbol.for('courseware.face')] !== 'ie')
        return;

    function accessor(target, name, get) {
        Object.defineProperty(target, name, { get: get, set: function () {}, configurable: true });
    }

    // document.all, true as IE's was, called as a function, with tags().
    function allOf(collection, byTag) {
        return new Proxy(function () {}, {
            get: function (target, name) {
                if (name === 'tags')
                    return byTag;
                const value = collection[name];
                return typeof value === 'function' ? value.bind(collection) : value;
            },
            has: function (target, name) {
                return name in collection;
            },
            apply: function (target, self, args) {
                const key = String(args[0]);
                return /^\d+$/.test(key) ? collection[Number(key)] || null : collection.namedItem(key);
            }
        });
    }
    const all = allOf(document.all, function (name) { return document.getElementsByTagName(name); });
    accessor(document, 'all', function () { return all; });
    accessor(Element.prototype, 'all', function () {
        const element = this;
        return allOf(element.getElementsByTagName('*'), function (name) { return element.getElementsByTagName(name); });
    });
})();

// Calls that course pages written for Internet Explorer make and this engine
// lacks, given to the course's own pages before their scripts run. Events
// bound the old way are only for the pages made for that browser alone
// (face.js): the libraries of later years test for attachEvent to tell it
// from the others.
(function () {
    'use strict';
    const face = window[Symbol.for('courseware.face')];
    if (!face)
        return;

    function define(target, name, value) {
        if (!(name in target))
            Object.defineProperty(target, name, { value: value, writable: true, configurable: true });
    }

    // Handlers attached the old way run with the window as `this` and the
    // event as their argument (also in window.event, which the engine keeps);
    // a handler that returns false cancels the event's default action.
    const attached = new WeakMap();

    function handlersOf(target, type) {
        let byType = attached.get(target);
        if (!byType)
            attached.set(target, byType = new Map());
        let byHandler = byType.get(type);
        if (!byHandler)
            byType.set(type, byHandler = new Map());
        return byHandler;
    }

    function eventType(name) {
        return String(name).replace(/^on/i, '').toLowerCase();
    }

    if (face === 'ie') {
        define(EventTarget.prototype, 'attachEvent', function (name, handler) {
            if (typeof handler !== 'function')
                return false;
            const type = eventType(name);
            const handlers = handlersOf(this, type);
            if (handlers.has(handler))
                return true;
            const listener = function (event) {
                if (handler.call(window, event) === false)
                    event.preventDefault();
            };
            handlers.set(handler, listener);
            this.addEventListener(type, listener);
            return true;
        });

        define(EventTarget.prototype, 'detachEvent', function (name, handler) {
            const type = eventType(name);
            const handlers = handlersOf(this, type);
            const listener = handlers.get(handler);
            if (!listener)
                return;
            handlers.delete(handler);
            this.removeEventListener(type, listener);
        });
    }

    // The handlers a page attached to an element, by event, for the element
    // that takes its place (players.js).
    Object.defineProperty(window, Symbol.for('courseware.attached'), {
        value: function (target) {
            const byType = attached.get(target) || new Map();
            return Array.from(byType, function (entry) {
                return { type: entry[0], handlers: Array.from(entry[1].keys()) };
            });
        }
    });

    // The program keeps no favourites; the reader is told so rather than
    // left with a link that seems to do nothing.
    function addFavorite(url, title) {
        const name = title || document.title || url || location.href;
        window.alert('课件没有收藏夹，无法收藏“' + name + '”。');
    }
    if (window.external) {
        define(window.external, 'AddFavorite', addFavorite);
        define(window.external, 'AddToFavoritesBar', addFavorite);
    }

    // "dialogWidth:370px;dialogHeight:300px;dialogLeft:10;center:yes" as
    // the features of a new window.
    function windowFeatures(dialogFeatures) {
        const names = { dialogwidth: 'width', dialogheight: 'height', dialogleft: 'left', dialogtop: 'top' };
        const features = [];
        String(dialogFeatures || '').split(';').forEach(function (item) {
            const pair = item.split(/[:=]/);
            const name = names[pair[0].trim().toLowerCase()];
            const value = parseInt(pair[1], 10);
            if (name && !isNaN(value))
                features.push(name + '=' + value);
        });
        features.push('popup');
        return features.join(',');
    }

    // A dialog opens as the program's own window of the page, as any new
    // window of a course page does, with its arguments.
    function openDialog(url, argument, dialogFeatures) {
        const opened = window.open(url, '_blank', windowFeatures(dialogFeatures));
        if (opened) {
            try {
                opened.dialogArguments = argument;
            } catch (error) {
                // A page of another origin keeps its window to itself.
            }
        }
        return opened;
    }

    // Nothing waits for a modal one: the caller goes on at once, and gets
    // no return value.
    define(window, 'showModalDialog', function (url, argument, dialogFeatures) {
        openDialog(url, argument, dialogFeatures);
        return undefined;
    });
    // A modeless one's caller gets its window, as IE gave it.
    define(window, 'showModelessDialog', openDialog);
})();

// Flash movies as pages scripted them through the plug-in: SetVariable,
// GetVariable, TCallLabel and the rest of its methods on the movie's
// element, FSCommand to the page's NAME_DoFSCommand, and the element by its
// name even where an <embed> sits inside the <object>.
//
// The player the program ships has no such methods. A movie that the page
// scripts therefore starts as a small movie of the program's own, made
// here for it: the same stage, frame rate and colour, and ActionScript
// that offers the page, by the player's ExternalInterface, the calls that
// reach into the course's movie, and then loads that movie into level 0 in
// its own place. There it has its levels, its _root and the page's
// folder for its relative paths, as in the plug-in; the calls stay with
// the player. Movies of ActionScript 3 and movies packed with LZMA play as
// before, unscripted.
(function () {
    'use strict';
    if (!window[Symbol.for('courseware.face')])
        return;

    // ----- A movie's header: stage, frame rate, colour, and its kind -----

    async function firstBytes(response, wanted) {
        const reader = response.body.getReader();
        const parts = [];
        let size = 0;
        while (size < wanted) {
            const part = await reader.read();
            if (part.done)
                break;
            parts.push(part.value);
            size += part.value.length;
        }
        reader.cancel().catch(function () {});
        const bytes = new Uint8Array(size);
        let at = 0;
        for (const part of parts) {
            bytes.set(part, at);
            at += part.length;
        }
        return bytes;
    }

    async function inflated(bytes, wanted) {
        const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate'));
        return firstBytes(new Response(stream), wanted);
    }

    // What of the movie's start the helper copies; null for a movie it
    // cannot play beside.
    async function movieStart(address) {
        const HEAD = 65536;
        const start = await firstBytes(await fetch(address), HEAD);
        const signature = String.fromCharCode(start[0], start[1], start[2]);
        if (signature !== 'FWS' && signature !== 'CWS')
            return null;
        let body = start.subarray(8);
        if (signature === 'CWS') {
            try {
                body = await inflated(body, HEAD);
            } catch (error) {
                // The part read ends inside the packed stream; what came out
                // before it is enough.
                return null;
            }
        }
        const rectBytes = Math.ceil((5 + 4 * (body[0] >> 3)) / 8);
        const header = { rect: body.subarray(0, rectBytes), frameRate: body.subarray(rectBytes, rectBytes + 2),
            background: new Uint8Array([255, 255, 255]) };
        const FILE_ATTRIBUTES = 69, SET_BACKGROUND_COLOR = 9, SHOW_FRAME = 1, ACTIONSCRIPT3 = 0x08;
        let at = rectBytes + 4;
        while (at + 2 <= body.length) {
            const word = body[at] | body[at + 1] << 8;
            const code = word >> 6;
            let length = word & 0x3f;
            at += 2;
            if (length === 0x3f) {
                length = (body[at] | body[at + 1] << 8 | body[at + 2] << 16 | body[at + 3] << 24) >>> 0;
                at += 4;
            }
            if (code === FILE_ATTRIBUTES && body[at] & ACTIONSCRIPT3)
                return null;
            if (code === SET_BACKGROUND_COLOR)
                header.background = body.slice(at, at + 3);
            if (code === SET_BACKGROUND_COLOR || code === SHOW_FRAME || code === 0)
                break;
            at += length;
        }
        return header;
    }

    // ----- The helper movie -----

    const bytesOf = {
        u16: function (value) { return [value & 0xff, value >> 8 & 0xff]; },
        u32: function (value) { return [value & 0xff, value >> 8 & 0xff, value >> 16 & 0xff, value >>> 24 & 0xff]; },
        text: function (text) { return Array.from(new TextEncoder().encode(text)).concat(0); }
    };

    // ActionScript 1 as the player reads it.
    const op = {
        getVariable: [0x1c], setVariable: [0x1d], getMember: [0x4e], callMethod: [0x52], pop: [0x17],
        add2: [0x47], return: [0x3e], getProperty: [0x22], setProperty: [0x23], setTarget2: [0x20],
        call: [0x9e, 0, 0], setTargetBack: [0x8b, 1, 0, 0], loadIntoLevel: [0x9a, 1, 0, 0]
    };

    function action(code, body) {
        return [code].concat(bytesOf.u16(body.length), body);
    }

    function push() {
        let body = [];
        for (const value of arguments) {
            if (value === null)
                body.push(2);
            else if (typeof value === 'number')
                body = body.concat(7, bytesOf.u32(value));
            else
                body = body.concat(0, bytesOf.text(value));
        }
        return action(0x96, body);
    }

    // The value of a parameter of the function being defined.
    function argument(name) {
        return push(name).concat(op.getVariable);
    }

    function methodCall(target, method, args) {
        let code = [];
        for (const value of args.slice().reverse())
            code = code.concat(value);
        return code.concat(push(args.length), argument(target), op.getVariable, push(method), op.callMethod, op.pop);
    }

    const calls = {
        courseware_set: [['path', 'value'], argument('path').concat(argument('value'), op.setVariable)],
        courseware_get: [['path'], argument('path').concat(op.getVariable, op.return)],
        courseware_call: [['target', 'label'],
            argument('target').concat(op.setTarget2, argument('label'), op.call, op.setTargetBack)],
        courseware_goto: [['target', 'frame'], methodCall('target', 'gotoAndStop', [argument('frame')])],
        courseware_play: [['target'], methodCall('target', 'play', [])],
        courseware_stop: [['target'], methodCall('target', 'stop', [])],
        courseware_property: [['target', 'index'], argument('target').concat(argument('index'), op.getProperty, op.return)],
        courseware_setProperty: [['target', 'index', 'value'],
            argument('target').concat(argument('index'), argument('value'), op.setProperty)]
    };

    function helperActions(movie) {
        let code = [];
        for (const name in calls) {
            const parameters = calls[name][0];
            const body = calls[name][1];
            let definition = [0].concat(bytesOf.u16(parameters.length));
            for (const parameter of parameters)
                definition = definition.concat(bytesOf.text(parameter));
            definition = definition.concat(bytesOf.u16(body.length));
            code = code.concat(action(0x9b, definition), body, push(null, name, 3, 'flash'), op.getVariable,
                push('external'), op.getMember, push('ExternalInterface'), op.getMember, push('addCallback'),
                op.callMethod, op.pop);
        }
        return code.concat(push(movie, '_level0'), op.loadIntoLevel, 0);
    }

    function tag(code, body) {
        if (body.length < 0x3f)
            return bytesOf.u16(code << 6 | body.length).concat(body);
        return bytesOf.u16(code << 6 | 0x3f).concat(bytesOf.u32(body.length), body);
    }

    function helperMovie(header, movie) {
        const DO_ACTION = 12, SHOW_FRAME = 1, SET_BACKGROUND_COLOR = 9, FILE_ATTRIBUTES = 69;
        const body = Array.from(header.rect).concat(Array.from(header.frameRate), bytesOf.u16(1),
            tag(FILE_ATTRIBUTES, [0, 0, 0, 0]), tag(SET_BACKGROUND_COLOR, Array.from(header.background)),
            tag(DO_ACTION, helperActions(movie)), tag(SHOW_FRAME, []), tag(0, []));
        const version = 8;
        return new Uint8Array([0x46, 0x57, 0x53, version].concat(bytesOf.u32(8 + body.length), body));
    }

    // ----- What the page calls -----

    // A path of the course's movie from level 0, where it plays:
    // "_root.player.nbseco", "/player:nbseco", "nbseco", "/".
    function inMovie(path) {
        const text = String(path == null ? '' : path).trim();
        if (text === '' || text === '/' || /^(_root|_level0)$/.test(text))
            return '_level0';
        if (/^(_root|_level0)[./:]/.test(text))
            return '_level0' + text.replace(/^(_root|_level0)/, '');
        if (text[0] === '/')
            return text[1] === ':' ? '_level0' + text.slice(1) : '_level0' + text;
        if (!/[./:]/.test(text))
            return '_level0:' + text;
        return (text.includes('/') || text.includes(':') ? '_level0/' : '_level0.') + text;
    }

    // The element that plays a movie: the player's, once it stands in the
    // place of the page's <object> or <embed>.
    const replacements = new WeakMap();
    const originals = [];

    function live(element) {
        return replacements.get(element) || element;
    }

    // Calls wait for the movie's callbacks, which come when the helper has
    // started, for as long as a movie takes to load; reads before that
    // answer as the plug-in did before its movie had loaded.
    const waiting = new WeakMap();
    const LONGEST_WAIT = 30000, LOOK_EVERY = 50;

    function whenReady(element, call) {
        if (typeof live(element).courseware_set === 'function') {
            call(live(element));
            return;
        }
        let queue = waiting.get(element);
        if (!queue) {
            waiting.set(element, queue = []);
            const since = Date.now();
            const timer = setInterval(function () {
                const ready = typeof live(element).courseware_set === 'function';
                if (!ready && Date.now() - since < LONGEST_WAIT)
                    return;
                clearInterval(timer);
                waiting.delete(element);
                if (ready)
                    queue.forEach(function (queued) { queued(live(element)); });
            }, LOOK_EVERY);
        }
        queue.push(call);
    }

    function read(element, name, args, fallback) {
        const target = live(element);
        if (typeof target[name] !== 'function')
            return fallback;
        const value = target[name].apply(target, args);
        return value === undefined ? fallback : value;
    }

    const CURRENT_FRAME = 4, TOTAL_FRAMES = 5;
    const methods = {
        SetVariable: function (path, value) {
            whenReady(this, function (player) { player.courseware_set(inMovie(path), String(value)); });
        },
        GetVariable: function (path) {
            const value = read(this, 'courseware_get', [inMovie(path)], null);
            return value === null ? null : String(value);
        },
        TCallLabel: function (target, label) {
            whenReady(this, function (player) { player.courseware_call(inMovie(target), String(label)); });
        },
        TGotoFrame: function (target, frame) {
            whenReady(this, function (player) { player.courseware_goto(inMovie(target), Number(frame) + 1); });
        },
        TGotoLabel: function (target, label) {
            whenReady(this, function (player) { player.courseware_goto(inMovie(target), String(label)); });
        },
        TPlay: function (target) {
            whenReady(this, function (player) { player.courseware_play(inMovie(target)); });
        },
        TStopPlay: function (target) {
            whenReady(this, function (player) { player.courseware_stop(inMovie(target)); });
        },
        TGetProperty: function (target, index) {
            const value = read(this, 'courseware_property', [inMovie(target), Number(index)], null);
            return value === null ? null : String(value);
        },
        TGetPropertyAsNumber: function (target, index) {
            return Number(read(this, 'courseware_property', [inMovie(target), Number(index)], 0));
        },
        TSetProperty: function (target, index, value) {
            whenReady(this, function (player) { player.courseware_setProperty(inMovie(target), Number(index), value); });
        },
        TCurrentFrame: function (target) {
            return Number(read(this, 'courseware_property', [inMovie(target), CURRENT_FRAME], 1)) - 1;
        },
        GotoFrame: function (frame) { this.TGotoFrame('/', frame); },
        TotalFrames: function () { return Number(read(this, 'courseware_property', ['_level0', TOTAL_FRAMES], 0)); },
        CurrentFrame: function () { return this.TCurrentFrame('/'); },
        IsPlaying: function () { return !!live(this).isPlaying; },
        PercentLoaded: function () {
            const player = live(this);
            return player !== this && typeof player.PercentLoaded === 'function' ? player.PercentLoaded() : 0;
        },
        Play: function () { this.TPlay('/'); },
        StopPlay: function () { this.TStopPlay('/'); },
        Rewind: function () { this.TGotoFrame('/', 0); }
    };

    ['ruffle-object', 'ruffle-embed'].forEach(function (name) {
        customElements.whenDefined(name).then(function () {
            const prototype = customElements.get(name).prototype;
            for (const method in methods) {
                if (!(method in prototype))
                    Object.defineProperty(prototype, method, { value: methods[method], writable: true, configurable: true });
            }
        });
    });

    // The movie by its id and name, as one element, not the collection of
    // the <object> and the <embed> it holds.
    function byName(element, names) {
        for (const name of names) {
            for (const holder of [window, document]) {
                const own = Object.getOwnPropertyDescriptor(holder, name);
                if (own && !own.get)
                    continue;
                Object.defineProperty(holder, name, {
                    configurable: true,
                    get: function () { return live(element); },
                    set: function (value) {
                        Object.defineProperty(holder, name, { value: value, writable: true, configurable: true, enumerable: true });
                    }
                });
            }
        }
    }

    function namesOf(element) {
        return [element.id, element.getAttribute('name') || ''].filter(Boolean);
    }

    // The player's element, once it stands in the place of the page's: its
    // FSCommand goes to the page's handler.
    function meet(element) {
        const names = namesOf(element);
        const original = originals.find(function (candidate) {
            return !candidate.isConnected && !replacements.has(candidate)
                && namesOf(candidate).some(function (name) { return names.includes(name); });
        });
        if (original)
            replacements.set(original, element);
        else
            byName(element, names);
        element.onFSCommand = function (command, args) {
            for (const name of names) {
                const handler = window[name + '_DoFSCommand'];
                if (typeof handler === 'function') {
                    handler(command, args);
                    return true;
                }
            }
            return false;
        };
    }

    // Looked for only in pages with a movie, from their first.
    const players = new MutationObserver(function (changes) {
        for (const change of changes) {
            for (const node of change.addedNodes) {
                if (node.nodeType === Node.ELEMENT_NODE && /^ruffle-(object|embed)/.test(node.localName))
                    meet(node);
            }
        }
    });

    // ----- Which movies get the helper -----

    const SCRIPTING = /\b(SetVariable|GetVariable|TCallLabel|TGotoFrame|TGotoLabel|GotoFrame|TotalFrames|CurrentFrame|TCurrentFrame|TPlay|TStopPlay|StopPlay|TGetProperty|TSetProperty)\s*\(/;
    let pageScripts = null;

    // Whether the page, or a script file of its own, scripts a movie.
    function pageScriptsMovies() {
        if (!pageScripts) {
            const files = Array.from(document.scripts, function (script) { return script.src; })
                .filter(function (address) { return address.startsWith('file:'); });
            pageScripts = Promise.all(files.map(function (address) {
                return fetch(address).then(function (response) { return response.text(); }).catch(function () { return ''; });
            })).then(function (texts) {
                return texts.concat(window[Symbol.for('courseware.source')], document.documentElement.outerHTML)
                    .some(function (text) { return SCRIPTING.test(text); });
            });
        }
        return pageScripts;
    }

    function setParameter(element, name, value) {
        let param = Array.from(element.querySelectorAll('param')).find(function (candidate) {
            return (candidate.getAttribute('name') || '').toLowerCase() === name.toLowerCase();
        });
        if (!param) {
            param = document.createElement('param');
            param.setAttribute('name', name);
            element.appendChild(param);
        }
        param.setAttribute('value', value);
    }

    // Has `element` play `movie` (its address as the page wrote it) inside
    // the helper where the page scripts its movies; resolves when the
    // element is ready for the player.
    async function prepare(element, movie) {
        if (!(await pageScriptsMovies()))
            return;
        const address = new URL(movie.replace(/\\/g, '/'), document.baseURI).href;
        const header = await movieStart(address).catch(function () { return null; });
        if (!header || !element.isConnected)
            return;
        const helper = URL.createObjectURL(new Blob([helperMovie(header, address)], { type: 'application/x-shockwave-flash' }));
        for (const target of [element].concat(Array.from(element.querySelectorAll('embed')))) {
            if (target.localName === 'object') {
                if (target.hasAttribute('data'))
                    target.setAttribute('data', helper);
                setParameter(target, 'movie', helper);
                setParameter(target, 'allowScriptAccess', 'always');
            } else {
                target.setAttribute('src', helper);
                target.setAttribute('allowScriptAccess', 'always');
            }
        }
    }

    // The page's element of a movie answers the calls from the start, and
    // passes them on to the player's once it stands in its place.
    function stand(element) {
        if (!originals.length)
            players.observe(document, { childList: true, subtree: true });
        if (element.localName === 'embed' && element.closest('object'))
            return;
        originals.push(element);
        byName(element, namesOf(element));
        for (const method in methods) {
            if (!(method in element))
                Object.defineProperty(element, method, { value: methods[method], writable: true, configurable: true });
        }
    }

    Object.defineProperty(window, Symbol.for('courseware.flashScripting'), { value: { stand: stand, prepare: prepare } });
})();

// The plug-ins that course pages were written for: Flash plays in the
// player that comes with the program, loaded only into a page that holds
// Flash; a Windows Media Player or RealPlayer object, an embedded media
// file or a background sound becomes the engine's own player, which plays
// the film itself or as FFmpeg makes it (films.js) and answers the
// player's scripting (players.js); where neither can play it, a box opens
// the file in the desktop's player when the reader clicks it. Given to the
// course's own pages before their scripts run, and kept on what they add
// later: a player stands in as soon as the parser has read its element,
// where the scripts of other frames may reach it, Flash once the document
// is parsed.
(function () {
    'use strict';
    if (location.protocol !== 'file:')
        return;

    const PLAYER = 'courseware://player/';
    const FLASH_CLASS = 'clsid:d27cdb6e-ae6d-11cf-96b8-444553540000';
    const FLASH_TYPE = 'application/x-shockwave-flash';
    const MEDIA_CLASSES = ['clsid:6bf52a52-394a-11d3-b153-00c04f79faa6', 'clsid:22d6f312-b0f6-11d0-94ab-0080c74c7e95',
        'clsid:cfcdaa03-8be4-11cf-b84b-0020afbbccfa'];
    const MEDIA_PARAMETERS = ['filename', 'url', 'src'];
    // What each file is, for the engine's own answer whether it plays it.
    const MEDIA_TYPES = {
        mp4: 'video/mp4', m4v: 'video/mp4', m4a: 'audio/mp4', webm: 'video/webm', ogv: 'video/ogg',
        ogg: 'audio/ogg', oga: 'audio/ogg', mp3: 'audio/mpeg', wav: 'audio/wav',
        asf: 'video/x-ms-asf', asx: 'video/x-ms-asf', wmv: 'video/x-ms-wmv', wma: 'audio/x-ms-wma',
        avi: 'video/x-msvideo', mpg: 'video/mpeg', mpeg: 'video/mpeg', rm: 'application/vnd.rn-realmedia',
        rmvb: 'application/vnd.rn-realmedia-vbr', mid: 'audio/midi', midi: 'audio/midi', flv: 'video/x-flv'
    };
    // The size Windows Media Player took where a page gave none.
    const MEDIA_SIZE = { width: '320', height: '285' };

    function extension(address) {
        const path = address.split(/[?#]/)[0];
        const dot = path.lastIndexOf('.');
        return dot < 0 ? '' : path.slice(dot + 1).toLowerCase();
    }

    function classOf(element) {
        return (element.getAttribute('classid') || '').trim().toLowerCase();
    }

    function typeOf(element) {
        return (element.getAttribute('type') || '').trim().toLowerCase();
    }

    function parameter(element, names) {
        for (const param of element.querySelectorAll('param')) {
            const name = (param.getAttribute('name') || '').toLowerCase();
            if (names.includes(name) && param.getAttribute('value'))
                return param.getAttribute('value');
        }
        return '';
    }

    // The movie a Flash element plays, as the plug-in looked for it.
    function flashMovie(element) {
        if (element.localName === 'object')
            return element.getAttribute('data') || parameter(element, ['movie', 'src']);
        return element.getAttribute('src') || '';
    }

    function isFlash(element) {
        if (element.localName === 'object')
            return classOf(element) === FLASH_CLASS || typeOf(element) === FLASH_TYPE
                || extension(element.getAttribute('data') || '') === 'swf';
        return typeOf(element) === FLASH_TYPE || extension(element.getAttribute('src') || '') === 'swf';
    }

    function isMediaObject(element) {
        return element.localName === 'object' && MEDIA_CLASSES.includes(classOf(element));
    }

    // The file a media object, embed or background sound plays; empty for
    // anything else, and for a player object whose page gives it its film
    // later.
    function mediaSource(element) {
        if (element.localName === 'object')
            return isMediaObject(element) ? parameter(element, MEDIA_PARAMETERS) : '';
        const source = element.getAttribute('src') || '';
        if (element.localName === 'bgsound')
            return source;
        return source && !isFlash(element) && extension(source) in MEDIA_TYPES ? source : '';
    }

    // An attribute or parameter that says no, as the plug-ins read it.
    function saysNo(value) {
        return /^(false|0|no)$/i.test(value.trim());
    }

    function startsByItself(element) {
        const value = element.localName === 'object'
            ? parameter(element, ['autostart'])
            : element.getAttribute('autostart') || '';
        return !saysNo(value);
    }

    // A background sound, or an embed the page hid, plays and shows nothing.
    function isHidden(element) {
        if (element.localName === 'bgsound')
            return true;
        const hidden = element.getAttribute('hidden');
        return hidden !== null && !saysNo(hidden);
    }

    // "true", "-1" and "infinite" repeat for ever, a number that many times.
    function repeats(element) {
        const loop = (element.getAttribute('loop') || '').trim().toLowerCase();
        if (loop === 'true' || loop === '-1' || loop === 'infinite')
            return Infinity;
        return Math.max(1, parseInt(loop, 10) || 1);
    }

    function length(value, fallback) {
        const text = (value || fallback).trim();
        return /^\d+$/.test(text) ? text + 'px' : text;
    }

    function fileName(url) {
        const name = url.pathname.slice(url.pathname.lastIndexOf('/') + 1);
        try {
            return decodeURIComponent(name);
        } catch (error) {
            return name;
        }
    }

    function mediaBox(url) {
        const box = document.createElement('a');
        box.href = url.href;
        box.className = 'courseware-media-box';
        box.style.cssText = 'display:inline-flex;flex-direction:column;justify-content:center;'
            + 'align-items:center;box-sizing:border-box;padding:8px;background:#1d2733;color:#fff;'
            + 'font:14px/1.6 "SimSun","AR PL UMing CN","WenQuanYi Zen Hei",serif;text-align:center;'
            + 'text-decoration:none;border:1px solid #0b1118;cursor:pointer;vertical-align:middle';
        const name = document.createElement('strong');
        name.textContent = fileName(url);
        const hint = document.createElement('span');
        hint.textContent = '点击此处，用系统的播放器打开';
        box.append(name, hint);
        return box;
    }

    function mediaPlayer(element) {
        const hidden = isHidden(element);
        const player = document.createElement(hidden ? 'audio' : 'video');
        player.controls = !hidden;
        player.hidden = hidden;
        player.autoplay = startsByItself(element);
        player.loop = repeats(element) === Infinity;
        player.style.cssText = 'background:#000;vertical-align:middle';
        return player;
    }

    // In the element's place, its id and its size.
    function putInPlace(element, replacement) {
        replacement.id = element.id;
        replacement.style.width = length(element.getAttribute('width'), MEDIA_SIZE.width);
        replacement.style.height = length(element.getAttribute('height'), MEDIA_SIZE.height);
        element.replaceWith(replacement);
    }

    // The engine plays what it can; FFmpeg makes the rest playable where it
    // is on the machine (films.js), and the box hands the file to the
    // desktop's player where it is not. A hidden player shows no box.
    // Resolves to what FFmpeg found in the film, or to nothing.
    function load(player, source) {
        const films = window[Symbol.for('courseware.films')];
        const url = new URL(source, document.baseURI);
        const type = MEDIA_TYPES[extension(url.pathname)] || '';
        films.stop(player);
        if (type !== '' && player.canPlayType(type) !== '') {
            player.src = url.href;
            return Promise.resolve(null);
        }
        function showBox() {
            if (!player.isConnected || player.hidden)
                return;
            const box = mediaBox(url);
            box.id = player.id;
            box.style.width = player.style.width;
            box.style.height = player.style.height;
            player.replaceWith(box);
        }
        return films.play(player, url.href, showBox).then(function (plan) {
            if (!plan)
                showBox();
            return plan;
        });
    }

    // Players whose elements the parser may still be reading, with what
    // starts each.
    let unread = [];

    // Whether the parser has read all of an element: it adds what follows
    // an element only once it has read the element's end.
    function read(node) {
        if (document.readyState !== 'loading')
            return true;
        for (; node && node !== document; node = node.parentNode) {
            if (node.nextSibling)
                return true;
        }
        return false;
    }

    function startRead() {
        unread = unread.filter(function (waiting) {
            if (!read(waiting.player))
                return true;
            waiting.start();
            return false;
        });
    }

    // The player stands in the element's place and answers its scripting
    // (players.js) at once; it starts with the element's parameters, its
    // film among them, once the parser has read them.
    function replaceMedia(element) {
        const player = mediaPlayer(element);
        if (player.hidden) {
            player.id = element.id;
            element.replaceWith(player);
        } else {
            putInPlace(element, player);
        }
        const facade = window[Symbol.for('courseware.players')].fit(player, element, function (address) {
            return load(player, address);
        });
        if (repeats(element) !== Infinity)
            player.settings.playCount = repeats(element);
        unread.push({
            player: player,
            start: function () {
                facade.start(mediaSource(element));
            }
        });
    }

    // Qt 6.4's engine refuses fetch() for an application's own schemes (the
    // switch that allows it came later), but not XMLHttpRequest: the
    // player's fetches of its own files go that way, every other fetch as
    // the page makes it. Taken as a blob, the player's 14 MB of WebAssembly
    // stay in the engine's store until the compiler streams them, where an
    // array buffer was copied whole into the page three times over.
    function fetchPlayerFilesByRequest(view) {
        const pageFetch = view.fetch;
        view.fetch = function (resource) {
            const address = resource instanceof view.Request ? resource.url : String(resource);
            if (!address.startsWith(PLAYER))
                return pageFetch.apply(this, arguments);
            return new view.Promise(function (resolve, reject) {
                const request = new view.XMLHttpRequest();
                request.open('GET', address);
                request.responseType = 'blob';
                request.onload = function () {
                    const type = request.getResponseHeader('Content-Type') || '';
                    resolve(new view.Response(request.response, { headers: { 'Content-Type': type } }));
                };
                request.onerror = function () {
                    reject(new view.TypeError('Failed to fetch ' + address));
                };
                request.send();
            });
        };
    }

    const PLAYER_LOADED = Symbol.for('courseware.playerLoaded');
    let moviesLooked = Promise.resolve();

    // Whether the movie can be read: the first answer is enough.
    function movieIsThere(movie) {
        return new Promise(function (resolve) {
            const request = new XMLHttpRequest();
            request.open('GET', new URL(movie, document.baseURI).href);
            request.onreadystatechange = function () {
                if (request.readyState === XMLHttpRequest.HEADERS_RECEIVED) {
                    resolve(true);
                    request.abort();
                }
            };
            request.onerror = function () {
                resolve(false);
            };
            request.send();
        });
    }

    // What a movie offers the page by ExternalInterface is on the player's
    // element. Pages reach the movie by the <object> that holds its
    // <embed> (its id, as in IE), where the player takes only the <embed>,
    // and by the name of an <embed> on the document, as the other browsers
    // gave it, which the player's element does not have.
    const REACHED = Symbol('courseware.movieReached');

    function playerIn(element) {
        return element.querySelector('ruffle-embed, ruffle-object');
    }

    function reachable(element) {
        const outer = element.parentElement && element.parentElement.closest('object');
        if (outer && !outer[REACHED]) {
            outer[REACHED] = true;
            Object.setPrototypeOf(outer, new Proxy(Object.getPrototypeOf(outer), {
                get: function (own, name, receiver) {
                    const player = name in own ? null : playerIn(outer);
                    if (!player)
                        return Reflect.get(own, name, receiver);
                    const value = player[name];
                    return typeof value === 'function' ? value.bind(player) : value;
                }
            }));
        }
        // On the document's prototype, where it is seen before the names of
        // the document's own elements.
        const name = element.getAttribute('name');
        if (element.localName === 'embed' && name && !(name in Document.prototype)) {
            Object.defineProperty(Document.prototype, name, {
                configurable: true,
                get: function () {
                    return document.querySelector('ruffle-embed[name="' + CSS.escape(name) + '"]') || element;
                }
            });
        }
    }

    // A movie that is not there leaves its box empty, as the plug-in did,
    // rather than the player's message about pages read from files. The
    // player starts once every movie of the page has been looked for, so
    // that it never takes one that is not there.
    function playFlash(element) {
        // Missing in a document written into a frame, which the scripts of
        // a new document's start have not seen.
        const scripting = window[Symbol.for('courseware.flashScripting')];
        if (scripting)
            scripting.stand(element);
        reachable(element);
        const movie = flashMovie(element);
        const looked = movie ? movieIsThere(movie) : Promise.resolve(true);
        moviesLooked = Promise.all([moviesLooked, looked.then(function (there) {
            if (!there && element.isConnected) {
                const box = document.createElement('span');
                box.id = element.id;
                box.style.cssText = 'display:inline-block;vertical-align:middle';
                box.style.width = length(element.getAttribute('width'), '0');
                box.style.height = length(element.getAttribute('height'), '0');
                element.replaceWith(box);
            } else if (there && movie && scripting) {
                return scripting.prepare(element, movie);
            }
        })]).then(function () {
            loadPlayer(window);
        });
    }

    // As the plug-in played it: at once, with its sound, without the
    // player's own menu, splash or overlays, and no more network than the
    // page itself has. The plug-in entry that pages find (face.js) is the
    // program's, not a Flash of the machine's to leave movies to.
    function loadPlayer(view) {
        if (view[PLAYER_LOADED])
            return;
        view[PLAYER_LOADED] = true;
        fetchPlayerFilesByRequest(view);
        view.RufflePlayer = view.RufflePlayer || {};
        view.RufflePlayer.config = {
            publicPath: PLAYER,
            autoplay: 'on',
            unmuteOverlay: 'hidden',
            splashScreen: false,
            contextMenu: 'off',
            showSwfDownload: false,
            warnOnUnsupportedContent: false,
            favorFlash: false,
            logLevel: 'error'
        };
        const script = view.document.createElement('script');
        script.src = PLAYER + 'ruffle.js';
        (view.document.head || view.document.documentElement).appendChild(script);
    }

    function look(root) {
        if (!root.querySelectorAll)
            return;
        const elements = Array.from(root.querySelectorAll('object, embed, bgsound'));
        if (root.matches && root.matches('object, embed, bgsound'))
            elements.unshift(root);
        for (const element of elements) {
            if (!element.isConnected)
                continue;
            if (mediaSource(element) || isMediaObject(element))
                replaceMedia(element);
            else if (parsed && isFlash(element))
                playFlash(element);
        }
        startRead();
    }

    // A movie opened in a frame would be a download there: the program keeps
    // the frame from opening it and asks the top page, here, to show the
    // movie in the frame that the reader's link aimed at, or else in the
    // frame whose own address it is.
    const LAST_LINK = Symbol.for('courseware.lastLink');
    const FRAMED_MOVIES = Symbol.for('courseware.framedMovies');

    // Only links to a movie are kept: the rest need no frame found for them.
    document.addEventListener('click', function (event) {
        const link = event.target.closest && event.target.closest('a[href], area[href]');
        if (!link || !/\.swf$/i.test(link.pathname))
            return;
        const base = document.querySelector('base[target]');
        try {
            top[LAST_LINK] = { href: link.href, target: link.target || (base ? base.target : ''), from: window };
        } catch (error) {
            // A top page of another origin shows no movie of ours.
        }
    }, true);

    // This window's frames and theirs, each with its element where its
    // document can be read.
    function framesOf(view) {
        const found = [];
        let elements = [];
        try {
            elements = Array.from(view.document.querySelectorAll('frame, iframe'));
        } catch (error) {
            return found;
        }
        for (const element of elements) {
            if (!element.contentWindow)
                continue;
            found.push({ view: element.contentWindow, element: element });
            found.push(...framesOf(element.contentWindow));
        }
        return found;
    }

    // The element of the frame that is to show the movie.
    function frameFor(address) {
        const frames = framesOf(window);
        const link = window[LAST_LINK];
        if (link && link.href === address) {
            window[LAST_LINK] = null;
            const target = link.target.toLowerCase();
            try {
                if (!target || target === '_self')
                    return link.from.frameElement;
                if (target === '_parent')
                    return link.from.parent.frameElement;
            } catch (error) {
                return null;
            }
            const named = frames.find(function (frame) {
                return frame.view.name === link.target;
            });
            if (named)
                return named.element;
        }
        const own = frames.find(function (frame) {
            return frame.element.src === address;
        });
        return own ? own.element : null;
    }

    // Written into a fresh empty document of the frame, where the page
    // scripts start anew, rather than over whatever the frame held; only
    // the last movie asked for a frame is written.
    const ASKED_MOVIE = Symbol.for('courseware.askedMovie');

    function showFramedMovie(asked) {
        const address = asked[0];
        const page = asked[1];
        const frame = frameFor(address);
        if (!frame)
            return;
        const ask = {};
        frame[ASKED_MOVIE] = ask;
        movieIsThere(address).then(function (there) {
            if (!there || !frame.contentWindow || frame[ASKED_MOVIE] !== ask)
                return;
            frame.addEventListener('load', function emptied() {
                frame.removeEventListener('load', emptied);
                if (frame[ASKED_MOVIE] !== ask)
                    return;
                const view = frame.contentWindow;
                view.document.open();
                view.document.write(page);
                view.document.close();
                loadPlayer(view);
            });
            frame.contentWindow.location.replace('about:blank');
        });
    }

    // A page written anew (an XML file shown through its stylesheet,
    // xmlview.js) runs this script again, with the requests taken.
    if (window === top) {
        const asked = window[FRAMED_MOVIES];
        window[FRAMED_MOVIES] = { push: showFramedMovie };
        if (Array.isArray(asked))
            asked.forEach(showFramedMovie);
    }

    // Until the document is parsed, the media players alone: Flash, whose
    // movies are looked for together, waits for the whole document.
    let parsed = document.readyState !== 'loading';
    const added = new MutationObserver(function (changes) {
        for (const change of changes)
            change.addedNodes.forEach(look);
    });
    added.observe(document, { childList: true, subtree: true });
    document.addEventListener('DOMContentLoaded', function () {
        parsed = true;
        // Looked at whole: what the parser added last needs no second look.
        added.takeRecords();
        look(document);
    });
    look(document);
})();

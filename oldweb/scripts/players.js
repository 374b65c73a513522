// The scripting of the media players that course pages were written for,
// answered by the <video> or <audio> that plays the film in the player's
// place (plugins.js puts it there): Windows Media Player 6.4 (FileName,
// PlayState, CurrentPosition, Play()…), Windows Media Player 7 and later
// (URL, controls, settings, currentMedia, playState) and RealPlayer
// (SetSource, DoPlay, GetPosition…). The player's events reach handlers
// bound as Internet Explorer bound them, by attachEvent and by
// <script for="Player" event="PlayStateChange(NewState)">, with their
// arguments. The element keeps the player's id and name, as
// document.Player and window.Player. Given to the course's own pages
// before their scripts run.
(function () {
    'use strict';
    if (location.protocol !== 'file:')
        return;

    const REAL_CLASS = 'clsid:cfcdaa03-8be4-11cf-b84b-0020afbbccfa';
    const NEW_MEDIA_CLASS = 'clsid:6bf52a52-394a-11d3-b153-00c04f79faa6';
    const media = HTMLMediaElement.prototype;
    const nativeControls = Object.getOwnPropertyDescriptor(media, 'controls');

    // The kind of player a page wrote, by its class or its type.
    function kindOf(element) {
        const classId = (element.getAttribute('classid') || '').trim().toLowerCase();
        const type = (element.getAttribute('type') || '').trim().toLowerCase();
        const source = (element.getAttribute('src') || '').split(/[?#]/)[0].toLowerCase();
        if (classId === REAL_CLASS || type.includes('realaudio') || type.includes('realmedia')
            || /\.(rm|rmvb|ra|ram)$/.test(source))
            return 'real';
        return classId === NEW_MEDIA_CLASS ? 'new' : 'old';
    }

    function truth(value) {
        return !/^(false|0|no|off)$/i.test(String(value).trim());
    }

    function clock(seconds) {
        const whole = Math.max(0, Math.floor(seconds || 0));
        const two = function (n) {
            return String(n).padStart(2, '0');
        };
        const hours = Math.floor(whole / 3600);
        const rest = two(Math.floor(whole / 60) % 60) + ':' + two(whole % 60);
        return hours ? hours + ':' + rest : rest;
    }

    function seconds(value) {
        const number = Number(value);
        return isFinite(number) ? Math.max(0, number) : 0;
    }

    // The length of each film that FFmpeg makes, as it found it: the element
    // tells its own only once it holds some of the film, which is when the
    // film first plays.
    const lengths = new WeakMap();

    function duration(element) {
        return isFinite(element.duration) ? element.duration : lengths.get(element) || 0;
    }

    // Each <script for="NAME" event="EVENT(ARGS)"> of the page, which the
    // engine does not run, as a function of the event's arguments; null for
    // one that cannot be one.
    const compiled = new WeakMap();

    function compile(script) {
        const language = (script.getAttribute('language') || script.getAttribute('type') || '').toLowerCase();
        const signature = /^\s*([\w$]+)\s*(?:\(([^)]*)\))?\s*$/.exec(script.getAttribute('event'));
        if (language.includes('vb') || !signature)
            return null;
        const parameters = (signature[2] || '').split(',').map(function (name) {
            return name.trim();
        }).filter(Boolean);
        const body = script.text.replace(/^\s*<!--/, '').replace(/-->\s*$/, '');
        try {
            return { event: eventName(signature[1]), run: Function.apply(null, parameters.concat(body)) };
        } catch (error) {
            console.error(error);
            return null;
        }
    }

    // The handlers written for a player of these names, looked for when
    // its event comes: the player stands in before the parser has read the
    // scripts that follow it.
    function scriptedHandlers(names) {
        const handlers = [];
        for (const script of document.querySelectorAll('script[for][event]')) {
            if (!names.includes(script.getAttribute('for').trim().toLowerCase()))
                continue;
            if (!compiled.has(script))
                compiled.set(script, compile(script));
            if (compiled.get(script))
                handlers.push(compiled.get(script));
        }
        return handlers;
    }

    function eventName(name) {
        return String(name).replace(/^on/i, '').toLowerCase();
    }

    // Gives `player` (the element that plays in place of `original`) the
    // scripting of the player `original` was; `load(address)` has it play
    // another film.
    function fit(player, original, load) {
        const kind = kindOf(original);
        const names = [original.id, original.getAttribute('name') || ''].filter(Boolean);
        const lowerNames = names.map(function (name) {
            return name.toLowerCase();
        });
        const attached = [];
        let address = '';
        let autoStart = player.autoplay;
        let stopped = !player.autoplay;
        let changes = true;
        let loops = 1;
        let played = 0;
        // Whether the film has played since it was opened.
        let started = false;

        function fire(name, args) {
            const type = eventName(name);
            for (const handler of scriptedHandlers(lowerNames).concat(attached)) {
                if (handler.event !== type)
                    continue;
                try {
                    handler.run.apply(player, args);
                } catch (error) {
                    console.error(error);
                }
            }
        }

        // Windows Media Player 6.4: 0 stopped, 1 paused, 2 playing, 3 waiting.
        function oldState() {
            if (!address || stopped)
                return 0;
            if (player.paused)
                return 1;
            return player.readyState < 3 ? 3 : 2;
        }

        // Windows Media Player 7 and later: 0 undefined, 1 stopped,
        // 2 paused, 3 playing, 6 buffering, 8 ended, 9 opening, 10 ready.
        function newState() {
            if (!address)
                return 0;
            if (player.ended)
                return 8;
            if (stopped && !started)
                return duration(player) > 0 ? 10 : 9;
            if (stopped)
                return 1;
            if (player.paused)
                return 2;
            return player.readyState < 3 ? 6 : 3;
        }

        // RealPlayer: 0 stopped, 2 buffering, 3 playing, 4 paused.
        function realState() {
            if (!address || stopped || player.ended)
                return 0;
            if (player.paused)
                return 4;
            return player.readyState < 3 ? 2 : 3;
        }

        let last = { old: 0, new: 0, real: 0 };
        function stateChanged() {
            const now = { old: oldState(), new: newState(), real: realState() };
            if (kind === 'real') {
                if (now.real !== last.real)
                    fire('PlayStateChange', [now.real]);
            } else if (kind === 'new') {
                if (now.new !== last.new)
                    fire('PlayStateChange', [now.new]);
            } else if (now.old !== last.old && changes) {
                fire('PlayStateChange', [last.old, now.old]);
            }
            last = now;
        }

        // An ASF film's script commands and markers, which the player
        // delivers as it plays through their times.
        let timeline = { commands: [], markers: [] };
        // Where the film had played to when they were last delivered.
        let reached = -1;

        function open(file) {
            address = String(file || '');
            stopped = !autoStart;
            played = 0;
            started = false;
            timeline = { commands: [], markers: [] };
            reached = -1;
            // The film before is closed: nothing of it plays on while the
            // next comes, and a Play() asked meanwhile plays the next once
            // it is there, as the player of an empty element keeps it.
            window[Symbol.for('courseware.films')].stop(player);
            player.removeAttribute('src');
            player.load();
            lengths.delete(player);
            if (address) {
                player.autoplay = autoStart;
                const opened = address;
                Promise.resolve(load(address)).then(function (plan) {
                    if (!plan || opened !== address)
                        return;
                    timeline = { commands: plan.commands || [], markers: plan.markers || [] };
                    if (plan.duration > 0)
                        lengths.set(player, plan.duration);
                    stateChanged();
                });
            }
            stateChanged();
        }

        function play() {
            stopped = false;
            const playing = player.play();
            if (playing)
                playing.catch(function () {});
        }

        function pause() {
            player.pause();
        }

        function stop() {
            stopped = true;
            player.pause();
            if (player.currentTime !== 0)
                player.currentTime = 0;
            stateChanged();
        }

        function seek(to) {
            player.currentTime = Math.min(seconds(to), duration(player) || Infinity);
        }

        function showControls(shown) {
            nativeControls.set.call(player, !!shown);
        }

        let volume = 100;
        function setVolume(percent) {
            volume = Math.min(100, Math.max(0, Number(percent) || 0));
            player.volume = volume / 100;
        }

        const properties = {
            // Windows Media Player 6.4
            FileName: { get: function () { return address; }, set: open },
            AutoStart: { get: function () { return autoStart; }, set: function (on) { autoStart = truth(on); } },
            CurrentPosition: { get: function () { return player.currentTime; }, set: seek },
            Duration: { get: function () { return duration(player); } },
            PlayState: { get: oldState },
            // Hundredths of a decibel below full, -10000 being silence.
            Volume: {
                get: function () {
                    return player.volume > 0 ? Math.max(-10000, Math.round(2000 * Math.log10(player.volume))) : -10000;
                },
                set: function (level) {
                    const value = Math.min(0, Math.max(-10000, Number(level) || 0));
                    player.volume = value <= -10000 ? 0 : Math.pow(10, value / 2000);
                    volume = Math.round(player.volume * 100);
                }
            },
            Mute: { get: function () { return player.muted; }, set: function (on) { player.muted = !!on; } },
            Rate: { get: function () { return player.playbackRate; }, set: function (rate) { player.playbackRate = Number(rate) || 1; } },
            ShowControls: { get: function () { return nativeControls.get.call(player); }, set: showControls },
            SendPlayStateChangeEvents: { get: function () { return changes; }, set: function (on) { changes = !!on; } },
            // Windows Media Player 7 and later
            URL: { get: function () { return address; }, set: open },
            playState: { get: newState },
            uiMode: {
                get: function () {
                    return player.hidden ? 'invisible' : nativeControls.get.call(player) ? 'full' : 'none';
                },
                set: function (mode) {
                    const value = String(mode).toLowerCase();
                    player.hidden = value === 'invisible';
                    showControls(value === 'full' || value === 'mini');
                }
            }
        };
        for (const name in properties)
            Object.defineProperty(player, name, Object.assign({ configurable: true }, properties[name]));

        const methods = {
            Play: play, Pause: pause, Stop: stop, Open: open,
            close: function () { open(''); },
            // RealPlayer: times in milliseconds.
            SetSource: open,
            GetSource: function () { return address; },
            DoPlay: play, DoPause: pause, DoStop: stop,
            GetPosition: function () { return Math.round(player.currentTime * 1000); },
            SetPosition: function (ms) { seek(Number(ms) / 1000); },
            GetLength: function () { return Math.round(duration(player) * 1000); },
            GetPlayState: realState,
            GetVolume: function () { return volume; },
            SetVolume: setVolume,
            GetMute: function () { return player.muted; },
            SetMute: function (on) { player.muted = !!on; },
            GetAutoStart: function () { return autoStart; },
            SetAutoStart: function (on) { autoStart = truth(on); },
            CanPlay: function () { return !!address && (player.paused || stopped); },
            CanPause: function () { return !!address && !player.paused; },
            CanStop: function () { return !!address && !stopped; },
            attachEvent: function (name, handler) {
                if (typeof handler !== 'function')
                    return false;
                attached.push({ event: eventName(name), run: handler });
                return true;
            },
            detachEvent: function (name, handler) {
                const type = eventName(name);
                const at = attached.findIndex(function (entry) {
                    return entry.event === type && entry.run === handler;
                });
                if (at >= 0)
                    attached.splice(at, 1);
            }
        };
        for (const name in methods)
            Object.defineProperty(player, name, { value: methods[name], configurable: true, writable: true });

        Object.defineProperty(player, 'controls', {
            configurable: true,
            value: Object.create(null, {
                play: { value: play },
                pause: { value: pause },
                stop: { value: stop },
                isAvailable: { value: function () { return !!address; } },
                currentPosition: { get: function () { return player.currentTime; }, set: seek, enumerable: true },
                currentPositionString: { get: function () { return clock(player.currentTime); }, enumerable: true }
            })
        });
        Object.defineProperty(player, 'settings', {
            configurable: true,
            value: Object.create(null, {
                volume: { get: function () { return volume; }, set: setVolume, enumerable: true },
                mute: properties.Mute,
                autoStart: properties.AutoStart,
                rate: properties.Rate,
                playCount: {
                    get: function () { return loops; },
                    set: function (count) { loops = Math.max(1, Number(count) || 1); },
                    enumerable: true
                },
                setMode: { value: function (mode, on) { if (String(mode).toLowerCase() === 'loop') player.loop = !!on; } },
                getMode: { value: function (mode) { return String(mode).toLowerCase() === 'loop' && player.loop; } }
            })
        });
        Object.defineProperty(player, 'currentMedia', {
            configurable: true,
            get: function () {
                return {
                    duration: duration(player),
                    durationString: clock(duration(player)),
                    sourceURL: address,
                    name: address.split(/[\\/]/).pop().replace(/\.[^.]*$/, ''),
                    getItemInfo: function () { return ''; }
                };
            }
        });

        // What lies between the points a seek joins is not delivered.
        let position = player.currentTime;
        player.addEventListener('seeking', function () {
            fire('PositionChange', [position, player.currentTime]);
            position = reached = player.currentTime;
        });
        player.addEventListener('timeupdate', function () {
            position = player.currentTime;
            if (player.seeking || player.paused && position === reached)
                return;
            for (const command of timeline.commands) {
                if (command.time > reached && command.time <= position)
                    fire('ScriptCommand', [command.type, command.parameter]);
            }
            timeline.markers.forEach(function (marker, index) {
                if (marker.time > reached && marker.time <= position)
                    fire('MarkerHit', [index + 1]);
            });
            reached = position;
            if (kind === 'real')
                fire('PositionChange', [Math.round(position * 1000), Math.round(duration(player) * 1000)]);
        });
        player.addEventListener('play', function () {
            stopped = false;
            started = true;
            stateChanged();
        });
        player.addEventListener('ended', function () {
            played += 1;
            if (played < loops) {
                player.currentTime = 0;
                play();
                return;
            }
            stateChanged();
            stopped = true;
            stateChanged();
        });
        for (const type of ['playing', 'pause', 'waiting', 'durationchange', 'emptied'])
            player.addEventListener(type, stateChanged);

        // By its name, as the engine gives elements by their id; a page's
        // own variable of that name takes the place.
        for (const name of names) {
            for (const holder of [document, window]) {
                if (name in holder)
                    continue;
                Object.defineProperty(holder, name, {
                    configurable: true,
                    get: function () { return player; },
                    set: function (value) {
                        Object.defineProperty(holder, name, { value: value, writable: true, configurable: true, enumerable: true });
                    }
                });
            }
        }

        for (const entry of window[Symbol.for('courseware.attached')](original)) {
            for (const handler of entry.handlers)
                attached.push({ event: entry.type, run: handler });
        }
        const settable = ['AutoStart', 'SendPlayStateChangeEvents', 'ShowControls', 'uiMode', 'Volume', 'Mute'];
        return {
            // Once the parser has read the object: what its parameters say,
            // then what the page's scripts set on it before the player stood
            // in its place, and its film, unless a script has given the
            // player one since.
            start: function (file) {
                for (const param of original.querySelectorAll('param')) {
                    const name = settable.find(function (known) {
                        return known.toLowerCase() === (param.getAttribute('name') || '').trim().toLowerCase();
                    });
                    if (name && param.hasAttribute('value'))
                        player[name] = /^(AutoStart|SendPlayStateChangeEvents|ShowControls|Mute)$/.test(name)
                            ? truth(param.getAttribute('value')) : param.getAttribute('value');
                }
                for (const name of settable) {
                    if (Object.prototype.hasOwnProperty.call(original, name))
                        player[name] = original[name];
                }
                const given = ['FileName', 'URL'].find(function (name) {
                    return Object.prototype.hasOwnProperty.call(original, name);
                });
                if (given)
                    open(original[given]);
                else if (!address)
                    open(file);
            }
        };
    }

    Object.defineProperty(window, Symbol.for('courseware.players'), { value: { fit: fit } });
})();

// Films that the engine cannot play itself (Windows Media, RealMedia, FLV,
// AVI, MPEG), played in the page's own <video> or <audio>: the program has
// FFmpeg make a stream the engine takes (coursemedia:, see MediaService) and
// this script feeds it to the element through Media Source Extensions, a
// few seconds ahead of what plays, from when it plays or is set to start
// by itself. A seek inside what is there moves at once; a seek beyond it
// has the stream made again from that time, placed at that time. Given to
// the course's own pages before their scripts run; plugins.js calls it
// where the engine says it cannot play a file.
(function () {
    'use strict';
    if (location.protocol !== 'file:')
        return;

    const SERVICE = 'coursemedia://';
    // Seconds made ahead of the playing point before the stream waits.
    const AHEAD = 20;
    // Seconds of the largest hole in a film that its player steps over.
    const HOLE = 1;

    function request(address, type) {
        return new Promise(function (resolve, reject) {
            const request = new XMLHttpRequest();
            request.open('GET', address);
            request.responseType = type;
            request.onload = function () {
                if (request.status === 200 || request.status === 0)
                    resolve(request.response);
                else
                    reject(new Error(String(request.status)));
            };
            request.onerror = function () {
                reject(new Error('refused'));
            };
            // The engine tells a request that the program's service gave up
            // (its stream ended) as one the page itself took back.
            request.onabort = function () {
                reject(new Error('aborted'));
            };
            request.send();
        });
    }

    function service(what, parameters) {
        const query = Object.keys(parameters).map(function (name) {
            return name + '=' + encodeURIComponent(parameters[name]);
        }).join('&');
        return SERVICE + what + '/?' + query;
    }

    function buffersAt(buffered, time) {
        for (let i = 0; i < buffered.length; ++i) {
            if (buffered.start(i) <= time + 0.1 && time <= buffered.end(i))
                return buffered.end(i) - time;
        }
        return -1;
    }

    // What feeds each element, so that a new film or a source of the
    // engine's own ends it.
    const feeds = new WeakMap();

    function stop(element) {
        const ending = feeds.get(element);
        if (ending) {
            feeds.delete(element);
            ending();
        }
    }

    // Feeds `element` the film `file` (an address of the course's own file)
    // as `plan` says it is made, once it plays; `failed` hears where its
    // first stream gave nothing at all (an FFmpeg that fails on the film).
    function feed(element, file, plan, failed) {
        const source = new MediaSource();
        let buffer = null;
        // The stream being asked for, from when; none before the film plays.
        let id = '';
        let start = 0;
        // How many answers of it have come, which the program asks to know
        // that a stream it has ended is not to be made again from its start.
        let part = 0;
        let generation = 0;
        let asking = false;
        let ended = false;
        // Ended by the program, not at the film's end.
        let lost = false;
        let waiting = null;
        let held = null;

        function close() {
            if (id)
                request(service('close', { id: id }), 'text').catch(function () {});
        }

        function begin(at) {
            close();
            generation += 1;
            id = Math.random().toString(36).slice(2) + Date.now().toString(36);
            start = Math.max(0, at);
            part = 0;
            ended = false;
            lost = false;
            held = null;
            // A stream coded again starts at its own time 0, placed at the
            // point; a copied one keeps the film's times. Set on an ended
            // source, the offset opens it again.
            const offset = plan.copied ? 0 : start;
            if (source.readyState === 'ended')
                buffer.timestampOffset = offset;
            // A new stream starts with its own header.
            buffer.abort();
            buffer.timestampOffset = offset;
            pull();
        }

        function append(bytes) {
            try {
                buffer.appendBuffer(bytes);
            } catch (error) {
                if (error.name !== 'QuotaExceededError')
                    throw error;
                // Full: what has played long ago makes room.
                held = bytes;
                buffer.remove(0, Math.max(0, element.currentTime - 10));
            }
        }

        function pull() {
            if (asking || ended || !id || !buffer || buffer.updating || source.readyState !== 'open')
                return;
            if (held) {
                const bytes = held;
                held = null;
                return append(bytes);
            }
            const ahead = buffersAt(buffer.buffered, element.currentTime);
            if (ahead > AHEAD) {
                if (!waiting)
                    waiting = setTimeout(function () {
                        waiting = null;
                        pull();
                    }, 1000);
                return;
            }
            // Made again from where what the player holds ends, once it
            // plays, so that FFmpeg runs only for a player that plays.
            if (lost) {
                if (!element.paused)
                    begin(element.currentTime + Math.max(0, ahead));
                return;
            }
            asking = true;
            const mine = generation;
            request(service('stream', { id: id, file: file, start: start, part: part }), 'arraybuffer').then(function (bytes) {
                asking = false;
                if (mine !== generation)
                    return pull();
                part += 1;
                heard(bytes.byteLength > 0);
                if (feeds.get(element) !== end)
                    return;
                if (bytes.byteLength === 0) {
                    ended = true;
                    if (!buffer.updating)
                        source.endOfStream();
                    return;
                }
                append(bytes);
            }, function () {
                asking = false;
                // A stream that a seek ended: the seek's own stream, which
                // could not be asked for while this one was, is asked for now.
                if (mine !== generation)
                    return pull();
                heard(false);
                if (feeds.get(element) !== end)
                    return;
                // The program ended it: no one asked for a long while (the
                // reader paused), or a newer film took its room.
                lost = true;
                pull();
            });
        }

        function heard(given) {
            if (failed) {
                const fail = failed;
                failed = null;
                if (!given)
                    fail();
            }
        }

        // The film is played: its stream is made from here, or goes on.
        function played() {
            if (!buffer)
                return;
            if (!id)
                begin(element.currentTime);
            else
                pull();
        }

        function seeking() {
            if (buffer && buffersAt(buffer.buffered, element.currentTime) < 0)
                begin(element.currentTime);
        }

        // Playing on from a seek inside what is there reaches the end of it,
        // where a gap may lie that the stream being made will not fill: it
        // has ended, or began after this point.
        function stalled() {
            if (buffer && (ended || lost || element.currentTime < start - 0.5))
                begin(element.currentTime);
            skipHole();
        }

        // The engine's player waits for ever at a hole in what it holds, and
        // at the start where what it holds starts later; a copied stream
        // keeps the film's own holes. It moves on to what follows a small
        // one, as the engine does with a film it plays itself.
        function skipHole() {
            if (!buffer || element.readyState >= HTMLMediaElement.HAVE_FUTURE_DATA)
                return;
            const now = element.currentTime;
            const held = buffer.buffered;
            for (let i = 0; i < held.length; ++i) {
                if (held.start(i) <= now && held.end(i) - now > HOLE)
                    return;
                if (held.start(i) > now && held.start(i) - now < HOLE) {
                    element.currentTime = held.start(i);
                    return;
                }
            }
        }

        source.addEventListener('sourceopen', function () {
            if (buffer || feeds.get(element) !== end)
                return;
            buffer = source.addSourceBuffer(plan.type);
            if (plan.duration > 0)
                source.duration = plan.duration;
            buffer.addEventListener('updateend', pull);
            buffer.addEventListener('updateend', skipHole);
            if (element.autoplay || !element.paused)
                begin(element.currentTime);
        });
        function end() {
            failed = null;
            close();
            id = '';
            generation += 1;
            ended = true;
            clearTimeout(waiting);
            element.removeEventListener('play', played);
            element.removeEventListener('seeking', seeking);
            element.removeEventListener('waiting', stalled);
            element.removeEventListener('timeupdate', pull);
            URL.revokeObjectURL(element.src);
        }

        feeds.set(element, end);
        element.addEventListener('play', played);
        element.addEventListener('seeking', seeking);
        element.addEventListener('waiting', stalled);
        element.addEventListener('timeupdate', pull);
        element.src = URL.createObjectURL(source);
    }

    // Has the film at `address` play in `element` as the element plays;
    // resolves to what the film is (its length, script commands and markers
    // among it), or to null where it cannot be played. `failed` hears where
    // it then cannot be made after all, when it first plays. A later call
    // for the same element ends the earlier one's film, whose promise then
    // resolves to an empty plan.
    function play(element, address, failed) {
        stop(element);
        const file = new URL(address, document.baseURI).href;
        // Until the film is known, a later film or stop only marks this one
        // as superseded.
        const mine = function () {};
        feeds.set(element, mine);
        // The program makes the start of a film that plays at once while the
        // answer travels.
        const ahead = element.autoplay || !element.paused ? 1 : 0;
        return request(service('probe', { file: file, ahead: ahead }), 'json').then(function (plan) {
            if (feeds.get(element) !== mine)
                return {};
            feeds.delete(element);
            if (!plan || !plan.playable || !window.MediaSource || !MediaSource.isTypeSupported(plan.type))
                return null;
            feed(element, file, plan, function () {
                stop(element);
                if (failed)
                    failed();
            });
            return plan;
        }, function () {
            return feeds.get(element) !== mine ? {} : null;
        });
    }

    Object.defineProperty(window, Symbol.for('courseware.films'), { value: { play: play, stop: stop } });
})();

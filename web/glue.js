// The page's side of the web host: the canvas, the keyboard as the PC's
// scan codes, the mouse and its cursor, the bell, and the sleep of the
// program's one wait, which ends on its timer or on the next event. Runs
// inside the module; the page hands it Module.canvas, sized by the page's
// style, and Module.orb3dFullscreen, the element that goes fullscreen.
// Without a canvas (under node) it shows nothing and waits only for its
// timers.
Module.orb3dHost = (function() {
    'use strict';
    var KEY = 1, MOUSE = 2, DROP = 3;
    var FROM_TABLE = 0, GIVEN = 1, NONE = 2;
    var WIDTH = 640, HEIGHT = 480;

    // Set-1 scan codes by physical position (key_scans.js, from the host key map).
    var scans = orb3dKeyScans;

    // Code page 437 from 80h up, as Unicode.
    var cp437High =
        '\u00C7\u00FC\u00E9\u00E2\u00E4\u00E0\u00E5\u00E7\u00EA\u00EB\u00E8\u00EF\u00EE\u00EC' +
        '\u00C4\u00C5\u00C9\u00E6\u00C6\u00F4\u00F6\u00F2\u00FB\u00F9\u00FF\u00D6\u00DC\u00A2' +
        '\u00A3\u00A5\u20A7\u0192\u00E1\u00ED\u00F3\u00FA\u00F1\u00D1\u00AA\u00BA\u00BF\u2310' +
        '\u00AC\u00BD\u00BC\u00A1\u00AB\u00BB\u2591\u2592\u2593\u2502\u2524\u2561\u2562\u2556' +
        '\u2555\u2563\u2551\u2557\u255D\u255C\u255B\u2510\u2514\u2534\u252C\u251C\u2500\u253C' +
        '\u255E\u255F\u255A\u2554\u2569\u2566\u2560\u2550\u256C\u2567\u2568\u2564\u2565\u2559' +
        '\u2558\u2552\u2553\u256B\u256A\u2518\u250C\u2588\u2584\u258C\u2590\u2580\u03B1\u00DF' +
        '\u0393\u03C0\u03A3\u03C3\u00B5\u03C4\u03A6\u0398\u03A9\u03B4\u221E\u03C6\u03B5\u2229' +
        '\u2261\u00B1\u2265\u2264\u2320\u2321\u00F7\u2248\u00B0\u2219\u00B7\u221A\u207F\u00B2' +
        '\u25A0\u00A0';

    function cp437(text) {
        if (text.length !== 1) {
            return 0;
        }
        var c = text.charCodeAt(0);
        if (c >= 0x20 && c < 0x7F) {
            return c;
        }
        var i = cp437High.indexOf(text);
        return i < 0 ? 0 : 0x80 + i;
    }

    // The keys whose character comes from the layout: letters, digits, punctuation.
    function typesLayoutCharacter(scan, extended) {
        return !extended &&
            ((scan >= 0x02 && scan <= 0x0D) || (scan >= 0x10 && scan <= 0x1B) ||
             (scan >= 0x1E && scan <= 0x29) || (scan >= 0x2B && scan <= 0x35) || scan === 0x56);
    }

    var queue = [];
    var wake = null;
    // The sleep's timer and when it is due, on performance.now()'s clock.
    var timer = null, timerDue = 0;
    var waitingForInput = false;
    var canvas = null, context = null;
    // The canvas has a whole number of pixels for each of the screen's, at
    // least as many as it is shown at (the page scales that smoothly down
    // to the size it shows: crisp at any size).
    var preScale = 1;
    var pixels = 0;
    // The converted screen as an image over the wasm memory (a grown memory
    // has a new buffer).
    var whole = null, wholeAt = 0;
    var frameAsked = false, frameDue = false;
    var stats = {frames: 0, rects: 0, converted: 0};
    // The driver's arrow as the canvas's cursor, at the size the canvas shows it.
    var arrow = null;
    var cursor = {image: 'none', usable: true, shown: false, scale: 0, touch: false};
    var refresh = false;
    var held = {};
    var swallowEnter = false;
    var audio = null;
    var audioAllowed = false;
    // As the browser last reported them; a blur tells nothing.
    var locks = {num: 0, caps: 0};
    // The palette as the canvas's RGBA words, for the screen's picture.
    var palette = null;

    // Ends a sleep of the program's (w, Asyncify's wakeUp): its stack is
    // rewound at once, inside the handler of what woke it, and runs to its
    // next wait, or to its end, which throws ExitStatus up to here and is no
    // error.
    function resume(w) {
        try {
            w();
        } catch (e) {
            if (!e || e.name !== 'ExitStatus') {
                throw e;
            }
        }
    }

    // Ends the sleep of the program's wait.
    function wakeProgram() {
        if (wake === null) {
            return;
        }
        var w = wake;
        wake = null;
        resume(w);
    }

    function push(event) {
        queue.push(event);
        wakeProgram();
    }

    function lockState(e) {
        return {
            num: e.getModifierState && e.getModifierState('NumLock') ? 1 : 0,
            caps: e.getModifierState && e.getModifierState('CapsLock') ? 1 : 0
        };
    }

    function keyEvent(scan, extended, release, text, character, locks) {
        return [
            KEY, scan, extended ? 1 : 0, release ? 1 : 0, text, character, locks.num, locks.caps, 0,
            0, 0
        ];
    }

    function toggleFullscreen() {
        if (document.fullscreenElement) {
            document.exitFullscreen();
        } else {
            var target = Module.orb3dFullscreen || canvas;
            if (target.requestFullscreen) {
                target.requestFullscreen();
            }
        }
    }

    function onKey(e) {
        var down = e.type === 'keydown';
        // Before the program starts, Esc ends the read of ?model=, and only
        // that; later reads are the program's, which Esc reaches.
        if (e.code === 'Escape' && Module.orb3dReader.readingBeforeStart()) {
            if (down) {
                Module.orb3dReader.cancel();
            }
            e.preventDefault();
            return;
        }
        if (down) {
            audioAllowed = true;
        }
        if (e.code === 'Enter' && (down ? e.altKey : swallowEnter)) {
            if (down && !e.repeat) {
                toggleFullscreen();
            }
            swallowEnter = down;
            e.preventDefault();
            return;
        }
        // PrintScreen or F12: the screen's picture as a download, as the
        // desktop window writes a screenshot; the program never sees them.
        if (e.code === 'PrintScreen' || e.code === 'F12') {
            if (down && !e.repeat) {
                screenshot();
            }
            e.preventDefault();
            return;
        }
        // AltGr on layouts that have it is a shift for characters, not Alt.
        if (e.code === 'AltRight' && e.key === 'AltGraph') {
            return;
        }
        var pc = scans[e.code];
        if (!pc) {
            return;
        }
        e.preventDefault();
        var scan = pc[0], extended = pc.length > 1;
        var text = FROM_TABLE, character = 0;
        var altGr = e.getModifierState && e.getModifierState('AltGraph');
        if (down && typesLayoutCharacter(scan, extended) && (altGr || !(e.ctrlKey || e.altKey)) &&
            e.key.length === 1) {
            character = cp437(e.key);
            text = character !== 0 ? GIVEN : NONE;
        }
        if (down) {
            held[e.code] = pc;
        } else {
            delete held[e.code];
        }
        locks = lockState(e);
        push(keyEvent(scan, extended, !down, text, character, locks));
    }

    // Keys held when the page loses the keyboard come up, or the BIOS would
    // hold Alt forever after an Alt+Tab away.
    function releaseHeld() {
        for (var code in held) {
            push(keyEvent(held[code][0], held[code].length > 1, true, FROM_TABLE, 0, locks));
        }
        held = {};
        swallowEnter = false;
    }

    function onMouse(e) {
        var r = canvas.getBoundingClientRect();
        if (r.width <= 0 || r.height <= 0) {
            return;
        }
        var x = Math.floor((e.clientX - r.left) * WIDTH / r.width);
        var y = Math.floor((e.clientY - r.top) * HEIGHT / r.height);
        x = Math.max(0, Math.min(WIDTH - 1, x));
        y = Math.max(0, Math.min(HEIGHT - 1, y));
        // A finger has no cursor: the arrow is then drawn into the screen.
        var touch = e.pointerType === 'touch';
        if (touch !== cursor.touch) {
            cursor.touch = touch;
            updateCursor();
        }
        // Left, right, middle, as the driver numbers them.
        var buttons = (e.buttons & 1) | (e.buttons & 2) | (e.buttons & 4);
        if (e.type === 'pointerdown') {
            // Held buttons keep the pointer: a drag may leave the canvas and
            // its release still comes here.
            canvas.setPointerCapture(e.pointerId);
            canvas.focus();
            e.preventDefault();
        }
        // Moves the program has not yet taken are one move to the latest place.
        var last = queue.length > 0 ? queue[queue.length - 1] : null;
        if (e.type === 'pointermove' && last !== null && last[0] === MOUSE && last[10] === buttons) {
            last[8] = x;
            last[9] = y;
            return;
        }
        push([MOUSE, 0, 0, 0, 0, 0, 0, 0, x, y, buttons]);
    }

    // A file for the user to keep, as the browser's download of name.
    function download(name, blob) {
        var link = document.createElement('a');
        link.href = URL.createObjectURL(blob);
        link.download = name;
        link.style.display = 'none';
        document.body.appendChild(link);
        link.click();
        link.remove();
        // The download has long taken the bytes by then.
        setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
    }

    // orb3d-YYYYMMDD-HHMMSS in local time, as the desktop names a screenshot.
    function stampedName(extension) {
        var d = new Date();
        function two(n) {
            return (n < 10 ? '0' : '') + n;
        }
        return 'orb3d-' + d.getFullYear() + two(d.getMonth() + 1) + two(d.getDate()) + '-' +
            two(d.getHours()) + two(d.getMinutes()) + two(d.getSeconds()) + extension;
    }

    // The screen without the pointer as a PNG, the desktop window's
    // screenshot; the browser's own encoder writes it.
    function screenshot() {
        if (pixels === 0 || palette === null) {
            return;
        }
        var name = stampedName('.png');
        var image = new ImageData(WIDTH, HEIGHT);
        var words = new Uint32Array(image.data.buffer);
        for (var i = 0; i < WIDTH * HEIGHT; ++i) {
            words[i] = palette[HEAPU8[pixels + i] & 15];
        }
        var picture = document.createElement('canvas');
        picture.width = WIDTH;
        picture.height = HEIGHT;
        picture.getContext('2d').putImageData(image, 0, 0);
        picture.toBlob(function(blob) {
            if (blob) {
                download(name, blob);
            }
        }, 'image/png');
    }

    function onTimer() {
        timer = null;
        wakeProgram();
    }

    function askRefresh() {
        refresh = true;
        wakeProgram();
    }

    // The cursor for the size the canvas is shown at; browsers show none
    // larger than 128 pixels.
    function updateCursor() {
        var r = canvas.getBoundingClientRect();
        var scale = r.width / WIDTH;
        var width = Math.round(arrow ? arrow.width * scale : 0);
        var height = Math.round(arrow ? arrow.height * scale : 0);
        var usable = !cursor.touch && width >= 1 && width <= 128 && height <= 128;
        if (usable && scale !== cursor.scale) {
            cursor.scale = scale;
            // Blocks of a whole number of pixels, smoothed down to the size.
            var k = Math.ceil(scale);
            var small = document.createElement('canvas');
            small.width = arrow.width;
            small.height = arrow.height;
            small.getContext('2d').putImageData(arrow, 0, 0);
            var big = document.createElement('canvas');
            big.width = arrow.width * k;
            big.height = arrow.height * k;
            var bigContext = big.getContext('2d');
            bigContext.imageSmoothingEnabled = false;
            bigContext.drawImage(small, 0, 0, big.width, big.height);
            var out = document.createElement('canvas');
            out.width = width;
            out.height = height;
            out.getContext('2d').drawImage(big, 0, 0, width, height);
            // The hot spot is the arrow's tip, its top left corner.
            cursor.image = 'url(' + out.toDataURL() + ') 0 0, default';
        }
        if (usable !== cursor.usable) {
            cursor.usable = usable;
            askRefresh();
        }
        canvas.style.cursor = cursor.shown && cursor.usable ? cursor.image : 'none';
    }

    // The canvas's own pixels follow the size it is shown at; until the
    // program has converted the screen at the new scale, the old picture
    // is shown stretched.
    function resized() {
        var r = canvas.getBoundingClientRect();
        var scale =
            Math.max(1, Math.min(4, Math.ceil(r.width * (window.devicePixelRatio || 1) / WIDTH)));
        if (scale !== preScale) {
            var old = document.createElement('canvas');
            old.width = canvas.width;
            old.height = canvas.height;
            old.getContext('2d').drawImage(canvas, 0, 0);
            preScale = scale;
            canvas.width = WIDTH * scale;
            canvas.height = HEIGHT * scale;
            context.imageSmoothingEnabled = false;
            context.drawImage(old, 0, 0, canvas.width, canvas.height);
            askRefresh();
        }
        if (arrow) {
            updateCursor();
        }
    }

    // The animation frame the host asked for: its wait wakes and shows what
    // changed since the last.
    function onFrame() {
        frameAsked = false;
        frameDue = true;
        wakeProgram();
    }

    // Rectangles from the converted screen in the wasm memory, straight onto
    // the canvas: a canvas that is also drawn from would be copied whole on
    // every put.
    function put(rgba, scale, rects, count) {
        if (scale !== preScale) {
            return;
        }
        ++stats.frames;
        var k = preScale;
        var bytes = WIDTH * HEIGHT * k * k * 4;
        if (whole === null || whole.data.buffer !== HEAPU8.buffer || wholeAt !== rgba ||
            whole.data.length !== bytes) {
            whole = new ImageData(
                new Uint8ClampedArray(HEAPU8.buffer, rgba, bytes), WIDTH * k, HEIGHT * k);
            wholeAt = rgba;
        }
        // Many small changes are put as their bounding box.
        var box = count > 64;
        var x1 = WIDTH, y1 = HEIGHT, x2 = -1, y2 = -1;
        for (var i = 0; i < count; ++i) {
            var at = rects + 4 * i;
            if (box) {
                x1 = Math.min(x1, HEAP16[at]);
                y1 = Math.min(y1, HEAP16[at + 1]);
                x2 = Math.max(x2, HEAP16[at + 2]);
                y2 = Math.max(y2, HEAP16[at + 3]);
            } else {
                putRect(k, HEAP16[at], HEAP16[at + 1], HEAP16[at + 2], HEAP16[at + 3]);
            }
        }
        if (box) {
            putRect(k, x1, y1, x2, y2);
        }
        stats.rects += box ? 1 : count;
    }

    function putRect(k, x1, y1, x2, y2) {
        var x = x1 * k, y = y1 * k;
        context.putImageData(whole, 0, 0, x, y, (x2 + 1) * k - x, (y2 + 1) * k - y);
    }

    function attach(c) {
        canvas = c;
        context = canvas.getContext('2d');
        canvas.width = WIDTH;
        canvas.height = HEIGHT;
        resized();
        if (typeof ResizeObserver !== 'undefined') {
            new ResizeObserver(resized).observe(canvas);
        }
        window.addEventListener('resize', resized);
        canvas.style.cursor = 'none';
        canvas.tabIndex = 0;
        canvas.addEventListener('keydown', onKey);
        canvas.addEventListener('keyup', onKey);
        canvas.addEventListener('blur', releaseHeld);
        canvas.addEventListener('pointerdown', onMouse);
        canvas.addEventListener('pointerup', onMouse);
        canvas.addEventListener('pointermove', onMouse);
        canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
        canvas.focus();
    }

    if (typeof document !== 'undefined' && Module.canvas) {
        attach(Module.canvas);
    }

    // Paths of model files read and waiting for the program, in order.
    var dropped = [];

    return {
        resume: resume,
        // A model file the page was given (Module.orb3dReader), opened as a
        // dropped file is.
        drop: function(path) {
            dropped.push(path);
            push([DROP, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]);
        },
        // The path of the oldest drop the program has not taken, as UTF-8
        // into size bytes at out (cut short, zero-terminated); its length.
        takeDropped: function(out, size) {
            var bytes = new TextEncoder().encode(dropped.shift() || '');
            var n = Math.min(bytes.length, size - 1);
            HEAPU8.set(bytes.subarray(0, n), out);
            HEAPU8[out + n] = 0;
            return n;
        },

        // The page's test interface reads these.
        // A model file being read is input to come, as a drop is.
        idle: function() {
            return waitingForInput && queue.length === 0 && !Module.orb3dReader.busy();
        },
        dump: function() {
            return pixels === 0 ? new Uint8Array(WIDTH * HEIGHT) :
                                  HEAPU8.slice(pixels, pixels + WIDTH * HEIGHT);
        },
        // Animation frames that put something, the rectangles they put, and
        // the pixels converted for them.
        stats: function() {
            return {frames: stats.frames, rects: stats.rects, converted: stats.converted};
        },

        // The host's calls.
        showScreen: function(shown) {
            if (canvas) {
                // Dimmed, not hidden, in text mode: a hidden canvas would lose
                // the keyboard that the program may still be waiting on.
                canvas.style.opacity = shown ? '' : '0.25';
            }
        },
        setArrow: function(argb, width, height) {
            if (canvas) {
                arrow = new ImageData(
                    new Uint8ClampedArray(HEAPU8.slice(argb, argb + width * height * 4).buffer),
                    width, height);
                cursor.scale = 0;
                updateCursor();
            }
        },
        setPalette: function(at) { palette = HEAPU32.slice(at, at + 16); },
        // A file the program wrote for the user: the browser downloads it,
        // and the page's memory lets it go. Without a page (under node) it
        // stays where it was written.
        offer: function(path) {
            if (!canvas) {
                return;
            }
            var bytes = FS.readFile(path);
            FS.unlink(path);
            var types = {svg: 'image/svg+xml', png: 'image/png'};
            var type = types[path.slice(path.lastIndexOf('.') + 1).toLowerCase()];
            download(path.split('/').pop(),
                     new Blob([bytes], {type: type || 'application/octet-stream'}));
        },
        canvasScale: function() { return preScale; },
        cursorUsable: function() { return !canvas || cursor.usable; },
        showCursor: function(shown) {
            cursor.shown = shown;
            if (canvas) {
                canvas.style.cursor = shown && cursor.usable ? cursor.image : 'none';
            }
        },
        takeRefresh: function() {
            var r = refresh;
            refresh = false;
            return r;
        },
        // Without a canvas there are no animation frames: frames are shown
        // as they come.
        askFrame: function() {
            if (!context) {
                return false;
            }
            if (!frameAsked) {
                frameAsked = true;
                requestAnimationFrame(onFrame);
            }
            return true;
        },
        takeFrame: function() {
            var due = frameDue;
            frameDue = false;
            return due;
        },
        setPixels: function(indices) { pixels = indices; },
        putRects: function(rgba, scale, indices, rects, count, converted) {
            pixels = indices;
            stats.converted += converted;
            if (context) {
                put(rgba, scale, rects, count);
            }
        },
        nextEvent: function(at) {
            if (queue.length === 0) {
                return 0;
            }
            var e = queue.shift();
            for (var i = 0; i < e.length; ++i) {
                HEAP32[at + i] = e[i];
            }
            return 1;
        },
        setWaiting: function(forInput) { waitingForInput = forInput; },
        // The sleep of the program's wait, which wakeUp ends.
        sleep: function(ms, wakeUp) {
            // Whole milliseconds, not sooner: a timer a fraction early would
            // only mean a second sleep for the rest. A wait woken by an event
            // mostly sleeps again to the same deadline, and keeps its timer.
            var due = performance.now() + Math.ceil(ms);
            if (timer === null || due < timerDue - 1 || due > timerDue + 1) {
                clearTimeout(timer);
                timer = setTimeout(onTimer, Math.ceil(ms));
                timerDue = due;
            }
            wake = wakeUp;
        },
        // The program waits for typed text, or no longer does: the page
        // brings up a touch device's own keyboard meanwhile.
        wantText: function(wanted) {
            if (Module.orb3dTextWanted) {
                Module.orb3dTextWanted(wanted);
            }
        },
        beep: function() {
            var AudioContext =
                typeof window !== 'undefined' && (window.AudioContext || window.webkitAudioContext);
            if (!AudioContext || !audioAllowed) {
                return;
            }
            if (audio === null) {
                audio = new AudioContext();
            }
            // The PC speaker's short square wave.
            var osc = audio.createOscillator();
            var gain = audio.createGain();
            osc.type = 'square';
            osc.frequency.value = 880;
            gain.gain.value = 0.1;
            osc.connect(gain);
            gain.connect(audio.destination);
            osc.start();
            osc.stop(audio.currentTime + 0.15);
        },
        shutdown: function() {
            waitingForInput = false;
            if (canvas) {
                canvas.removeEventListener('keydown', onKey);
                canvas.removeEventListener('keyup', onKey);
            }
        }
    };
})();

// The model readers: a Web Worker (orb3d-reader-worker.js, from
// reader_worker.js) reads each model file the page is given, from ?model=,
// the picker or a drop, into the plain list of vertices and faces that the
// desktop's importer hands the program, which checks it before use. A file
// picked or dropped goes to the program at once, as a dropped file; the
// program starts its read when it opens it and waits for the worker as the
// desktop waits for its importer, with "Reading NAME..." on its screen and
// Esc to give the read up, which ends the worker. ?model= is read before the
// program starts, and Esc gives that read up here. The worker loads its
// readers the first time it needs them, so that a page that opens no model
// downloads none, and one that opens only OBJ files never the importer. A
// read that traps, runs out of memory, runs past its time or is given up
// ends only the worker; the next file gets a fresh one. Under node, for
// scripted runs, the same readers run in this thread as the program reads
// the file.
Module.orb3dReader = (function() {
    'use strict';
    // The time a read may take: 10 s, and 1 s more for each MB of its files.
    var BASE_MS = 10000, MS_PER_MB = 1000;
    // The program's limit of a model file (kMaxModelFileBytes, model/mesh.h).
    var MAX_FILE_BYTES = 256 * 1048576;
    var worker = null;
    // The files given and not yet read, by the model's path: {name, files}.
    var given = {};
    // The read under way, {path, name, done}, and its time limit.
    var current = null, timer = null;
    // The read of ?model= runs before the program starts.
    var beforeStart = false;
    // The program's wait on the read (Asyncify's wakeUp), and its timer.
    var waiting = null, waitTimer = null;
    // The lists read and not yet taken by the program, by path.
    var lists = {};
    var list = new Uint8Array(0);
    var local = null;
    // Each model file has a folder of its own, so that two files of one
    // name never meet.
    var serial = 0;

    function errorList(text) {
        return new TextEncoder().encode(orb3dMeshList.errorTag + text);
    }

    // Where a model file lands in the program's file system: a folder of
    // /models/ and its own name as given (the program shows that name).
    function modelPath(name) {
        var base = String(name).split(/[\\/]/).pop().replace(/\0/g, '_');
        return '/models/' + ++serial + '/' +
            (base === '' || base === '.' || base === '..' ? 'model' : base);
    }

    function folderOf(path) {
        return path.slice(0, path.lastIndexOf('/'));
    }

    // The page keeps the bytes of the models given and not yet read, being
    // read or read and not yet taken, and of the model at path, the one the
    // program read last; the others go.
    function keepOnly(path) {
        var kept = [path].concat(Object.keys(given), Object.keys(lists));
        if (current) {
            kept.push(current.path);
        }
        kept = kept.filter(Boolean).map(folderOf);
        FS.mkdirTree('/models');
        FS.readdir('/models').forEach(function(name) {
            var folder = '/models/' + name;
            if (name !== '.' && name !== '..' && kept.indexOf(folder) < 0) {
                FS.readdir(folder).forEach(function(file) {
                    if (file !== '.' && file !== '..') {
                        FS.unlink(folder + '/' + file);
                    }
                });
                FS.rmdir(folder);
            }
        });
    }

    function status(text) {
        if (Module.orb3dStatus) {
            Module.orb3dStatus(text);
        }
    }

    function endWorker() {
        if (worker) {
            worker.terminate();
            worker = null;
        }
    }

    // Ends the program's wait on the read, if it waits.
    function wakeProgram() {
        clearTimeout(waitTimer);
        waitTimer = null;
        var w = waiting;
        waiting = null;
        if (w) {
            Module.orb3dHost.resume(w);
        }
    }

    function finish(bytes) {
        clearTimeout(timer);
        timer = null;
        var read = current;
        current = null;
        lists[read.path] = bytes;
        read.done(read.path);
    }

    // Sets the worker to read the model given at path; done(path) once its
    // list is kept, done(null) when the read is given up.
    function start(path, done) {
        var task = given[path];
        delete given[path];
        current = {path: path, name: task.name, done: done};
        var size = 0, transfer = [];
        for (var name in task.files) {
            size += task.files[name].byteLength;
            transfer.push(task.files[name]);
        }
        var limit = BASE_MS + Math.ceil(size / 1048576) * MS_PER_MB;
        status('Reading ' + task.name + '\u2026 (Esc cancels)');
        if (!worker) {
            worker = new Worker(scriptDirectory + 'orb3d-reader-worker.js');
        }
        // In the desktop importer's words.
        function failed(why) {
            endWorker();
            finish(errorList(/memory|OOM|allocation/i.test(why) ?
                                 'cannot read it: out of memory' :
                                 'cannot read it: the importer failed on it'));
        }
        worker.onmessage = function(e) {
            if (e.data.list) {
                finish(new Uint8Array(e.data.list));
            } else {
                failed(e.data.failed);
            }
        };
        worker.onerror = function(e) {
            e.preventDefault();
            failed(e.message || '');
        };
        timer = setTimeout(function() {
            endWorker();
            finish(errorList('cannot read it: the importer took too long'));
        }, limit);
        worker.postMessage({name: task.name, files: task.files}, transfer);
    }

    // Gives the page the model name of files ({NAME: ArrayBuffer}, its
    // companions among them); its path. The model's own bytes go into the
    // program's file system, where the program checks the file as it checks
    // any; the worker is handed them all when the file is read.
    function give(name, files) {
        var path = modelPath(name);
        given[path] = {name: name, files: files};
        keepOnly(null);
        FS.mkdirTree(folderOf(path));
        FS.writeFile(path, new Uint8Array(files[name]));
        return path;
    }

    // The files of one drop or pick, [{name, bytes}]: each model among them
    // (a file of a format of the table) goes to the program as a dropped
    // file, in order, with the whole set as its companions; a set with no
    // model opens each file. A model of a format the page does not read is
    // the program's to refuse.
    function openFiles(files) {
        var all = {};
        files.forEach(function(f) { all[f.name] = f.bytes; });
        var models = files.filter(function(f) { return Module.orb3dFormats.of(f.name) !== null; });
        (models.length > 0 ? models : files).forEach(function(model) {
            var set = {};
            for (var n in all) {
                set[n] = all[n].slice(0);
            }
            Module.orb3dHost.drop(give(model.name, set));
        });
    }

    // Under node the program reads the file as it asks for it.
    function readHere(path) {
        var folder = path.replace(/[^/]*$/, '');
        var task = {name: path.slice(folder.length), files: {}};
        task.files[task.name] = FS.readFile(path).buffer;
        // The library asks in lower case.
        task.lookup = function(name) {
            var found = FS.readdir(folder || '.').filter(function(n) {
                return n.toLowerCase() === name.toLowerCase();
            });
            return found.length > 0 ? FS.readFile(folder + found[0]) : null;
        };
        try {
            return local.readNow(task);
        } catch (e) {
            local = null;
            return errorList('cannot read it: the importer failed on it');
        }
    }

    Module.preRun = [].concat(Module.preRun || [], function() {
        if (ENVIRONMENT_IS_NODE) {
            addRunDependency('orb3d-reader');
            var loaded = new Promise(function(resolve) {
                var reading = require(scriptDirectory + 'orb3d-reader-worker.js');
                resolve(reading.loadReaders(true).then(function() { local = reading; }));
            });
            loaded.then(null, function() {}).then(function() {
                removeRunDependency('orb3d-reader');
            });
            return;
        }
        // ?model=NAME: read before the start; read, it is the model of new
        // graph windows (--model=), and otherwise the program says why it
        // cannot be opened as it does for a dropped file, and goes on. More
        // ?model= are its companions.
        // The gallery's page has no table of formats: it opens no models.
        var startFiles = Module.orb3dModel;
        if (!startFiles || !Module.orb3dFormats) {
            return;
        }
        addRunDependency('orb3d-model');
        var name = startFiles[0].name;
        // A list is a checked mesh: the program takes the model, unless the
        // file itself is beyond its limit.
        var size = startFiles[0].bytes ? startFiles[0].bytes.byteLength : 0;
        function begin(path) {
            beforeStart = false;
            // A cancelled read (no path): the program starts without it.
            var read = path && lists[path];
            if (read && read[0] === orb3dMeshList.meshTag.charCodeAt(0) && size <= MAX_FILE_BYTES) {
                Module.arguments.push('--model=' + path);
                status('');
            } else if (path) {
                Module.orb3dHost.drop(path);
                status('The model ' + name + ' cannot be opened; the program goes on.');
            }
            removeRunDependency('orb3d-model');
        }
        if (!startFiles[0].bytes) {
            // Not fetched: the program finds no such file.
            begin(modelPath(name));
            return;
        }
        var files = {};
        startFiles.forEach(function(f) {
            if (f.bytes) {
                files[f.name] = f.bytes;
            }
        });
        var path = give(name, files);
        var format = Module.orb3dFormats.of(name);
        if (format !== null && !format.page) {
            // The program says that the page does not read it.
            begin(path);
            return;
        }
        beforeStart = true;
        start(path, begin);
    });

    return {
        openFiles: openFiles,
        readingBeforeStart: function() { return beforeStart && current !== null; },
        busy: function() { return current !== null; },
        // Gives up the read under way: its worker ends, and nothing of it
        // reaches the program.
        cancel: function() {
            if (!current) {
                return;
            }
            clearTimeout(timer);
            timer = null;
            endWorker();
            status('Reading ' + current.name + ' cancelled.');
            var read = current;
            current = null;
            keepOnly(null);
            read.done(null);
        },
        // The program's ask for the list of the model file at path, for
        // take(): its length, or -1 while the worker reads it (the first ask
        // sets it to read a file the page was given). The table says which
        // formats the page reads.
        read: function(path) {
            var format = Module.orb3dFormats.of(path);
            if (format !== null && !format.page) {
                delete given[path];
                delete lists[path];
                keepOnly(null);
                list = errorList('the page does not read ' + format.name +
                                 ' files (the desktop program does)');
                return list.length;
            }
            if (ENVIRONMENT_IS_NODE) {
                list = local ? readHere(path) :
                               errorList('cannot read it: the model readers could not be loaded');
                return list.length;
            }
            if (current && current.path === path) {
                return -1;
            }
            if (given[path]) {
                start(path, function(read) {
                    if (read) {
                        status('');
                    }
                    wakeProgram();
                });
                return -1;
            }
            list = lists[path] || errorList('cannot read it: the page has not read it');
            delete lists[path];
            keepOnly(path);
            return list.length;
        },
        // The program's wait of ms at most for the read (wakeUp, Asyncify's).
        wait: function(ms, wakeUp) {
            waiting = wakeUp;
            waitTimer = setTimeout(wakeProgram, ms);
        },
        take: function(out) {
            HEAPU8.set(list, out);
            list = new Uint8Array(0);
        }
    };
})();

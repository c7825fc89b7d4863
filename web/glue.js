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

    // Ends the program's sleep: its stack is rewound at once, inside the
    // handler of what woke it, and runs to its next wait, or to its end,
    // which throws ExitStatus up to here and is no error.
    function wakeProgram() {
        if (wake === null) {
            return;
        }
        var w = wake;
        wake = null;
        try {
            w();
        } catch (e) {
            if (!e || e.name !== 'ExitStatus') {
                throw e;
            }
        }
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
        // Esc ends the read of a model file, and only that.
        if (e.code === 'Escape' && Module.orb3dReader.reading()) {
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
        // A model file the page has read (Module.orb3dReader), opened as a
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
// reader_worker.js) reads each model file the page hands over, from ?model=,
// the picker or a drop, before the program is given it, and keeps the plain
// list of vertices and faces it gives until the program reads that file;
// the program checks the list before use. The worker loads its readers the
// first time it needs them, so that a page that opens no model downloads
// none, and one that opens only OBJ files never the importer. A read that
// traps, runs out of memory, runs past its time or is cancelled ends only
// the worker; the next file gets a fresh one. Under node, for scripted runs,
// the same readers run in this thread as the program reads the file.
Module.orb3dReader = (function() {
    'use strict';
    // The time a read may take: 10 s, and 1 s more for each MB of its files.
    var BASE_MS = 10000, MS_PER_MB = 1000;
    // The program's limit of a model file (kMaxModelFileBytes, model/mesh.h).
    var MAX_FILE_BYTES = 256 * 1048576;
    var worker = null;
    // Reads to do, in order, and the one under way: {path, name, files, done}.
    var waiting = [], current = null, timer = null;
    // The lists read and not yet taken by the program, by path.
    var lists = {};
    var list = new Uint8Array(0);
    var local = null;
    // Each read's file has a folder of its own, so that two files of one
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

    // The page keeps the bytes of the models being read or waiting for the
    // program, and of the model the program read last; the others go.
    function keepOnly(path) {
        var kept = [path];
        if (current) {
            kept.push(current.path);
        }
        waiting.forEach(function(w) { kept.push(w.path); });
        kept = kept.concat(Object.keys(lists)).filter(Boolean).map(folderOf);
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

    function finish(bytes) {
        clearTimeout(timer);
        timer = null;
        var read = current;
        current = null;
        lists[read.path] = bytes;
        read.done(read.path);
        next();
    }

    function next() {
        if (current || waiting.length === 0) {
            return;
        }
        current = waiting.shift();
        var size = 0, transfer = [];
        for (var name in current.files) {
            size += current.files[name].byteLength;
            transfer.push(current.files[name]);
        }
        var limit = BASE_MS + Math.ceil(size / 1048576) * MS_PER_MB;
        status('Reading ' + current.name + '\u2026 (Esc cancels)');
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
        worker.postMessage({name: current.name, files: current.files}, transfer);
    }

    // Reads the model name of files ({NAME: ArrayBuffer}, its companions
    // among them) after those before it; done(path) once the list is kept,
    // done(null) when the read is cancelled.
    // The model's own bytes go into the program's file system, where the
    // program checks the file as it checks any.
    function queue(name, files, done) {
        var path = modelPath(name);
        keepOnly(path);
        FS.mkdirTree(folderOf(path));
        FS.writeFile(path, new Uint8Array(files[name]));
        waiting.push({path: path, name: name, files: files, done: done});
        next();
    }

    // The files of one drop or pick, [{name, bytes}]: each model among them
    // (a name of the picker's formats) is read with the whole set as its
    // companions, one after the other; a set with no model opens each file.
    function openFiles(given, isModel) {
        var files = {};
        given.forEach(function(f) { files[f.name] = f.bytes; });
        var models = given.filter(function(f) { return isModel(f.name); });
        (models.length > 0 ? models : given).forEach(function(model) {
            var set = {};
            for (var n in files) {
                set[n] = files[n].slice(0);
            }
            queue(model.name, set, function(path) {
                if (path) {
                    status('');
                    Module.orb3dHost.drop(path);
                }
            });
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
        var start = Module.orb3dModel;
        if (!start) {
            return;
        }
        addRunDependency('orb3d-model');
        var name = start[0].name;
        // A list is a checked mesh: the program takes the model, unless the
        // file itself is beyond its limit.
        var size = start[0].bytes ? start[0].bytes.byteLength : 0;
        function begin(path) {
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
        if (!start[0].bytes) {
            // Not fetched: the program finds no such file.
            begin(modelPath(name));
            return;
        }
        var files = {};
        start.forEach(function(f) {
            if (f.bytes) {
                files[f.name] = f.bytes;
            }
        });
        queue(name, files, begin);
    });

    return {
        openFiles: openFiles,
        reading: function() { return current !== null; },
        busy: function() { return current !== null || waiting.length > 0; },
        // Ends the read under way; the program is given nothing of it.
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
            next();
        },
        // The list for the model file at path, for take(); its length.
        read: function(path) {
            if (ENVIRONMENT_IS_NODE) {
                list = local ? readHere(path) :
                               errorList('cannot read it: the model readers could not be loaded');
            } else {
                list = lists[path] || errorList('cannot read it: the page has not read it');
                delete lists[path];
                keepOnly(path);
            }
            return list.length;
        },
        take: function(out) {
            HEAPU8.set(list, out);
            list = new Uint8Array(0);
        }
    };
})();

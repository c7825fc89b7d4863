// The pages in headless Chromium (playwright-core, the system's chromium):
// keys and the mouse on the canvas give the screens that the desktop build
// gives for the same input; the program ends on Alt+X with its status on
// the page. Any error on the page fails the test.
//   node --test tests/web/
// ORB3D_BUILD and ORB3D_WEB_BUILD name the two builds (build/, build-web/);
// playwright-core is looked for in ORB3D_WEB_BUILD/test-tools.
'use strict';
const assert = require('node:assert');
const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {pageTools, withBrowser, open, screen, canvasDiffers} = require('./chromium.js');
const {test, kBrowserLimit, kChild} = require('./time_limit.js');

const top = path.resolve(__dirname, '..', '..');
const nativeBuild = process.env.ORB3D_BUILD || path.join(top, 'build');
const webBuild = process.env.ORB3D_WEB_BUILD || path.join(top, 'build-web');

// Outside CI a machine without the browser skips; CI must have it.
const {playwright, chromiumPath, missing, skip} = pageTools(webBuild);
const inBrowser = {skip, timeout: kBrowserLimit};

// The native build's dumps for a script, by name.
function nativeDumps(program, lines, switches) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'orb3d-browser-'));
    try {
        fs.writeFileSync(path.join(dir, 'script.txt'), lines.join('\n') + '\n');
        execFileSync(
            path.join(nativeBuild, program), ['--script=script.txt', ...switches],
            {cwd: dir, stdio: 'ignore', ...kChild});
        const dumps = {};
        for (const line of lines) {
            if (line.startsWith('dump ')) {
                dumps[line.slice(5)] = fs.readFileSync(path.join(dir, line.slice(5)));
            }
        }
        return dumps;
    } finally {
        fs.rmSync(dir, {recursive: true, force: true});
    }
}

// Each step: what the user does on the page, the same input as script
// lines, and a dump of the screen after it.
const at = (x, y) => ({x, y});
const mouseSteps = (name, points, script) => ({
    name,
    page: async (p, o) => {
        for (const [what, x, y] of points) {
            if (what === 'move') {
                await p.mouse.move(o.x + x, o.y + y);
            } else {
                await p.mouse[what]();
            }
        }
    },
    script,
});
const newGraphLines = ['key Alt+G', 'key N', 'key Enter'];
const steps = [
    {name: 'loaded', page: async () => {}, script: []},
    {name: 'Alt+G', page: (p) => p.keyboard.press('Alt+g'), script: ['key Alt+G']},
    {name: 'n', page: (p) => p.keyboard.press('n'), script: ['key n']},
    {name: 'Enter', page: (p) => p.keyboard.press('Enter'), script: ['key Enter']},
    {name: 'Left', page: (p) => p.keyboard.press('ArrowLeft'), script: ['key GreyLeft']},
    {name: 'F2', page: (p) => p.keyboard.press('F2'), script: ['key F2']},
    {
        // Thirty presses queued at once: the program takes one a wait, so none
        // is lost to a full message queue.
        name: 'thirty turns typed ahead',
        page: (p) => p.evaluate(() => {
            const canvas = document.getElementById('screen');
            for (let i = 0; i < 30; ++i) {
                for (const type of ['keydown', 'keyup']) {
                    canvas.dispatchEvent(
                        new KeyboardEvent(type, {code: 'ArrowLeft', key: 'ArrowLeft'}));
                }
            }
        }),
        script: Array(30).fill('key GreyLeft'),
    },
    mouseSteps(
        'drag by the title bar', [['move', 300, 59], ['down'], ['move', 360, 120], ['up']],
        ['move 300 59', 'press', 'move 360 120', 'release']),
    mouseSteps(
        'press on the Rotate menu', [['move', 109, 32], ['down'], ['up']],
        ['move 109 32', 'press', 'release']),
    {name: 'Esc', page: (p) => p.keyboard.press('Escape'), script: ['key Esc']},
    {
        // Typed as fast as the browser sends it; the caret's blinking dialog
        // itself depends on the real clock and is not compared.
        name: 'a typed X coordinate',
        page: async (p) => {
            for (const key of ['Alt+r', 'i', 'Enter']) {
                await p.keyboard.press(key);
            }
            await p.keyboard.type('7.25');
            await p.keyboard.press('Enter');
            await p.keyboard.press('Enter');
        },
        script: ['key Alt+R', 'key i', 'key Enter', 'type 7.25', 'key Enter', 'key Enter'],
    },
    {
        // The page's shell is the no-memory message and a key; the desktop
        // build's shell reads no input here and ends at once. Both come back
        // to the same screen.
        name: 'Dosshell and back',
        page: async (p) => {
            await p.keyboard.press('Alt+g');
            await p.keyboard.press('d');
            await p.waitForFunction(
                () => document.getElementById('console').value.includes('Not enough memory'));
            await p.keyboard.press('Space');
        },
        script: ['key Alt+G', 'key d'],
    },
    // Released beyond the canvas's right edge: the canvas keeps the pointer,
    // and the position stops at the screen's edge.
    mouseSteps(
        'drag out of the canvas', [['move', 360, 120], ['down'], ['move', 700, 200], ['up']],
        ['move 360 120', 'press', 'move 639 200', 'release']),
];

const gallerySteps = [
    {name: 'loaded', page: async () => {}, script: []},
    {name: 'Tab', page: (p) => p.keyboard.press('Tab'), script: ['key Tab']},
    {name: 'Space', page: (p) => p.keyboard.press('Space'), script: ['key Space']},
    mouseSteps(
        'a click on a list entry', [['move', 510, 151], ['down'], ['up']],
        ['move 510 151', 'press', 'release']),
    mouseSteps(
        'the level thumb dragged', [['move', 323, 289], ['down'], ['move', 380, 289], ['up']],
        ['move 323 289', 'press', 'move 380 289', 'release']),
    {name: 'Down', page: (p) => p.keyboard.press('ArrowDown'), script: ['key GreyDown']},
    // The dialog closes before Alt+X can reach the menu.
    {name: 'Esc', page: (p) => p.keyboard.press('Escape'), script: ['key Esc']},
];

// Runs the steps on the program's page and compares the screen after each
// with the desktop build's dump; then Alt+X ends the program.
async function compareSteps(program, steps) {
    const script = [];
    steps.forEach((s, i) => script.push(...s.script, `dump step${i}.raw`));
    const expected = nativeDumps(program, script, []);
    await withBrowser(playwright, chromiumPath, webBuild, async (context) => {
        const {page, errors} = await open(context, `${program}.html?scale=1`);
        const box = await page.evaluate(() => {
            const r = document.getElementById('screen').getBoundingClientRect();
            return {x: r.left, y: r.top, width: r.width, height: r.height};
        });
        assert.deepStrictEqual([box.width, box.height], [640, 480]);
        const origin = at(box.x, box.y);
        for (let i = 0; i < steps.length; ++i) {
            await steps[i].page(page, origin);
            const shown = await screen(page);
            assert.ok(
                shown.equals(expected[`step${i}.raw`]),
                `the screen after "${steps[i].name}" differs from the desktop build's`);
        }
        await page.keyboard.press('Alt+x');
        await page.waitForFunction(() => window.orb3d.exitStatus !== null);
        const end = await page.evaluate(() => ({
                                            status: window.orb3d.exitStatus,
                                            text: document.getElementById('status').textContent,
                                            console: document.getElementById('console').value,
                                        }));
        assert.strictEqual(end.status, 0);
        assert.match(end.text, /ended with exit status 0/);
        assert.match(end.console, /OK, Exited/);
        assert.deepStrictEqual(errors, []);
    });
}

test(
    'the page shows what the desktop build shows for the same keys and mouse', inBrowser,
    async () => {
        assert.strictEqual(missing, null, missing || '');
        await compareSteps('orb3d', steps);
    });

test('the gallery\'s page does too', inBrowser, async () => {
    assert.strictEqual(missing, null, missing || '');
    await compareSteps('orb3d-gallery', gallerySteps);
});

test('the page takes switches and the scale from its address', inBrowser, async () => {
    assert.strictEqual(missing, null, missing || '');
    const expectedGallery = nativeDumps('orb3d-gallery', ['dump gallery.raw'], []);
    await withBrowser(playwright, chromiumPath, webBuild, async (context) => {
        // The program goes by its own name, in the usage text and in errors.
        const usage = await open(context, 'orb3d.html?args=/?');
        await usage.page.waitForFunction(() => window.orb3d.exitStatus !== null);
        const text = await usage.page.evaluate(() => document.getElementById('console').value);
        assert.match(text, /Usage: orb3d \[\/NOMOUSE \/MOUSECOM1 \/MOUSECOM2\]/);
        assert.strictEqual(await usage.page.evaluate(() => window.orb3d.exitStatus), 0);
        const wrong = await open(context, 'orb3d-gallery.html?args=--scale=2');
        await wrong.page.waitForFunction(() => window.orb3d.exitStatus !== null);
        assert.match(
            await wrong.page.evaluate(() => document.getElementById('console').value),
            /^orb3d-gallery: --scale belongs to the desktop window/);

        // An integer scale from the address, whatever the window's size.
        const gallery = await open(context, 'orb3d-gallery.html?scale=2');
        await gallery.page.setViewportSize({width: 1400, height: 1100});
        assert.ok((await screen(gallery.page)).equals(expectedGallery['gallery.raw']));
        const width = () => document.getElementById('screen').getBoundingClientRect().width;
        assert.strictEqual(await gallery.page.evaluate(width), 1280);
        const fixed = await open(context, 'orb3d-gallery.html?scale=1');
        await screen(fixed.page);
        assert.strictEqual(await fixed.page.evaluate(width), 640);

        // A fatal exit from deep inside the program ends the page's run too.
        const broken = await open(context, 'orb3d.html?scale=1');
        await screen(broken.page);
        await broken.page.keyboard.press('Control+Pause');
        await broken.page.waitForFunction(() => window.orb3d.exitStatus !== null);
        assert.strictEqual(await broken.page.evaluate(() => window.orb3d.exitStatus), 1);
        assert.match(
            await broken.page.evaluate(() => document.getElementById('console').value),
            /Ctrl  Break Pressed[^]*OK, Exited/);
        assert.deepStrictEqual(
            [
                ...usage.errors, ...wrong.errors, ...gallery.errors, ...fixed.errors,
                ...broken.errors
            ],
            []);
    });
});

// The canvas's place and size on the page, and the status line's bottom.
function placement() {
    const r = document.getElementById('screen').getBoundingClientRect();
    return {
        x: r.left,
        y: r.top,
        width: r.width,
        height: r.height,
        right: r.right,
        bottom: r.bottom,
        statusBottom: document.getElementById('status').getBoundingClientRect().bottom,
        canvasWidth: document.getElementById('screen').width,
        viewWidth: document.documentElement.clientWidth,
        viewHeight: window.innerHeight,
    };
}

// Fills the viewport at a 4:3 that is no integer scale, above the status line.
function assertFits(box, what) {
    assert.ok(Math.abs(box.width * 3 - box.height * 4) < 4, `${what}: 4:3`);
    assert.ok(box.right <= box.viewWidth && box.bottom <= box.viewHeight, `${what}: inside`);
    assert.ok(
        box.width >= box.viewWidth - 20 || box.height >= box.viewHeight - 60,
        `${what}: ${box.width} x ${box.height} fills ${box.viewWidth} x ${box.viewHeight}`);
    // Pixels of a whole multiple of the screen's, smoothed down to the size shown.
    assert.ok(box.canvasWidth % 640 === 0 && box.canvasWidth >= box.width, `${what}: pre-scaled`);
}

test(
    'the screen takes the largest size that fits, and a drag moves by the pixel', inBrowser,
    async () => {
        assert.strictEqual(missing, null, missing || '');
        // Dragged by the title bar: a position one pixel off moves the window
        // one pixel off.
        const drag = ['move 300 59', 'press', 'move 361 121', 'release', 'dump dragged.raw'];
        const expected = nativeDumps('orb3d', [...newGraphLines, ...drag], []);
        await withBrowser(playwright, chromiumPath, webBuild, async (context) => {
            for (const [width, height] of [[1920, 961], [1366, 768]]) {
                const {page, errors} = await open(context, 'orb3d.html');
                await page.setViewportSize({width, height});
                await screen(page);
                const box = await page.evaluate(placement);
                assertFits(box, `${width} x ${height}`);
                assert.ok(box.statusBottom <= height, 'the status line shows below the screen');
                for (const key of ['Alt+g', 'n', 'Enter']) {
                    await page.keyboard.press(key);
                }
                await screen(page);
                // The middle of each screen pixel on the page.
                const to = (x, y) => page.mouse.move(
                    box.x + (x + 0.5) * box.width / 640, box.y + (y + 0.5) * box.height / 480);
                await to(300, 59);
                await page.mouse.down();
                await to(361, 121);
                await page.mouse.up();
                assert.ok(
                    (await screen(page)).equals(expected['dragged.raw']),
                    `at ${width} x ${height} the window went elsewhere than on the desktop`);
                assert.deepStrictEqual(errors, []);
                await page.close();
            }
        });
    });

test('the bell sounds through Web Audio, and Alt+Enter is the page\'s own', inBrowser, async () => {
    assert.strictEqual(missing, null, missing || '');
    const expected = nativeDumps('orb3d', ['dump desktop.raw'], []);
    await withBrowser(playwright, chromiumPath, webBuild, async (context) => {
        const {page, errors} = await open(context, 'orb3d.html?scale=1');
        await page.evaluate(() => {
            window.beeps = 0;
            const create = AudioContext.prototype.createOscillator;
            AudioContext.prototype.createOscillator = function() {
                ++window.beeps;
                return create.call(this);
            };
        });
        assert.ok((await screen(page)).equals(expected['desktop.raw']));
        // Fullscreen and back; the Enter never reaches the program.
        await page.keyboard.press('Alt+Enter');
        await page.waitForFunction(() => document.fullscreenElement !== null);
        // Fullscreen fits the screen the same way, whatever the address's scale.
        await page.waitForFunction(() => {
            const display = document.fullscreenElement;
            const r = document.getElementById('screen').getBoundingClientRect();
            return r.width >= display.clientWidth - 4 || r.height >= display.clientHeight - 4;
        });
        const full = await page.evaluate(placement);
        assertFits(full, 'fullscreen');
        await page.keyboard.press('Alt+Enter');
        await page.waitForFunction(() => document.fullscreenElement === null);
        assert.ok((await screen(page)).equals(expected['desktop.raw']));
        // A new graph window's first paint rings the bell.
        for (const key of ['Alt+g', 'n', 'Enter']) {
            await page.keyboard.press(key);
        }
        await screen(page);
        assert.ok(await page.evaluate(() => window.beeps) > 0);
        assert.deepStrictEqual(errors, []);
    });
});

// The page once the program waits and what it put has reached the canvas:
// its counts of puts, the cursor, and the canvas's pixels at one per screen
// pixel (so only at scale 1).
async function settled(page) {
    await page.waitForFunction(() => window.orb3d.idle());
    return page.evaluate(async () => {
        for (let i = 0; i < 2; ++i) {
            await new Promise((r) => requestAnimationFrame(r));
        }
        const canvas = document.getElementById('screen');
        const rgba = canvas.width === 640 ?
            Array.from(canvas.getContext('2d').getImageData(0, 0, 640, 480).data) :
            [];
        return {stats: window.orb3d.stats(), cursor: canvas.style.cursor, rgba};
    });
}

test('only what changed is put, and the arrow is the browser\'s cursor', inBrowser, async () => {
    assert.strictEqual(missing, null, missing || '');
    await withBrowser(playwright, chromiumPath, webBuild, async (context) => {
        const {page, errors} = await open(context, 'orb3d.html?scale=1');
        const box = await page.evaluate(placement);
        const start = await settled(page);
        assert.match(start.cursor, /^url\("data:image\/png;base64,[^"]+"\) 0 0, default$/);
        assert.strictEqual(canvasDiffers(start.rgba, await screen(page)), null);

        // The pointer moves over a screen that stays as it is: nothing is
        // converted, nothing put.
        for (let i = 0; i < 20; ++i) {
            await page.mouse.move(box.x + 100 + 10 * i, box.y + 200 + 5 * i);
        }
        const moved = await settled(page);
        assert.deepStrictEqual(moved.stats, start.stats);

        // A pull-down menu is a small part of the screen, and the canvas
        // shows it where the screen has it.
        await page.keyboard.press('Alt+g');
        const menu = await settled(page);
        const converted = menu.stats.converted - start.stats.converted;
        assert.ok(converted > 0 && converted < 640 * 480 / 8, `${converted} pixels converted`);
        assert.ok(menu.stats.frames > start.stats.frames);
        assert.strictEqual(canvasDiffers(menu.rgba, await screen(page)), null);

        // The driver hides its arrow for the shell, and shows it again after.
        const cursor = () => page.evaluate(() => document.getElementById('screen').style.cursor);
        await page.keyboard.press('Escape');
        await page.keyboard.press('Alt+g');
        await page.keyboard.press('d');
        await page.waitForFunction(
            () => document.getElementById('console').value.includes('Not enough memory'));
        assert.strictEqual(await cursor(), 'none');
        await page.keyboard.press('Space');
        await page.waitForFunction(() => window.orb3d.idle());
        assert.strictEqual(await cursor(), start.cursor);

        // Without a mouse there is no cursor.
        const noMouse = await open(context, 'orb3d.html?scale=1&args=/NOMOUSE');
        assert.strictEqual((await settled(noMouse.page)).cursor, 'none');
        assert.deepStrictEqual([...errors, ...noMouse.errors], []);
    });
});

test(
    'where the cursor would be too large the arrow is drawn into the screen', inBrowser,
    async () => {
        assert.strictEqual(missing, null, missing || '');
        await withBrowser(playwright, chromiumPath, webBuild, async (context) => {
            // At scale 7 the arrow is 84 x 133 pixels, past the browsers' 128.
            const {page, errors} = await open(context, 'orb3d.html?scale=7');
            const box = await page.evaluate(placement);
            await screen(page);
            const at = async (x, y) => {
                await page.mouse.move(box.x + (x + 0.5) * 7, box.y + (y + 0.5) * 7);
                await page.waitForFunction(() => window.orb3d.idle());
                return settled(page);
            };
            // The canvas's colour at a screen pixel, from the middle of its block.
            const colour = (x, y) => page.evaluate(([x, y]) => {
                const canvas = document.getElementById('screen');
                const k = canvas.width / 640;
                const d =
                    canvas.getContext('2d').getImageData(x * k + k / 2, y * k + k / 2, 1, 1).data;
                return d[0] << 16 | d[1] << 8 | d[2];
            }, [x, y]);
            // In the blue title row: the arrow's tip black, white inside it.
            const first = await at(60, 10);
            assert.strictEqual(first.cursor, 'none');
            assert.strictEqual(await colour(60, 10), 0x000000);
            assert.strictEqual(await colour(61, 12), 0xFFFFFF);
            // Moved on: the arrow's old place is blue again, and only the two
            // places of the arrow were converted.
            const second = await at(90, 10);
            assert.strictEqual(await colour(61, 12), 0x0000AA);
            assert.strictEqual(await colour(91, 12), 0xFFFFFF);
            const converted = second.stats.converted - first.stats.converted;
            assert.ok(converted > 0 && converted <= 2 * 12 * 19, `${converted} pixels converted`);
            assert.deepStrictEqual(errors, []);
        });
    });

// A phone: 390 x 844 CSS pixels at three device pixels each, touch only.
const phone = {
    viewport: {width: 390, height: 844},
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
};

test('on a phone the screen fills the width, touch is the mouse, and the keys come from a row and the phone\'s keyboard',
     inBrowser, async () => {
         assert.strictEqual(missing, null, missing || '');
         await withBrowser(playwright, chromiumPath, webBuild, async (context) => {
             const {page, errors} = await open(context, 'orb3d.html');
             await screen(page);
             const box = await page.evaluate(placement);
             // Edge to edge, in whole device pixels at 4:3.
             assert.ok(box.x >= 0 && box.right <= 390 && box.width > 389, `${box.width} wide`);
             assert.ok(Math.abs(box.width * 3 - box.height * 4) < 0.1, '4:3');
             assert.ok(box.canvasWidth % 640 === 0 && box.canvasWidth >= 390 * 3, 'pre-scaled');
             const row = await page.evaluate(() => {
                 const keys = Array.from(document.querySelectorAll('#keyrow button'))
                                  .map((b) => b.getBoundingClientRect());
                 const r = {top: Math.min(...keys.map((k) => k.top)),
                            bottom: Math.max(...keys.map((k) => k.bottom))};
                 const below = document.elementFromPoint(
                     195, document.getElementById('screen').getBoundingClientRect().bottom + 8);
                 return {
                     top: r.top,
                     bottom: r.bottom,
                     keys: document.querySelectorAll('#keyrow button').length,
                     belowIsAControl: below !== null && below.closest('button, input, label') !== null,
                 };
             });
             assert.ok(row.top >= box.bottom + 12 && row.bottom <= 844, 'the key row under it');
             assert.strictEqual(row.keys, 10);
             assert.ok(!row.belowIsAControl, 'no control within a finger of the bottom edge');
             assert.ok(box.statusBottom <= 844, 'the status line shows');

             const cdp = await context.newCDPSession(page);
             const point = (x, y) =>
                 ({x: box.x + (x + 0.5) * box.width / 640, y: box.y + (y + 0.5) * box.height / 480});
             const touch = (type, p) => cdp.send(
                 'Input.dispatchTouchEvent', {type, touchPoints: p ? [{x: p.x, y: p.y}] : []});
             const tapKey = (code) => page.locator(`#keyrow [data-code="${code}"]`).tap();
             const typed = () => page.evaluate(() => document.activeElement.id === 'typing');
             const touchSteps = [
                 {
                     name: 'a tap on the Rotate menu',
                     page: async () => {
                         const p = point(109, 32);
                         await page.touchscreen.tap(p.x, p.y);
                     },
                     script: ['move 109 32', 'press', 'release'],
                 },
                 {name: 'Esc from the key row', page: () => tapKey('Escape'), script: ['key Esc']},
                 {
                     name: 'a new graph window',
                     page: async () => {
                         for (const key of ['Alt+g', 'n', 'Enter']) {
                             await page.keyboard.press(key);
                         }
                     },
                     script: newGraphLines,
                 },
                 {
                     name: 'a drag of the window by its title',
                     page: async () => {
                         await touch('touchStart', point(300, 59));
                         await touch('touchMove', point(360, 120));
                         await touch('touchEnd');
                     },
                     script: ['move 300 59', 'press', 'move 360 120', 'release'],
                 },
                 {name: 'Right from the key row', page: () => tapKey('ArrowRight'), script: ['key GreyRight']},
                 {
                     name: 'the X value\'s box brings up the phone\'s keyboard',
                     page: async () => {
                         for (const key of ['Alt+r', 'i', 'ArrowDown', 'Enter']) {
                             await page.keyboard.press(key);
                         }
                         assert.ok(await typed(), 'the typed text has the focus');
                     },
                     script: ['key Alt+R', 'key i', 'key GreyDown', 'key Enter'],
                 },
                 {
                     // As a phone's keyboard types: text, no key events.
                     name: 'a coordinate typed on it',
                     page: () => page.keyboard.insertText('7.25'),
                     script: ['type 7.25'],
                 },
                 {
                     name: 'Enter twice from the key row',
                     page: async () => {
                         await tapKey('Enter');
                         await tapKey('Enter');
                         assert.ok(!(await typed()), 'the keyboard goes with the box');
                     },
                     script: ['key Enter', 'key Enter'],
                 },
             ];
             const script = [];
             touchSteps.forEach((s, i) => script.push(...s.script, `dump step${i}.raw`));
             const expected = nativeDumps('orb3d', script, []);
             for (let i = 0; i < touchSteps.length; ++i) {
                 await touchSteps[i].page();
                 assert.ok(
                     (await screen(page)).equals(expected[`step${i}.raw`]),
                     `the screen after "${touchSteps[i].name}" differs from the desktop build's`);
             }

             // Turned to landscape: as high as the phone, the keys beside it.
             await page.setViewportSize({width: 844, height: 390});
             await page.waitForFunction(
                 () => document.getElementById('screen').getBoundingClientRect().height === 390);
             const wide = await page.evaluate(placement);
             const side = await page.evaluate(() => Math.min(
                 ...Array.from(document.querySelectorAll('#keyrow button'))
                     .map((b) => b.getBoundingClientRect().left)));
             assert.deepStrictEqual([wide.y, wide.width, wide.height], [0, 520, 390], 'as high');
             assert.ok(side >= wide.right + 12, 'the key row beside it');
             assert.deepStrictEqual(errors, []);
         }, phone);
     });


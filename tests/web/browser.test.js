// The pages in headless Chromium (playwright-core, the system's chromium):
// keys and the mouse on the canvas give the screens that the desktop build
// gives for the same input; the program ends on Alt+X with its status on
// the page. Any error on the page fails the test.
//   node --test tests/web/
// ORB3D_BUILD and ORB3D_WEB_BUILD name the two builds (build/, build-web/);
// playwright-core is looked for in ORB3D_WEB_BUILD/test-tools.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {findChromium, loadPlaywright, withBrowser, open, screen} = require('./chromium.js');

const top = path.resolve(__dirname, '..', '..');
const nativeBuild = process.env.ORB3D_BUILD || path.join(top, 'build');
const webBuild = process.env.ORB3D_WEB_BUILD || path.join(top, 'build-web');

const playwright = loadPlaywright(webBuild);
const chromiumPath = findChromium();
// Outside CI a machine without the browser skips; CI must have it.
const missing = !playwright ? 'playwright-core is not installed (./setup.sh web)' :
                              (!chromiumPath ? 'no chromium on PATH' : null);
const skip = missing !== null && process.env.CI !== 'true' ? missing : false;

// The native build's dumps for a script, by name.
function nativeDumps(program, lines, switches) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'orb3d-browser-'));
    try {
        fs.writeFileSync(path.join(dir, 'script.txt'), lines.join('\n') + '\n');
        execFileSync(
            path.join(nativeBuild, program), ['--script=script.txt', ...switches],
            {cwd: dir, stdio: 'ignore'});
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
    'the page shows what the desktop build shows for the same keys and mouse', {skip}, async () => {
        assert.strictEqual(missing, null, missing || '');
        await compareSteps('orb3d', steps);
    });

test('the gallery\'s page does too', {skip}, async () => {
    assert.strictEqual(missing, null, missing || '');
    await compareSteps('orb3d-gallery', gallerySteps);
});

test('the page takes switches and the scale from its address', {skip}, async () => {
    assert.strictEqual(missing, null, missing || '');
    const expectedGallery = nativeDumps('orb3d-gallery', ['dump gallery.raw'], []);
    await withBrowser(playwright, chromiumPath, webBuild, async (context) => {
        const usage = await open(context, 'orb3d.html?args=/?');
        await usage.page.waitForFunction(() => window.orb3d.exitStatus !== null);
        const text = await usage.page.evaluate(() => document.getElementById('console').value);
        assert.match(text, /Usage: .*\[\/NOMOUSE \/MOUSECOM1 \/MOUSECOM2\]/);
        assert.strictEqual(await usage.page.evaluate(() => window.orb3d.exitStatus), 0);

        // The largest integer scale that fits a 1000 x 800 window is 1; at
        // 1400 x 1100 it is 2, unless the address fixes it.
        const gallery = await open(context, 'orb3d-gallery.html');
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
            [...usage.errors, ...gallery.errors, ...fixed.errors, ...broken.errors], []);
    });
});

test('the bell sounds through Web Audio, and Alt+Enter is the page\'s own', {skip}, async () => {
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

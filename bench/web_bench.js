// The web build's figures, run by hand after ./setup.sh web:
//   node bench/web_bench.js
// the sizes of the wasm and the JavaScript raw and gzipped; load to the idle
// desktop, the main thread's share while the program idles, the share that
// moving the pointer over the unchanged desktop costs above an empty page
// moved over the same way, and 100 view steps waited out, and on a page of
// their own the same with each key event in a task of its own; at scale 1 and
// fitted to the window; beside them the same 100 view steps in the desktop
// build (build/, or ORB3D_NATIVE_BUILD) on a script, and the page's ratio.
// Medians of five page loads (of three for the shares).
'use strict';
const {spawnSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const {findChromium, loadPlaywright, withBrowser, open} = require('../tests/web/chromium.js');

const top = path.resolve(__dirname, '..');
const webBuild = process.env.ORB3D_WEB_BUILD || path.join(top, 'build-web');
const nativeBuild = process.env.ORB3D_NATIVE_BUILD || path.join(top, 'build');
const runs = 5;
// --steps: the view steps only.
const stepsOnly = process.argv.includes('--steps');

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
}

// Milliseconds from the start of navigation until the program first waits
// for input with nothing pending.
async function loadTime(context, address) {
    const {page} = await open(context, address);
    await page.waitForFunction(() => window.orb3d && window.orb3d.idle(), null, {polling: 1});
    const ms = await page.evaluate(() => performance.now());
    return {page, ms};
}

// The main thread's busy share over a few seconds, while during() runs, in
// the thread's own time: a loaded machine does not make it larger.
async function busyShare(context, page, during) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable', {timeDomain: 'threadTicks'});
    const busy = async () => {
        const {metrics} = await cdp.send('Performance.getMetrics');
        return metrics.find((m) => m.name === 'TaskDuration').value;
    };
    const seconds = 5;
    const before = await busy();
    const start = Date.now();
    await during(cdp, seconds * 1000);
    const share = (await busy() - before) * 1000 / (Date.now() - start);
    await cdp.detach();
    return share;
}

const idle = (cdp, ms) => new Promise((r) => setTimeout(r, ms));

// The pointer at 60 Hz round a circle of 100 pixels about the point (x, y).
function circling(x, y) {
    return async (cdp, ms) => {
        const start = Date.now();
        for (let i = 0; Date.now() - start < ms; ++i) {
            const a = i * Math.PI / 60;
            await cdp.send('Input.dispatchMouseEvent', {
                type: 'mouseMoved',
                x: x + 100 * Math.cos(a),
                y: y + 100 * Math.sin(a),
            });
            const next = start + (i + 1) * 1000 / 60;
            await new Promise((r) => setTimeout(r, Math.max(0, next - Date.now())));
        }
    };
}

// Milliseconds for the same steps in the desktop build, given one at each
// wait of the program as the page gives them: scripted runs that open the
// graph window and turn it ten times count times, less runs that only open
// it, over ten (a process's start varies by more than count steps take).
function nativeSteps(count) {
    const program = path.join(nativeBuild, 'orb3d');
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'orb3d-bench-'));
    const open = 'key Alt+G\nkey N\ntick 1\nkey Enter\n';
    const run = (steps) => {
        const file = path.join(dir, `steps${steps}.txt`);
        fs.writeFileSync(file, open + 'key Left\n'.repeat(steps));
        const start = process.hrtime.bigint();
        const result = spawnSync(program, [`--script=${file}`]);
        const ms = Number(process.hrtime.bigint() - start) / 1e6;
        if (result.status !== 0) {
            throw new Error(`${program} --script: status ${result.status}`);
        }
        return ms;
    };
    const turned = [];
    const opened = [];
    for (let i = 0; i < 11; ++i) {
        turned.push(run(10 * count));
        opened.push(run(0));
    }
    fs.rmSync(dir, {recursive: true, force: true});
    return (median(turned) - median(opened)) / 10;
}

// The canvas's middle on the page.
async function middle(page) {
    return page.evaluate(() => {
        const r = document.querySelector('canvas').getBoundingClientRect();
        return {x: r.left + r.width / 2, y: r.top + r.height / 2};
    });
}

// Cross-origin isolated pages, whose clock reads to 5 us, not to 100 us.
const isolation = {
    'Cross-Origin-Opener-Policy': 'same-origin',
    'Cross-Origin-Embedder-Policy': 'require-corp',
};

// An empty page with a bare key listener on a canvas, and the same test
// interface the program's page has (always idle), so that the loop below
// runs there as on the program's page less the program; served beside the
// program's pages as empty.html.
const emptyKeyPage =
    '<canvas id="screen" tabindex="0" width="640" height="480"></canvas><script>' +
    'var c = document.getElementById("screen"), last = null;' +
    'c.addEventListener("keydown", function(e) { last = e.code; e.preventDefault(); });' +
    'c.addEventListener("keyup", function(e) { last = e.code; e.preventDefault(); });' +
    'window.orb3d = {idle: function() { return true; }, dump: function() { return [0]; }};' +
    '</script>';

async function openEmptyKeyPage(context) {
    return (await open(context, 'empty.html')).page;
}

// Milliseconds for presses of Left (keydown and keyup), each event given
// when the program has waited out the one before: the first 100 after the
// graph window opens on a fresh page, then, after a warm-up of 1,000, the
// median of five runs of 100. With ownTask, each key event comes in a task
// of its own, as a keyboard gives them. openWindow: open a graph window first
// (the program's page).
async function viewSteps(page, openWindow, ownTask) {
    return page.evaluate(async ([openWindow, ownTask]) => {
        const canvas = document.getElementById('screen');
        const channel = new MessageChannel();
        const yieldOnce = () => new Promise((r) => {
            channel.port1.onmessage = r;
            channel.port2.postMessage(0);
        });
        const idle = async () => {
            while (!window.orb3d.idle()) {
                await yieldOnce();
            }
        };
        const key = async (type, code, key, altKey) => {
            if (ownTask) {
                await yieldOnce();
            }
            canvas.dispatchEvent(new KeyboardEvent(type, {code, key, altKey}));
            await idle();
        };
        const press = async (code, name) => {
            await key('keydown', code, name, false);
            await key('keyup', code, name, false);
        };
        const steps = async (count) => {
            const start = performance.now();
            for (let i = 0; i < count; ++i) {
                await press('ArrowLeft', 'ArrowLeft');
            }
            return performance.now() - start;
        };
        if (openWindow) {
            await key('keydown', 'AltLeft', 'Alt', true);
            await press('KeyG', 'g');
            await key('keyup', 'AltLeft', 'Alt', false);
            await press('KeyN', 'n');
            await press('Enter', 'Enter');
            if (window.orb3d.dump()[200 * 640 + 300] !== 0) {
                throw new Error('no graph window to turn');
            }
        }
        const first = await steps(100);
        await steps(1000);
        const warm = [];
        for (let i = 0; i < 5; ++i) {
            warm.push(await steps(100));
        }
        warm.sort((x, y) => x - y);
        return {first, warm: warm[2], isolated: window.crossOriginIsolated};
    }, [openWindow, ownTask]);
}

// "median [lowest-highest]" of the values, in ms.
function spread(values, digits = 2) {
    return `${median(values).toFixed(digits)} ms ` +
        `[${Math.min(...values).toFixed(digits)}-${Math.max(...values).toFixed(digits)}]`;
}

async function main() {
    const playwright = loadPlaywright(webBuild);
    const chromium = findChromium();
    if (!playwright || !chromium) {
        throw new Error('needs ./setup.sh web (playwright-core) and chromium on PATH');
    }
    for (const name of ['orb3d.wasm', 'orb3d.js']) {
        const data = fs.readFileSync(path.join(webBuild, name));
        const gzip = zlib.gzipSync(data, {level: 9});
        console.log(
            `${name}: ${(data.length / 1024).toFixed(0)} KB, ` +
            `${(gzip.length / 1024).toFixed(0)} KB gzipped`);
    }
    await withBrowser(playwright, chromium, webBuild, async (context) => {
        await context.route('**/empty.html', (route) => route.fulfill(
            {contentType: 'text/html', headers: isolation, body: emptyKeyPage}));
        // The empty page listens to the pointer as the program's does, so
        // that the difference is what the program does with each move.
        const empty = await context.newPage();
        await empty.setContent(
            '<canvas width="640" height="480" style="display:block;margin:8px auto"></canvas>' +
            '<script>document.querySelector("canvas").addEventListener(' +
            '"pointermove", function(e) { window.lastMove = e.clientX; });</script>');
        // The screen at 640 x 480, and fitted to the 1000 x 800 window (984 x 738).
        for (const address of ['orb3d.html?scale=1', 'orb3d.html']) {
            const loads = [];
            const shares = [];
            const moving = [];
            const a = [], b = [], c = [], tasked = [];
            for (let i = 0; i < runs; ++i) {
                // The view steps first, on a page just loaded.
                const {page, ms} = await loadTime(context, address);
                loads.push(ms);
                b.push(await viewSteps(page, true, false));
                await page.close();
                if (i < 3 && !stepsOnly) {
                    const {page: idling} = await loadTime(context, address);
                    shares.push(await busyShare(context, idling, idle));
                    // Over the empty white desktop, then over the empty page.
                    const at = await middle(idling);
                    const orb3d = await busyShare(context, idling, circling(at.x, at.y));
                    const blank = await middle(empty);
                    moving.push(
                        orb3d - await busyShare(context, empty, circling(blank.x, blank.y)));
                    await idling.close();
                }
                const bare = await openEmptyKeyPage(context);
                a.push(await viewSteps(bare, false, false));
                await bare.close();
                // The same steps on a page of their own.
                const other = await loadTime(context, address);
                tasked.push(await viewSteps(other.page, true, true));
                await other.page.close();
                c.push(nativeSteps(100));
            }
            const warm = (runs) => runs.map((r) => r.warm);
            const first = (runs) => runs.map((r) => r.first);
            console.log(`${address}:`);
            console.log(`  load to the idle desktop: ${median(loads).toFixed(0)} ms`);
            if (!stepsOnly) {
                console.log(`  idle main thread: ${(median(shares) * 100).toFixed(2)} %`);
                console.log(
                    `  pointer motion at 60 Hz above an empty page: ` +
                    `${(median(moving) * 100).toFixed(2)} % of a core`);
            }
            console.log(`  100 presses of Left (keydown and keyup), median [range] of ${runs} rounds:`);
            console.log(`    (a) empty page with a bare key listener: warm ${spread(warm(a))}, ` +
                `first 100 ${spread(first(a))}`);
            console.log(`    (b) the page's view steps: warm ${spread(warm(b))}, ` +
                `first 100 after load ${spread(first(b))}`);
            console.log(`    (c) the desktop build's view steps: ${spread(c)}`);
            if (!a.concat(b).every((r) => r.isolated)) {
                console.log('    (the pages were not cross-origin isolated: their clock reads to 100 us)');
            }
            const ratio = (values) => `${median(values).toFixed(2)} ` +
                `[${Math.min(...values).toFixed(2)}-${Math.max(...values).toFixed(2)}]`;
            console.log(`    warm (b - a) / c: ${ratio(b.map((r, k) => (r.warm - a[k].warm) / c[k]))}`);
            console.log(`    first 100 b / c: ${ratio(b.map((r, k) => r.first / c[k]))}`);
            console.log(`    each key event in a task of its own: warm ${spread(warm(tasked))}, ` +
                `first 100 ${spread(first(tasked))}`);
        }
    }, {}, isolation);
}

main().catch((e) => {
    console.error(e);
    process.exitCode = 1;
});

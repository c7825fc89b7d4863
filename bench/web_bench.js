// The web build's figures, run by hand after ./setup.sh web:
//   node bench/web_bench.js
// load to the idle desktop, the sizes of the wasm and the JavaScript raw and
// gzipped, the main thread's share while the program idles, and 100 view
// steps waited out.
// Medians of five page loads.
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {findChromium, loadPlaywright, withBrowser, open} = require('../tests/web/chromium.js');

const top = path.resolve(__dirname, '..');
const webBuild = process.env.ORB3D_WEB_BUILD || path.join(top, 'build-web');
const runs = 5;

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

// The main thread's busy share over a few idle seconds.
async function idleShare(context, page) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable');
    const busy = async () => {
        const {metrics} = await cdp.send('Performance.getMetrics');
        return metrics.find((m) => m.name === 'TaskDuration').value;
    };
    const seconds = 5;
    const before = await busy();
    await new Promise((r) => setTimeout(r, seconds * 1000));
    return (await busy() - before) / seconds;
}

// Milliseconds for count turns of a graph window, each given when the
// program has waited out the one before.
async function viewSteps(page, count) {
    return page.evaluate(async (count) => {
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
            canvas.dispatchEvent(new KeyboardEvent(type, {code, key, altKey}));
            await idle();
        };
        const press = async (code, name) => {
            await key('keydown', code, name, false);
            await key('keyup', code, name, false);
        };
        await key('keydown', 'AltLeft', 'Alt', true);
        await press('KeyG', 'g');
        await key('keyup', 'AltLeft', 'Alt', false);
        await press('KeyN', 'n');
        await press('Enter', 'Enter');
        if (window.orb3d.dump()[200 * 640 + 300] !== 0) {
            throw new Error('no graph window to turn');
        }
        const start = performance.now();
        for (let i = 0; i < count; ++i) {
            await press('ArrowLeft', 'ArrowLeft');
        }
        return performance.now() - start;
    }, count);
}

async function main() {
    const playwright = loadPlaywright(webBuild);
    const chromium = findChromium();
    if (!playwright || !chromium) {
        throw new Error('needs ./setup.sh web (playwright-core) and chromium on PATH');
    }
    await withBrowser(playwright, chromium, webBuild, async (context) => {
        const loads = [];
        const shares = [];
        const steps = [];
        for (let i = 0; i < runs; ++i) {
            const {page, ms} = await loadTime(context, 'orb3d.html?scale=1');
            loads.push(ms);
            if (i < 2) {
                shares.push(await idleShare(context, page));
            }
            steps.push(await viewSteps(page, 100));
            await page.close();
        }
        console.log(`load to the idle desktop: ${median(loads).toFixed(0)} ms`);
        for (const name of ['orb3d.wasm', 'orb3d.js']) {
            const data = fs.readFileSync(path.join(webBuild, name));
            const gzip = zlib.gzipSync(data, {level: 9});
            console.log(
                `${name}: ${(data.length / 1024).toFixed(0)} KB, ` +
                `${(gzip.length / 1024).toFixed(0)} KB gzipped`);
        }
        console.log(`idle main thread: ${(median(shares) * 100).toFixed(2)} %`);
        console.log(`100 view steps waited out: ${median(steps).toFixed(0)} ms`);
    });
}

main().catch((e) => {
    console.error(e);
    process.exitCode = 1;
});

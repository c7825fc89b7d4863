// Headless Chromium for the page tests and the page benchmark: the system's
// chromium through playwright-core (from the web build's test-tools), with a
// fresh profile, the build served on the loopback address.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {createServer} = require('../../web/serve.js');

// A free port of the loopback address, chosen when the server starts, so
// that runs side by side do not meet.
let port = 0;

function findChromium() {
    for (const dir of (process.env.PATH || '').split(path.delimiter)) {
        const candidate = path.join(dir, 'chromium');
        if (dir !== '' && fs.existsSync(candidate)) {
            return candidate;
        }
    }
    return null;
}

function loadPlaywright(webBuild) {
    try {
        return require(path.join(webBuild, 'test-tools', 'node_modules', 'playwright-core'));
    } catch (e) {
        return null;
    }
}

// options go to the browser's context (a phone's viewport and touch);
// headers are sent with every file besides the server's own.
async function withBrowser(playwright, chromiumPath, webBuild, body, options = {}, headers = {}) {
    const server = createServer(webBuild, headers);
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    port = server.address().port;
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'orb3d-chromium-'));
    let context = null;
    try {
        context = await playwright.chromium.launchPersistentContext(profile, {
            executablePath: chromiumPath,
            headless: true,
            // Playwright adds --no-sandbox itself unless the sandbox is asked for.
            chromiumSandbox: process.getuid() !== 0,
            args: [
                '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync'
            ],
            viewport: {width: 1000, height: 800},
            ...options,
        });
        await body(context);
    } finally {
        if (context) {
            await context.close();
        }
        server.close();
        fs.rmSync(profile, {recursive: true, force: true});
    }
}

// A page of the build, with every page error collected.
async function open(context, address) {
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    page.on('console', (m) => {
        if (m.type() === 'error') {
            errors.push(m.text());
        }
    });
    await page.goto(`http://127.0.0.1:${port}/${address}`);
    return {page, errors};
}

// The screen once the program waits for input, taken in the same turn of the
// page as the wait is seen: a model file that the program reads meanwhile is
// never caught half way.
async function screen(page) {
    const taken = await page.waitForFunction(() => {
        if (!window.orb3d || !window.orb3d.idle()) {
            return false;
        }
        const pixels = window.orb3d.dump();
        let text = '';
        for (let i = 0; i < pixels.length; i += 8192) {
            text += String.fromCharCode.apply(null, pixels.subarray(i, i + 8192));
        }
        return btoa(text);
    });
    return Buffer.from(await taken.jsonValue(), 'base64');
}

// The screen once it is no longer the one given; fails after 30 s, naming what.
async function changed(page, from, what) {
    const end = Date.now() + 30000;
    while (Date.now() < end) {
        const now = await screen(page);
        if (!now.equals(from)) {
            return now;
        }
        await new Promise((r) => setTimeout(r, 50));
    }
    throw new Error(`${what}: the screen did not change`);
}

// The 16 colours the canvas shows for the palette indices.
const palette = [
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
];

// The first pixel whose colour in rgba (four bytes a pixel) is not its
// palette index's in indices, or null.
function canvasDiffers(rgba, indices) {
    for (let i = 0; i < indices.length; ++i) {
        const c = palette[indices[i]];
        if (rgba[4 * i] !== c >> 16 || rgba[4 * i + 1] !== (c >> 8 & 0xFF) ||
            rgba[4 * i + 2] !== (c & 0xFF)) {
            return `pixel ${i % 640}, ${Math.floor(i / 640)}`;
        }
    }
    return null;
}

// playwright-core and chromium for the page tests of webBuild, and why they
// are missing; outside CI a missing one skips the tests (skip is the reason).
function pageTools(webBuild) {
    const playwright = loadPlaywright(webBuild);
    const chromiumPath = findChromium();
    const missing = !playwright ? 'playwright-core is not installed (./setup.sh web)' :
                                  (!chromiumPath ? 'no chromium on PATH' : null);
    const skip = missing !== null && process.env.CI !== 'true' ? missing : false;
    return {playwright, chromiumPath, missing, skip};
}

module.exports = {
    pageTools,
    findChromium,
    loadPlaywright,
    withBrowser,
    open,
    screen,
    changed,
    canvasDiffers
};

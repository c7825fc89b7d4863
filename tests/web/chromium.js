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

// options go to the browser's context (a phone's viewport and touch).
async function withBrowser(playwright, chromiumPath, webBuild, body, options = {}) {
    const server = createServer(webBuild);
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

async function screen(page) {
    await page.waitForFunction(() => window.orb3d && window.orb3d.idle());
    const base64 = await page.evaluate(() => {
        const pixels = window.orb3d.dump();
        let text = '';
        for (let i = 0; i < pixels.length; i += 8192) {
            text += String.fromCharCode.apply(null, pixels.subarray(i, i + 8192));
        }
        return btoa(text);
    });
    return Buffer.from(base64, 'base64');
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
    screen
};

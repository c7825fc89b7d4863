// The page's pictures are the browser's downloads: S in a graph window gives
// the SVG that the desktop build writes for the same view, and PrintScreen
// or F12 the screen as a PNG of the desktop's pixels, each named
// orb3d-YYYYMMDD-HHMMSS as the desktop names them; nothing of them stays in
// the page's memory.
//   node --test tests/web/
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const {pageTools, withBrowser, open, screen, changed, canvasDiffers} = require('./chromium.js');
const {webBuild, nativeRun} = require('./model_runs.js');

// Outside CI a machine without the browser skips; CI must have it.
const {playwright, chromiumPath, missing, skip} = pageTools(webBuild);

const models = '/usr/share/assimp/models';
const cases = [
    {what: 'the house', files: {}},
    // Read by tinyobjloader in both builds: the same coordinates to the last bit.
    {what: 'a model', files: {'WusonOBJ.obj': fs.readFileSync(path.join(models, 'OBJ/WusonOBJ.obj'))}},
];

// What the page hands the browser while it does what given does; fails
// after 30 s.
async function downloadOf(page, given) {
    const [download] =
        await Promise.all([page.waitForEvent('download', {timeout: 30000}), given()]);
    return {name: download.suggestedFilename(), bytes: fs.readFileSync(await download.path())};
}

// The PNG's pixels as the browser decodes them, four bytes a pixel.
async function decoded(page, png) {
    const base64 = await page.evaluate(async (data) => {
        const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
        const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}),
                                               {colorSpaceConversion: 'none'});
        const canvas = document.createElement('canvas');
        canvas.width = bitmap.width;
        canvas.height = bitmap.height;
        const context = canvas.getContext('2d');
        context.drawImage(bitmap, 0, 0);
        const rgba = context.getImageData(0, 0, canvas.width, canvas.height).data;
        let text = '';
        for (let i = 0; i < rgba.length; i += 8192) {
            text += String.fromCharCode.apply(null, rgba.subarray(i, i + 8192));
        }
        return [canvas.width, canvas.height, btoa(text)];
    }, png.toString('base64'));
    return {width: base64[0], height: base64[1], rgba: Buffer.from(base64[2], 'base64')};
}

for (const c of cases) {
    test(`${c.what}: S downloads the desktop's SVG, F12 and PrintScreen the screen as its PNG`,
         {skip, timeout: 120000}, async () => {
        assert.strictEqual(missing, null, missing || '');
        const model = Object.keys(c.files)[0];
        const lines = ['key Alt+G', 'key N', 'key Enter', 'key Left', 'key Up', 'dump window.raw',
                       'key S', 'dump after.raw'];
        const native = nativeRun(lines, c.files, model ? [`--model=${model}`] : []);
        assert.strictEqual(native.status, 0, native.out);
        const svgs = Object.keys(native.made).filter((n) => /^orb3d-.*\.svg$/.test(n));
        assert.strictEqual(svgs.length, 1, Object.keys(native.made).join(' '));
        const served = fs.mkdtempSync(path.join(webBuild, 'test-downloads-'));
        try {
            let address = 'orb3d.html?scale=1';
            if (model) {
                fs.writeFileSync(path.join(served, model), c.files[model]);
                address += `&model=${path.basename(served)}/${model}`;
            }
            await withBrowser(playwright, chromiumPath, webBuild, async (context) => {
                const {page, errors} = await open(context, address);
                const desktop = await screen(page);
                for (const key of ['Alt+g', 'n', 'Enter']) {
                    await page.keyboard.press(key);
                }
                await changed(page, desktop, 'the new window');
                for (const key of ['ArrowLeft', 'ArrowUp']) {
                    await page.keyboard.press(key);
                }
                const shown = await screen(page);
                assert.ok(shown.equals(native.dumps['window.raw']), 'the desktop\'s window');

                const svg = await downloadOf(page, () => page.keyboard.press('s'));
                assert.match(svg.name, /^orb3d-\d{8}-\d{6}\.svg$/);
                assert.ok(svg.bytes.equals(native.made[svgs[0]]), 'the desktop\'s SVG');
                assert.ok((await screen(page)).equals(native.dumps['after.raw']),
                          'the picture stays');
                const left = await page.evaluate(
                    () => window.orb3d.module.FS.readdir('/').filter((n) => /^orb3d-/.test(n)));
                assert.deepStrictEqual(left, [], 'the page keeps no copy');

                for (const key of ['F12', 'PrintScreen']) {
                    const png = await downloadOf(page, () => page.keyboard.press(key));
                    assert.match(png.name, /^orb3d-\d{8}-\d{6}\.png$/, key);
                    const picture = await decoded(page, png.bytes);
                    assert.deepStrictEqual([picture.width, picture.height], [640, 480], key);
                    assert.strictEqual(canvasDiffers(picture.rgba, native.dumps['after.raw']), null,
                                       `${key}: the desktop's screen`);
                }
                // The keys are the page's: the program saw none of them.
                assert.ok((await screen(page)).equals(native.dumps['after.raw']));
                assert.deepStrictEqual(errors, []);
            });
        } finally {
            fs.rmSync(served, {recursive: true, force: true});
        }
    });
}

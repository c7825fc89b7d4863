// Every format of the page's set, in the page as on the desktop: files of
// Debian's assimp-testmodels opened by ?model=, by the picker and by a drop
// show the desktop's pixels at the start view and after view keys, with
// the same vertex and face counts; damaged files, a reader that traps or
// hangs, and a file that takes long leave the page running.
//   node --test tests/web/
'use strict';
const assert = require('node:assert');
const crypto = require('crypto');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {pageTools, withBrowser, open, screen, changed} = require('./chromium.js');
const {nativeBuild, webBuild, nativeRun, webRun, nativeCounts, webCounts} =
    require('./model_runs.js');
const {test} = require('./time_limit.js');

const models = '/usr/share/assimp/models';
// Each model with its companions. Where the browser build's library reads a
// file otherwise than Debian's, `differs` says how: `vertices`, a few
// vertices fewer (coordinates that the browser build writes with six
// significant digits fall together), and `pixels`, the pictures' boxes
// compared instead of their pixels.
const sixDigits = 'the browser build writes coordinates with six significant digits';
const set = [
    {kind: 'binary STL', files: ['STL/Wuson.stl'], differs: {why: sixDigits, vertices: 1}},
    {kind: 'ASCII STL', files: ['STL/Spider_ascii.stl']},
    {kind: 'PLY', files: ['PLY/Wuson.ply'], differs: {why: sixDigits, vertices: 1}},
    {kind: 'OFF', files: ['OFF/Cube.off']},
    {
        kind: 'glTF with its buffer and texture',
        files: [
            'glTF2/BoxTextured-glTF/BoxTextured.gltf', 'glTF2/BoxTextured-glTF/BoxTextured0.bin',
            'glTF2/BoxTextured-glTF/CesiumLogoFlat.png'
        ]
    },
    {
        kind: 'GLB',
        files: ['glTF2/2CylinderEngine-glTF-Binary/2CylinderEngine.glb'],
        // Its outline turns on faces seen all but edge-on, which the six
        // digits turn one way or the other: a few pixels of its silhouettes.
        differs: {why: sixDigits, vertices: 591, pixels: true}
    },
    {
        kind: 'glTF of lines only (LINE_LOOP)',
        files: [
            'glTF2/glTF-Asset-Generator/Mesh_PrimitiveMode/Mesh_PrimitiveMode_02.gltf',
            'glTF2/glTF-Asset-Generator/Mesh_PrimitiveMode/Mesh_PrimitiveMode_02.bin'
        ]
    },
    {kind: 'Collada', files: ['Collada/duck.dae']},
    {kind: '3DS', files: ['3DS/fels.3ds']},
    {kind: 'FBX', files: ['FBX/spider.fbx']},
    {kind: 'Blender', files: ['BLEND/HUMAN.blend'], differs: {why: sixDigits, pixels: true}},
    // Read by tinyobjloader in both builds, not by the importer.
    {kind: 'OBJ with its MTL', files: ['OBJ/spider.obj', 'OBJ/spider.mtl'], obj: true},
];

// Outside CI a machine without the browser skips; CI must have it.
const {playwright, chromiumPath, missing, skip} = pageTools(webBuild);

const newGraph = ['key Alt+G', 'key N', 'key Enter'];
const turn = ['key Left', 'key Up', 'key F2'];
// A press on the menu bar's Graph, which shows at once.
const graphTitle = {x: 57, y: 32};

function filesOf(entry) {
    const files = {};
    for (const f of entry.files) {
        files[path.basename(f)] = fs.readFileSync(path.join(models, f));
    }
    return files;
}

// The box of the lit pixels of the first graph window's picture, above its
// status line.
function pictureBox(dump) {
    let x1 = 640, y1 = 480, x2 = -1, y2 = -1;
    for (let y = 76; y < 365; ++y) {
        for (let x = 14; x < 545; ++x) {
            if (dump[y * 640 + x] !== 0) {
                x1 = Math.min(x1, x);
                y1 = Math.min(y1, y);
                x2 = Math.max(x2, x);
                y2 = Math.max(y2, y);
            }
        }
    }
    return [x1, y1, x2, y2];
}

function assertSame(entry, got, want, what) {
    if (!(entry.differs && entry.differs.pixels)) {
        assert.ok(got.equals(want), `${entry.kind}, ${what}: the desktop's pixels`);
        return;
    }
    const a = pictureBox(got), b = pictureBox(want);
    assert.ok(a.every((v, i) => Math.abs(v - b[i]) <= 1),
              `${entry.kind}, ${what}: the picture's box ${a} against the desktop's ${b}` +
                  ` (${entry.differs.why})`);
}

// The files dropped on the canvas, as a file manager drops them.
async function drop(page, files) {
    const given = Object.entries(files).map(([name, bytes]) => [name, bytes.toString('base64')]);
    await page.evaluate((list) => {
        const data = new DataTransfer();
        for (const [name, base64] of list) {
            data.items.add(new File([Uint8Array.from(atob(base64), (c) => c.charCodeAt(0))], name));
        }
        const canvas = document.getElementById('screen');
        canvas.dispatchEvent(new DragEvent('drop', {dataTransfer: data, bubbles: true}));
    }, given);
}

// A folder served beside the pages, for the test's files.
function servedFolder() {
    const dir = fs.mkdtempSync(path.join(webBuild, 'test-formats-'));
    return {dir, url: path.basename(dir)};
}

for (const entry of set) {
    test(`${entry.kind}: the desktop's model by ?model=, the picker and a drop`,
         {skip, timeout: 180000}, async () => {
        assert.strictEqual(missing, null, missing || '');
        const files = filesOf(entry);
        const main = path.basename(entry.files[0]);
        if (!entry.obj) {
            const web = await webCounts(files);
            const native = nativeCounts(path.join(models, entry.files[0]));
            const fewer = (entry.differs && entry.differs.vertices) || 0;
            assert.deepStrictEqual([web[0] + fewer, web[1], web[2]], native,
                                   'the desktop importer\'s vertex, face and corner counts');
        }
        const lines = [
            ...newGraph, 'dump start.raw', ...turn, 'dump turned.raw', `drop ${main}`,
            'dump picked-box.raw', 'key Enter', 'dump picked.raw', `drop ${main}`, 'key Enter',
            'dump dropped.raw'
        ];
        const native = nativeRun(lines, files, [`--model=${main}`]);
        assert.strictEqual(native.status, 0, native.out);
        const expected = native.dumps;
        const served = servedFolder();
        const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'orb3d-picked-'));
        try {
            for (const [name, bytes] of Object.entries(files)) {
                fs.writeFileSync(path.join(served.dir, name), bytes);
                fs.writeFileSync(path.join(scratch, name), bytes);
            }
            const address = 'orb3d.html?scale=1&' +
                Object.keys(files).map((n) => `model=${served.url}/${encodeURIComponent(n)}`).join('&');
            await withBrowser(playwright, chromiumPath, webBuild, async (context) => {
                const {page, errors} = await open(context, address);
                const desktop = await screen(page);
                for (const key of ['Alt+g', 'n', 'Enter']) {
                    await page.keyboard.press(key);
                }
                const start = await changed(page, desktop, '?model=');
                assertSame(entry, start, expected['start.raw'], 'the start view');
                for (const key of ['ArrowLeft', 'ArrowUp', 'F2']) {
                    await page.keyboard.press(key);
                }
                const turned = await screen(page);
                assertSame(entry, turned, expected['turned.raw'], 'after the view keys');

                await page.setInputFiles(
                    '#model-file', Object.keys(files).map((n) => path.join(scratch, n)));
                const box = await changed(page, turned, 'the picker');
                assert.ok(box.equals(expected['picked-box.raw']), 'the picked model asks');
                await page.focus('#screen');
                await page.keyboard.press('Enter');
                const picked = await changed(page, box, 'the picked model');
                assertSame(entry, picked, expected['picked.raw'], 'picked');

                await drop(page, files);
                const dropBox = await changed(page, picked, 'the drop');
                await page.keyboard.press('Enter');
                const dropped = await changed(page, dropBox, 'the dropped model');
                assertSame(entry, dropped, expected['dropped.raw'], 'dropped');
                assert.deepStrictEqual(errors, []);
            });
        } finally {
            fs.rmSync(served.dir, {recursive: true, force: true});
            fs.rmSync(scratch, {recursive: true, force: true});
        }
    });
}

// The screen once it is the one given; fails after 30 s.
async function shows(page, expected, what) {
    const end = Date.now() + 30000;
    while (Date.now() < end) {
        if ((await screen(page)).equals(expected)) {
            return;
        }
        await new Promise((r) => setTimeout(r, 50));
    }
    assert.fail(`${what}: not the desktop's screen`);
}

// The files dropped on the page's desktop, then the screens 1.raw, 2.raw, ...
// of dumps in turn, with Enter between them.
async function dropAndStepThrough(page, files, dumps) {
    await screen(page);
    await drop(page, files);
    const steps = Object.keys(dumps).length;
    for (let step = 1; step <= steps; ++step) {
        await shows(page, dumps[`${step}.raw`], `step ${step}`);
        if (step < steps) {
            await page.keyboard.press('Enter');
        }
    }
}

test('models dropped together with their companions open one after the other, as drops do',
     {skip, timeout: 180000}, async () => {
    assert.strictEqual(missing, null, missing || '');
    const files = {
        ...filesOf(set.find((e) => e.kind === 'OFF')),
        ...filesOf(set.find((e) => e.kind.startsWith('glTF'))),
    };
    const lines = [
        'drop Cube.off', 'drop BoxTextured.gltf', 'dump 1.raw', 'key Enter', 'dump 2.raw',
        'key Enter', 'dump 3.raw', 'key Enter', 'dump 4.raw'
    ];
    const native = nativeRun(lines, files, []);
    assert.strictEqual(native.status, 0, native.out);
    await withBrowser(playwright, chromiumPath, webBuild, async (context) => {
        const {page, errors} = await open(context, 'orb3d.html?scale=1');
        await dropAndStepThrough(page, files, native.dumps);
        // The page keeps the bytes of the model the program read last only.
        const kept = await page.evaluate(() => {
            const fs = window.orb3d.module.FS;
            const names = (dir) => fs.readdir(dir).filter((n) => n !== '.' && n !== '..');
            return names('/models').map((d) => names('/models/' + d));
        });
        assert.deepStrictEqual(kept, [['BoxTextured.gltf']]);
        assert.deepStrictEqual(errors, []);
    });
});

test('a file of a format the page leaves to the desktop is refused as the table says, and the ' +
         'model beside it opens',
     {skip, timeout: 120000}, async () => {
    assert.strictEqual(missing, null, missing || '');
    const files = {
        'AC14-FZK-Haus.ifc': fs.readFileSync(path.join(models, 'IFC/AC14-FZK-Haus.ifc')),
        ...filesOf(set.find((e) => e.kind === 'OFF')),
    };
    // The web build under node: the desktop's program reads the IFC house. The
    // model waiting behind the box opens at the program's next turn after it,
    // which the page's clock gives at its next tick.
    const expected = await webRun(['drop AC14-FZK-Haus.ifc', 'drop Cube.off', 'dump 1.raw',
                                   'key Enter', 'tick 1', 'dump 2.raw', 'key Enter', 'dump 3.raw'],
                                  files, []);
    await withBrowser(playwright, chromiumPath, webBuild, async (context) => {
        const {page, errors} = await open(context, 'orb3d.html?scale=1');
        await dropAndStepThrough(page, files, expected.dumps);
        assert.deepStrictEqual(errors, []);
    });
});

test('a damaged file of each kind: the page says why and goes on', {skip, timeout: 300000},
     async () => {
    assert.strictEqual(missing, null, missing || '');
    const served = servedFolder();
    try {
        await withBrowser(playwright, chromiumPath, webBuild, async (context) => {
            for (const entry of set) {
                const file = entry.files[0];
                const name = path.basename(file);
                const whole = fs.readFileSync(path.join(models, file));
                const damaged = {[name]: whole.subarray(0, Math.floor(whole.length * 0.4))};
                fs.writeFileSync(path.join(served.dir, name), damaged[name]);
                const refused = nativeRun(['key Alt+X'], damaged, [`--model=${name}`]);
                assert.strictEqual(refused.status, 2, `${entry.kind}: damaged for the desktop too`);
                const web = await webRun(['drop ' + name, 'dump box.raw', 'key Enter',
                                          'dump after.raw', 'key Alt+X'], damaged, []);
                assert.strictEqual(web.status, 0, web.out);

                const {page, errors} =
                    await open(context, `orb3d.html?scale=1&model=${served.url}/${name}`);
                await page.waitForFunction(
                    () => window.orb3d.exitStatus !== null || window.orb3d.idle());
                assert.strictEqual(await page.evaluate(() => window.orb3d.exitStatus), null,
                                   `${entry.kind}: the page goes on`);
                const box = await screen(page);
                assert.ok(box.equals(web.dumps['box.raw']), `${entry.kind}: the message box`);
                assert.match(await page.textContent('#status'),
                             new RegExp(`${name.replace('.', '\\.')} cannot be opened; ` +
                                        'the program goes on'));
                await page.keyboard.press('Enter');
                assert.ok((await changed(page, box, entry.kind)).equals(web.dumps['after.raw']),
                          `${entry.kind}: the desktop stays`);
                assert.strictEqual(await page.evaluate(() => window.orb3d.exitStatus), null);
                assert.deepStrictEqual(errors, []);
                await page.close();
            }
        });
    } finally {
        fs.rmSync(served.dir, {recursive: true, force: true});
    }
});

test('a missing model: the box names it as the address does, and the page goes on',
     {skip, timeout: 120000}, async () => {
    assert.strictEqual(missing, null, missing || '');
    // A name the file system would take as it is; the box shows it so.
    const name = 'Wuson(copy).stl';
    const native = nativeRun(['drop ' + name, 'dump box.raw', 'key Enter', 'dump after.raw'], {},
                             []);
    await withBrowser(playwright, chromiumPath, webBuild, async (context) => {
        const {page, errors} =
            await open(context, `orb3d.html?scale=1&model=${encodeURIComponent(name)}`);
        const box = await screen(page);
        assert.ok(box.equals(native.dumps['box.raw']), 'the desktop\'s box for a missing file');
        await page.keyboard.press('Enter');
        assert.ok((await changed(page, box, 'Enter')).equals(native.dumps['after.raw']));
        assert.strictEqual(await page.evaluate(() => window.orb3d.exitStatus), null);
        // The 404 of the fetch is the browser's own console line.
        assert.ok(errors.every((e) => /404/.test(e)), errors.join('\n'));
    });
});

// Readers that never answer, in place of the page's worker, beside the
// desktop's importer doing the same for a file of the same name.
const standInImporter = path.join(nativeBuild, 'tests', 'stand_in_importer');
const standIns = [
    {
        name: 'crash',
        // A wasm function that reaches unreachable.
        body: 'self.onmessage = function () {' +
            ' var code = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1,' +
            ' 0, 7, 5, 1, 1, 102, 0, 0, 10, 5, 1, 3, 0, 0, 11]);' +
            ' new WebAssembly.Instance(new WebAssembly.Module(code)).exports.f(); };',
    },
    {name: 'hang', body: 'self.onmessage = function () { for (;;) {} };'},
];

for (const standIn of standIns) {
    test(`a reader that ends in a ${standIn.name} ends only its worker`, {skip, timeout: 180000},
         async () => {
        assert.strictEqual(missing, null, missing || '');
        const cube = fs.readFileSync(path.join(models, 'OFF/Cube.off'));
        const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'orb3d-picked-'));
        fs.writeFileSync(path.join(scratch, 'Cube.off'), cube);
        fs.writeFileSync(path.join(scratch, standIn.name), 'solid\n');
        const failed = nativeRun([`drop ${standIn.name}`, 'dump box.raw'],
                                 {[standIn.name]: 'solid\n'}, [], standInImporter);
        const read = nativeRun(['drop Cube.off', 'dump box.raw'], {'Cube.off': cube}, []);
        try {
            await withBrowser(playwright, chromiumPath, webBuild, async (context) => {
                const worker = '**/orb3d-reader-worker.js';
                await context.route(worker, (route) => route.fulfill({
                    contentType: 'text/javascript',
                    body: standIn.body,
                }));
                const {page, errors} = await open(context, 'orb3d.html?scale=1');
                const desktop = await screen(page);
                await page.setInputFiles('#model-file', path.join(scratch, standIn.name));
                const box = await changed(page, desktop, 'the failed read');
                assert.ok(box.equals(failed.dumps['box.raw']), 'the desktop\'s box for it');
                await page.focus('#screen');
                await page.keyboard.press('Enter');
                assert.ok((await changed(page, box, 'Enter')).equals(desktop), 'the desktop stays');

                await context.unroute(worker);
                await page.setInputFiles('#model-file', path.join(scratch, 'Cube.off'));
                assert.ok((await changed(page, desktop, 'the next read')).equals(read.dumps['box.raw']),
                          'the next file is read by a fresh worker');
                assert.strictEqual(await page.evaluate(() => window.orb3d.exitStatus), null);
                assert.deepStrictEqual(errors, []);
            });
        } finally {
            fs.rmSync(scratch, {recursive: true, force: true});
        }
    });
}

// The screen as it is now, idle or not.
async function dumpNow(page) {
    return Buffer.from(await page.evaluate(() => {
        const pixels = window.orb3d.dump();
        let text = '';
        for (let i = 0; i < pixels.length; i += 8192) {
            text += String.fromCharCode.apply(null, pixels.subarray(i, i + 8192));
        }
        return btoa(text);
    }), 'base64');
}

// The hint field at the desktop's bottom left, where the program says what it
// does.
function inHintField(i) {
    return i % 640 <= 250 && Math.floor(i / 640) >= 440;
}

test('while a 20 MB file is read the program says so, the page answers, and Esc gives the ' +
         'read up and ends its worker',
     {skip, timeout: 180000}, async () => {
    assert.strictEqual(missing, null, missing || '');
    // A binary STL of 400,000 triangles of random corners, the same each run.
    const count = 400000;
    const stl = Buffer.alloc(84 + 50 * count);
    stl.writeUInt32LE(count, 80);
    const random = crypto.createHash('sha256').update('orb3d').digest();
    let state = random.readUInt32LE(0);
    for (let t = 0; t < count; ++t) {
        for (let k = 0; k < 9; ++k) {
            state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
            stl.writeFloatLE(state / 4294967296, 84 + 50 * t + 12 + 4 * k);
        }
    }
    const native = nativeRun(['dump desktop.raw'], {}, []);
    const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'orb3d-picked-'));
    fs.writeFileSync(path.join(scratch, 'large.stl'), stl);
    try {
        await withBrowser(playwright, chromiumPath, webBuild, async (context) => {
            const {page, errors} = await open(context, 'orb3d.html?scale=1');
            const desktop = await screen(page);
            assert.ok(desktop.equals(native.dumps['desktop.raw']), 'the desktop\'s desktop');
            const [worker] = await Promise.all([
                page.waitForEvent('worker', {timeout: 30000}),
                page.setInputFiles('#model-file', path.join(scratch, 'large.stl')),
            ]);
            const ended = new Promise((resolve) => worker.on('close', resolve));
            // The program's screen says so in its hint field, and nowhere else.
            await page.waitForFunction(
                (before) => window.orb3d.dump().some((v, i) => v !== before[i]), [...desktop]);
            const reading = await dumpNow(page);
            const differing = [...reading.keys()].filter((i) => reading[i] !== desktop[i]);
            assert.ok(differing.length > 0 && differing.every(inHintField),
                      'only the hint field changes');
            assert.strictEqual(await page.textContent('#status'),
                               'Reading large.stl\u2026 (Esc cancels)');

            // The page answers the pointer, the keys and its animation frames;
            // the program leaves the press and the keys alone, as the
            // desktop's does while its importer reads.
            const r = await page.locator('#screen').boundingBox();
            await page.mouse.move(r.x + 300, r.y + 300);
            await page.mouse.click(r.x + graphTitle.x + 0.5, r.y + graphTitle.y + 0.5);
            await page.keyboard.press('Alt+r');
            await page.evaluate(() => new Promise((resolve) => {
                let frames = 0;
                const step = () => (++frames === 10 ? resolve() : requestAnimationFrame(step));
                requestAnimationFrame(step);
            }));
            assert.ok((await dumpNow(page)).equals(reading), 'still reading, nothing else');
            assert.strictEqual(await page.evaluate(() => window.orb3d.idle()), false);

            // Esc reaches the program, which gives the read up: its worker
            // ends, and the desktop is as it was.
            await page.keyboard.press('Escape');
            await ended;
            await page.waitForFunction(
                () => document.getElementById('status').textContent === 'Reading large.stl cancelled.');
            assert.ok((await screen(page)).equals(native.dumps['desktop.raw']), 'the desktop stays');
            assert.strictEqual(await page.evaluate(() => window.orb3d.exitStatus), null);
            assert.deepStrictEqual(errors, []);
        });
    } finally {
        fs.rmSync(scratch, {recursive: true, force: true});
    }
});

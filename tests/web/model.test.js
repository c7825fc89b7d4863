// Model files in the web build: the same OBJ file gives the same dumps under
// node as on the desktop, and the page opens models from its address
// (?model=NAME), from its file picker and from a file dropped on the canvas,
// fetching its readers only when it reads a model. formats.test.js has the
// other formats.
//   node --test tests/web/
'use strict';
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {pageTools, withBrowser, open, screen} = require('./chromium.js');
const {webBuild, nativeRun, webRun, listCounts} = require('./model_runs.js');
const {test, kBrowserLimit} = require('./time_limit.js');
const wuson = '/usr/share/assimp/models/OBJ/WusonOBJ.obj';
// Six quads, one of them turned over, so every edge is drawn.
const cube = 'v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 0 1\nv 1 0 1\nv 1 1 1\nv 0 1 1\n' +
    'f 1 2 3 4\nf 5 6 7 8\nf 1 2 6 5\nf 3 4 8 7\nf 1 5 8 4\nf 2 3 7 6\n';

// Outside CI a machine without the browser skips; CI must have it.
const {playwright, chromiumPath, missing, skip} = pageTools(webBuild);
const inBrowser = {skip, timeout: kBrowserLimit};

const newGraph = ['key Alt+G', 'key N', 'key Enter'];

test('an OBJ file gives the desktop build\'s dumps in the web build', async () => {
    const files = {'WusonOBJ.obj': fs.readFileSync(wuson), 'cube.obj': cube};
    const lines = [
        ...newGraph, 'dump new.raw', 'key Left', 'key Up', 'dump turned.raw', 'key F2',
        'key Right', 'key Right', 'key Right', 'dump near.raw', 'drop cube.obj', 'dump box.raw',
        'key Enter', 'key Down', 'dump cube.raw', 'key Alt+X'
    ];
    const native = nativeRun(lines, files, ['--model=WusonOBJ.obj']);
    const web = await webRun(lines, files, ['--model=WusonOBJ.obj']);
    assert.strictEqual(native.status, 0, native.out);
    assert.strictEqual(web.status, native.status);
    assert.strictEqual(web.out.replace(/\n$/, ''), native.out.replace(/\n$/, ''));
    for (const name of Object.keys(native.dumps)) {
        assert.ok(web.dumps[name].equals(native.dumps[name]), `${name} differs`);
    }
});

// The page's column of the table of formats is true to the browser build of
// the importer library: of Debian's assimp-testmodels, each format the page
// reads has a file it reads (with the files of its folder as companions),
// and it reads no file of the formats it leaves to the desktop.
test('the page reads the formats the table gives it and none of the others',
     {timeout: 300000}, async () => {
    const formats = require(path.join(webBuild, 'orb3d-formats.js'));
    const reading = require(path.join(webBuild, 'orb3d-reader-worker.js'));
    await reading.loadReaders(true);
    const models = '/usr/share/assimp/models';
    const files = fs.readdirSync(models, {recursive: true})
                      .map((f) => path.join(models, f))
                      .filter((f) => fs.statSync(f).isFile())
                      .sort();
    const reads = (f) => {
        const folder = path.dirname(f);
        const task = {name: path.basename(f), files: {}};
        task.files[task.name] = new Uint8Array(fs.readFileSync(f)).buffer;
        task.lookup = (name) => {
            const found = fs.readdirSync(folder).find((n) => n.toLowerCase() === name.toLowerCase());
            return found ? fs.readFileSync(path.join(folder, found)) : null;
        };
        return Array.isArray(listCounts(reading.readNow(task)));
    };
    for (const format of formats) {
        const own = files.filter((f) => formats.of(path.basename(f)) === format);
        if (format.page) {
            assert.ok(own.some(reads), `${format.name}: the page reads none of the test models`);
        } else {
            assert.deepStrictEqual(own.filter(reads), [],
                                   `${format.name}: the page reads these after all`);
        }
    }
});

test('a model of a format the page does not read is refused as the table says', async () => {
    const name = 'AC14-FZK-Haus.ifc';
    const house = fs.readFileSync(path.join('/usr/share/assimp/models/IFC', name));
    const web = await webRun(['dump s.raw'], {[name]: house}, [`--model=${name}`]);
    assert.strictEqual(web.status, 2, web.out);
    assert.match(web.out, new RegExp(`orb3d: ${name.replace('.', '\\.')}: the page does not read ` +
                                     'Industry Foundation Classes files \\(the desktop program does\\)'));
});

test('every lines mode, up axis and view key gives the desktop build\'s dumps', async () => {
    const lines = fs.readFileSync('/usr/share/assimp/models/OBJ/testline.obj');
    const files = {'WusonOBJ.obj': fs.readFileSync(wuson), 'cube.obj': cube, 'lines.obj': lines};
    const steps = [
        ...newGraph, 'dump auto.raw', 'key L', 'dump l1.raw', 'key L', 'dump l2.raw', 'key L',
        'dump l3.raw', 'key L', 'dump l4.raw', 'key U', 'dump u1.raw', 'key U', 'key U',
        'dump u3.raw', 'key C', 'key Left', 'key Down', 'dump turned.raw', 'key Home',
        'dump home.raw', 'drop lines.obj', 'key Enter', 'dump lines.raw', 'key L', 'dump lines-l.raw',
        'drop cube.obj', 'key Enter', 'dump cube.raw', 'key L', 'dump cube-l.raw', 'key Alt+X'
    ];
    for (const switches of [['--model=WusonOBJ.obj'],
                            ['--model=WusonOBJ.obj', '--model-lines=outline', '--model-up=-z'],
                            ['--model=cube.obj', '--model-faces=front', '--model-crease=10']]) {
        const native = nativeRun(steps, files, switches);
        const web = await webRun(steps, files, switches);
        assert.strictEqual(native.status, 0, native.out);
        assert.strictEqual(web.status, native.status);
        for (const name of Object.keys(native.dumps)) {
            assert.ok(web.dumps[name].equals(native.dumps[name]), `${switches}: ${name} differs`);
        }
    }
});

// What the importer's list carries besides faces: the up axis its format
// gives (SMD stands on z, pixel for pixel the desktop's), and the
// materials' colours (the engine's, whose coordinates the browser build
// rounds to six digits: the same colours on about as many pixels).
test('the page\'s importer hands over the up axis and the colours as the desktop\'s', async () => {
    const smd = {'WusonSMD.smd': fs.readFileSync('/usr/share/assimp/models/SMD/WusonSMD.smd')};
    const steps = [...newGraph, 'dump start.raw', 'key Left', 'key Up', 'dump turned.raw',
                   'key Alt+X'];
    let native = nativeRun(steps, smd, ['--model=WusonSMD.smd']);
    let web = await webRun(steps, smd, ['--model=WusonSMD.smd']);
    assert.strictEqual(native.status, 0, native.out);
    for (const name of Object.keys(native.dumps)) {
        assert.ok(web.dumps[name].equals(native.dumps[name]), `SMD: ${name} differs`);
    }
    const engine = {'engine.glb': fs.readFileSync(
        '/usr/share/assimp/models/glTF2/2CylinderEngine-glTF-Binary/2CylinderEngine.glb')};
    const switches = ['--model=engine.glb', '--model-colours=file', '--model-lines=all'];
    native = nativeRun(steps, engine, switches);
    web = await webRun(steps, engine, switches);
    assert.strictEqual(native.status, 0, native.out);
    const counts = (dump) => {
        const n = new Array(16).fill(0);
        for (let y = 76; y < 365; ++y) {
            for (let x = 14; x < 545; ++x) {
                ++n[dump[y * 640 + x]];
            }
        }
        return n;
    };
    const want = counts(native.dumps['start.raw']), got = counts(web.dumps['start.raw']);
    assert.ok(want.filter((n, c) => c !== 0 && n > 0).length >= 3, 'the engine shows its colours');
    for (let c = 1; c < 16; ++c) {
        assert.ok(Math.abs(got[c] - want[c]) <= want[c] / 50 + 5,
                  `colour ${c}: ${got[c]} pixels against the desktop's ${want[c]}`);
    }
});

test('a page without its model readers says so and starts nothing', async () => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'orb3d-no-reader-'));
    try {
        for (const name of ['orb3d.js', 'orb3d.wasm']) {
            fs.copyFileSync(path.join(webBuild, name), path.join(dir, name));
        }
        const web = await webRun(['dump s.raw'], {'cube.obj': cube}, ['--model=cube.obj'], dir);
        assert.strictEqual(web.status, 2, web.out);
        assert.match(web.out,
                     /orb3d: cube\.obj: cannot read it: the model readers could not be loaded/);
        assert.deepStrictEqual(web.dumps, {}, 'nothing started');
    } finally {
        fs.rmSync(dir, {recursive: true, force: true});
    }
});

test('the page opens a model from its address, its picker and a drop', inBrowser, async () => {
    assert.strictEqual(missing, null, missing || '');
    const served = path.join(webBuild, 'test-models');
    const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'orb3d-picked-'));
    fs.mkdirSync(served, {recursive: true});
    fs.copyFileSync(wuson, path.join(served, 'WusonOBJ.obj'));
    fs.writeFileSync(path.join(scratch, 'cube.obj'), cube);
    try {
        const lines = [
            ...newGraph, 'dump new.raw', 'drop cube.obj', 'dump cube-box.raw', 'key Enter',
            'dump cube.raw', 'drop second.obj', 'dump second-box.raw', 'key Enter',
            'dump second.raw'
        ];
        const expected = nativeRun(
            lines,
            {'WusonOBJ.obj': fs.readFileSync(wuson), 'cube.obj': cube,
             'second.obj': fs.readFileSync(wuson)},
            ['--model=WusonOBJ.obj']).dumps;
        await withBrowser(playwright, chromiumPath, webBuild, async (context) => {
            const {page, errors} =
                await open(context, 'orb3d.html?scale=1&model=test-models/WusonOBJ.obj');
            // Waits until the page shows the screen; false after 20 s.
            async function shows(name) {
                const end = Date.now() + 20000;
                while (Date.now() < end) {
                    if ((await screen(page)).equals(expected[name])) {
                        return true;
                    }
                    await new Promise((r) => setTimeout(r, 50));
                }
                return false;
            }
            await screen(page);
            for (const key of ['Alt+g', 'n', 'Enter']) {
                await page.keyboard.press(key);
            }
            assert.ok(await shows('new.raw'), '?model= shows the model');

            await page.setInputFiles('#model-file', path.join(scratch, 'cube.obj'));
            assert.ok(await shows('cube-box.raw'), 'the picked file asks for confirmation');
            await page.focus('#screen');
            await page.keyboard.press('Enter');
            assert.ok(await shows('cube.raw'), 'the picked file opens');

            const bytes = fs.readFileSync(wuson).toString('latin1');
            await page.evaluate((text) => {
                const data = new DataTransfer();
                const raw = Uint8Array.from(text, (c) => c.charCodeAt(0));
                data.items.add(new File([raw], 'second.obj'));
                const canvas = document.getElementById('screen');
                canvas.dispatchEvent(new DragEvent('drop', {dataTransfer: data, bubbles: true}));
            }, bytes);
            assert.ok(await shows('second-box.raw'), 'the dropped file asks for confirmation');
            await page.keyboard.press('Enter');
            assert.ok(await shows('second.raw'), 'the dropped file opens');
            assert.deepStrictEqual(errors, []);
        });
    } finally {
        fs.rmSync(served, {recursive: true, force: true});
        fs.rmSync(scratch, {recursive: true, force: true});
    }
});

test('the page fetches its readers only once a model is opened, the importer for other formats',
     {skip, timeout: 120000}, async () => {
    assert.strictEqual(missing, null, missing || '');
    const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'orb3d-picked-'));
    fs.writeFileSync(path.join(scratch, 'cube.obj'), cube);
    fs.copyFileSync('/usr/share/assimp/models/OFF/Cube.off', path.join(scratch, 'Cube.off'));
    try {
        await withBrowser(playwright, chromiumPath, webBuild, async (context) => {
            const fetched = [];
            context.on('request', (r) => {
                const name = new URL(r.url()).pathname.split('/').pop();
                if (/^(orb3d-reader|assimpjs)/.test(name)) {
                    fetched.push(name);
                }
            });
            const {page, errors} = await open(context, 'orb3d.html?scale=1');
            // Waits until the screen is no longer the one given; false after 20 s.
            async function changes(from) {
                const end = Date.now() + 20000;
                while (Date.now() < end) {
                    if (!(await screen(page)).equals(from)) {
                        return true;
                    }
                    await new Promise((r) => setTimeout(r, 50));
                }
                return false;
            }
            const desktop = await screen(page);
            assert.deepStrictEqual(fetched, [], 'the desktop needs no reader');
            await page.setInputFiles('#model-file', path.join(scratch, 'cube.obj'));
            assert.ok(await changes(desktop), 'the picked OBJ file is read');
            assert.deepStrictEqual(fetched.sort(),
                                   ['orb3d-reader-worker.js', 'orb3d-reader.js', 'orb3d-reader.wasm']);
            const box = await screen(page);
            await page.focus('#screen');
            await page.keyboard.press('Enter');
            const opened = await screen(page);
            await page.setInputFiles('#model-file', path.join(scratch, 'Cube.off'));
            assert.ok(await changes(opened), 'the picked OFF file is read');
            assert.ok(!box.equals(desktop));
            assert.deepStrictEqual(fetched.filter((n) => n.startsWith('assimpjs')).sort(),
                                   ['assimpjs.js', 'assimpjs.wasm']);
            assert.deepStrictEqual(errors, []);
        });
    } finally {
        fs.rmSync(scratch, {recursive: true, force: true});
    }
});

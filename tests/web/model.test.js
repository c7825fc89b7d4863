// Model files in the web build: the same OBJ file gives the same dumps under
// node as on the desktop, and the page opens models from its address
// (?model=NAME), from its file picker and from a file dropped on the canvas.
//   node --test tests/web/
'use strict';
const assert = require('node:assert');
const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {findChromium, loadPlaywright, withBrowser, open, screen} = require('./chromium.js');
const {test, kBrowserLimit, kChild} = require('./time_limit.js');

const top = path.resolve(__dirname, '..', '..');
const nativeBuild = process.env.ORB3D_BUILD || path.join(top, 'build');
const webBuild = process.env.ORB3D_WEB_BUILD || path.join(top, 'build-web');
const wuson = '/usr/share/assimp/models/OBJ/WusonOBJ.obj';
// Six quads, one of them turned over, so every edge is drawn.
const cube = 'v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 0 1\nv 1 0 1\nv 1 1 1\nv 0 1 1\n' +
    'f 1 2 3 4\nf 5 6 7 8\nf 1 2 6 5\nf 3 4 8 7\nf 1 5 8 4\nf 2 3 7 6\n';

const playwright = loadPlaywright(webBuild);
const chromiumPath = findChromium();
const missing = !playwright ? 'playwright-core is not installed (./setup.sh web)' :
                              (!chromiumPath ? 'no chromium on PATH' : null);
const skip = missing !== null && process.env.CI !== 'true' ? missing : false;
const inBrowser = {skip, timeout: kBrowserLimit};

// Runs a script in a fresh folder holding the model files; the dumps by name.
function nativeRun(lines, files, switches) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'orb3d-models-'));
    try {
        for (const [name, bytes] of Object.entries(files)) {
            fs.writeFileSync(path.join(dir, name), bytes);
        }
        fs.writeFileSync(path.join(dir, 'script.txt'), lines.join('\n') + '\n');
        let status = 0;
        let out = '';
        try {
            out = execFileSync(
                path.join(nativeBuild, 'orb3d'), ['--script=script.txt', ...switches],
                {cwd: dir, encoding: 'latin1', stdio: ['ignore', 'pipe', 'pipe'], ...kChild});
        } catch (e) {
            status = e.status;
            out = e.stdout + e.stderr;
        }
        const dumps = {};
        for (const line of lines.filter((l) => l.startsWith('dump '))) {
            dumps[line.slice(5)] = fs.readFileSync(path.join(dir, line.slice(5)));
        }
        return {status, out, dumps};
    } finally {
        fs.rmSync(dir, {recursive: true, force: true});
    }
}

// The same under node, the files in the module's working folder; the program
// from the folder given, the web build by default.
async function webRun(lines, files, switches, programDir = webBuild) {
    const programJs = path.join(programDir, 'orb3d.js');
    const factory = require(programJs);
    let out = '';
    let module = null;
    const status = await new Promise((resolve, reject) => {
        factory({
            arguments: ['--script=script.txt', ...switches],
            wasmBinary: fs.readFileSync(programJs.replace(/\.js$/, '.wasm')),
            print: (t) => {
                out += t + '\n';
            },
            printErr: (t) => {
                out += t + '\n';
            },
            preRun: [(m) => {
                m.FS.writeFile('script.txt', lines.join('\n') + '\n');
                for (const [name, bytes] of Object.entries(files)) {
                    m.FS.writeFile(name, bytes);
                }
            }],
            quit: (code) => resolve(code),
        }).then((m) => {
            module = m;
        }, reject);
    });
    await new Promise((r) => setImmediate(r));
    const dumps = {};
    for (const line of lines.filter((l) => l.startsWith('dump '))) {
        // A run that ended before the line wrote nothing.
        if (module.FS.analyzePath(line.slice(5)).exists) {
            dumps[line.slice(5)] = Buffer.from(module.FS.readFile(line.slice(5)));
        }
    }
    return {status, out, dumps};
}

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

test('the page reads OBJ only, and says so for other formats', async () => {
    const web = await webRun(['dump s.raw'], {'Wuson.stl': fs.readFileSync(wuson)},
                             ['--model=Wuson.stl']);
    assert.strictEqual(web.status, 2);
    assert.match(web.out, /orb3d: Wuson\.stl: the page opens OBJ files only/);
    assert.deepStrictEqual(web.dumps, {}, 'nothing started');
});

test('a page without its OBJ reader says so and starts nothing', async () => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'orb3d-no-reader-'));
    try {
        for (const name of ['orb3d.js', 'orb3d.wasm']) {
            fs.copyFileSync(path.join(webBuild, name), path.join(dir, name));
        }
        const web = await webRun(['dump s.raw'], {'cube.obj': cube}, ['--model=cube.obj'], dir);
        assert.strictEqual(web.status, 2, web.out);
        assert.match(web.out, /orb3d: cube\.obj: cannot read it: the OBJ reader could not be loaded/);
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

test('the page fetches its OBJ reader only once a model is opened', inBrowser, async () => {
    assert.strictEqual(missing, null, missing || '');
    const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'orb3d-picked-'));
    fs.writeFileSync(path.join(scratch, 'cube.obj'), cube);
    try {
        await withBrowser(playwright, chromiumPath, webBuild, async (context) => {
            const reader = [];
            context.on('request', (r) => {
                if (/\/orb3d-obj\.(js|wasm)$/.test(new URL(r.url()).pathname)) {
                    reader.push(r.url());
                }
            });
            const {page, errors} = await open(context, 'orb3d.html?scale=1');
            const desktop = await screen(page);
            assert.deepStrictEqual(reader, [], 'the desktop needs no reader');
            const asked = page.waitForRequest(/\/orb3d-obj\.wasm$/);
            await page.setInputFiles('#model-file', path.join(scratch, 'cube.obj'));
            await asked;
            const end = Date.now() + 20000;
            while ((await screen(page)).equals(desktop) && Date.now() < end) {
                await new Promise((r) => setTimeout(r, 50));
            }
            assert.ok(!(await screen(page)).equals(desktop), 'the picked file is read');
            assert.deepStrictEqual(errors, []);
        });
    } finally {
        fs.rmSync(scratch, {recursive: true, force: true});
    }
});

// The page's model readers, run by hand after ./setup.sh web:
//   node bench/web_model_bench.js
// the sizes of the readers' files raw and gzipped, and the time from a drop
// until the program shows the "OK,You Opened a New Graph" box: the first
// OBJ file of a page (the worker and the OBJ reader fetched), the first
// other file (the importer fetched as well), the same file again, and a
// 20 MB binary STL; beside them the desktop build's importer on the same
// files (build/, or ORB3D_NATIVE_BUILD). Medians of five page loads.
'use strict';
const {execFileSync} = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {findChromium, loadPlaywright, withBrowser, open, screen} = require('../tests/web/chromium.js');

const top = path.resolve(__dirname, '..');
const webBuild = process.env.ORB3D_WEB_BUILD || path.join(top, 'build-web');
const nativeBuild = process.env.ORB3D_NATIVE_BUILD || path.join(top, 'build');
const models = '/usr/share/assimp/models';
const runs = 5;

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
}

// A binary STL of count triangles of random corners, the same each run.
function largeStl(count) {
    const stl = Buffer.alloc(84 + 50 * count);
    stl.writeUInt32LE(count, 80);
    let state = 12345;
    for (let t = 0; t < count; ++t) {
        for (let k = 0; k < 9; ++k) {
            state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
            stl.writeFloatLE(state / 4294967296, 84 + 50 * t + 12 + 4 * k);
        }
    }
    return stl;
}

// Milliseconds from a drop of the file until the screen changes, measured
// in the page.
async function dropToBox(page, name, bytes) {
    await screen(page);
    return page.evaluate(([fileName, base64]) => new Promise((resolve) => {
        const raw = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
        const before = window.orb3d.dump();
        const data = new DataTransfer();
        data.items.add(new File([raw], fileName));
        const start = performance.now();
        document.getElementById('screen').dispatchEvent(
            new DragEvent('drop', {dataTransfer: data, bubbles: true}));
        (function poll() {
            const now = window.orb3d.dump();
            if (window.orb3d.idle() && now.some((v, i) => v !== before[i])) {
                resolve(performance.now() - start);
            } else {
                setTimeout(poll, 1);
            }
        })();
    }), [name, bytes.toString('base64')]);
}

function nativeImport(file) {
    const start = process.hrtime.bigint();
    execFileSync(path.join(nativeBuild, 'orb3d-import'), [file], {maxBuffer: 1 << 30});
    return Number(process.hrtime.bigint() - start) / 1e6;
}

async function main() {
    for (const name of ['orb3d-reader-worker.js', 'orb3d-reader.js', 'orb3d-reader.wasm',
                        'assimpjs.js', 'assimpjs.wasm', 'orb3d.wasm']) {
        const bytes = fs.readFileSync(path.join(webBuild, name));
        console.log(`${name}: ${bytes.length} bytes, ${zlib.gzipSync(bytes, {level: 9}).length} gzipped`);
    }
    const obj = fs.readFileSync(path.join(models, 'OBJ/spider.obj'));
    const stl = fs.readFileSync(path.join(models, 'STL/Wuson.stl'));
    const large = largeStl(400000);
    const largeFile = path.join(webBuild, 'bench-large.stl');
    fs.writeFileSync(largeFile, large);
    const times = {objFirst: [], otherFirst: [], otherAgain: [], large: []};
    try {
        await withBrowser(loadPlaywright(webBuild), findChromium(), webBuild, async (context) => {
            for (let i = 0; i < runs; ++i) {
                const {page} = await open(context, 'orb3d.html?scale=1');
                times.objFirst.push(await dropToBox(page, 'spider.obj', obj));
                await page.keyboard.press('Escape');
                times.otherFirst.push(await dropToBox(page, 'Wuson.stl', stl));
                await page.keyboard.press('Escape');
                times.otherAgain.push(await dropToBox(page, 'Wuson.stl', stl));
                await page.keyboard.press('Escape');
                times.large.push(await dropToBox(page, 'large.stl', large));
                await page.close();
            }
        });
        const native = {
            obj: median([...Array(runs)].map(() => nativeImport(path.join(models, 'OBJ/spider.obj')))),
            stl: median([...Array(runs)].map(() => nativeImport(path.join(models, 'STL/Wuson.stl')))),
            large: median([...Array(runs)].map(() => nativeImport(largeFile))),
        };
        const ms = (v) => `${v.toFixed(0)} ms`;
        console.log(`first OBJ (spider.obj, 106 KB): ${ms(median(times.objFirst))}`);
        console.log(`first other file (Wuson.stl, 187 KB): ${ms(median(times.otherFirst))}`);
        console.log(`the same file again: ${ms(median(times.otherAgain))}` +
                    ` (desktop importer ${ms(native.stl)})`);
        console.log(`20 MB binary STL: ${ms(median(times.large))} (desktop importer ${ms(native.large)})`);
        console.log(`desktop importer on spider.obj, for reference: ${ms(native.obj)}`);
    } finally {
        fs.rmSync(largeFile, {force: true});
    }
}

main().catch((e) => {
    console.error(e);
    process.exitCode = 1;
});

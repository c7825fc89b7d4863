// The extended real's cost in the web build against the x87, run by hand
// after ./setup.sh web:
//   node bench/extended_bench.js
// the checksum program of tests/web/extended_check.cpp (eleven operations a
// round, with their operands made and folded) run natively and under node;
// medians of five runs.
'use strict';
const {execFileSync} = require('child_process');
const path = require('path');

const top = path.resolve(__dirname, '..');
const nativeBuild = process.env.ORB3D_BUILD || path.join(top, 'build');
const webBuild = process.env.ORB3D_WEB_BUILD || path.join(top, 'build-web');
const rounds = '1000000';
const runs = 5;

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
}

function timed(file, args) {
    const times = [];
    let output = '';
    for (let i = 0; i < runs; ++i) {
        const start = process.hrtime.bigint();
        output = execFileSync(file, args, {encoding: 'utf8'});
        times.push(Number(process.hrtime.bigint() - start) / 1e6);
    }
    return {ms: median(times), output};
}

const x87 = timed(path.join(nativeBuild, 'tests', 'extended_check'), [rounds]);
// This module loads its wasm itself, which node's fetch cannot do from a file.
const wasm = timed(process.execPath, [
    '--no-experimental-fetch', path.join(webBuild, 'tests', 'extended_check.js'), rounds]);
if (wasm.output !== x87.output) {
    throw new Error('the web build\'s checksums differ from the x87\'s');
}
console.log(`${rounds} rounds natively (x87): ${x87.ms.toFixed(0)} ms`);
console.log(`${rounds} rounds in wasm under node: ${wasm.ms.toFixed(0)} ms`);

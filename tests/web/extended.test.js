// The extended real of the web build against the x87: the same random and
// near-tie calculations give the same checksums in both builds.
//   node --test tests/web/
'use strict';
const assert = require('node:assert');
const {execFileSync} = require('child_process');
const path = require('path');
const {test, kChild} = require('./time_limit.js');

const top = path.resolve(__dirname, '..', '..');
const nativeBuild = process.env.ORB3D_BUILD || path.join(top, 'build');
const webBuild = process.env.ORB3D_WEB_BUILD || path.join(top, 'build-web');

test('a million rounds of extended-real operations agree with the x87', () => {
    const count = '1000000';
    const x87 = execFileSync(
        path.join(nativeBuild, 'tests', 'extended_check'), [count], {encoding: 'utf8', ...kChild});
    // This module loads its wasm itself, which node's fetch cannot do from a file.
    const wasm = execFileSync(
        process.execPath,
        ['--no-experimental-fetch', path.join(webBuild, 'tests', 'extended_check.js'), count],
        {encoding: 'utf8', ...kChild});
    assert.match(x87, /^add [0-9a-f]{16}\n/);
    assert.strictEqual(wasm, x87);
});

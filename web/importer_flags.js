// The importer library's browser build (npm assimpjs, the version setup.sh
// pins) as the page uses it: the same post-processing as the desktop's
// importer. The build reads every file with its own fixed flags, which
// triangulate the faces and join vertices by their normals and texture
// coordinates too; the desktop's importer keeps polygons as the file gives
// them and only applies the node transforms (aiProcess_PreTransformVertices).
// The flags are a constant argument of the build's two calls of
// Importer::ReadFile, which this sets to the desktop's, in the same four
// bytes. Any other file than the pinned one is refused.
//   node importer_flags.js DIST_FOLDER OUT_FOLDER
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const pinned = {
    'assimpjs.js': 'b9a7702a2156c2b060fb2ba1cf67a25bd2105b7f63774ff9e66ad91ce3e98ff1',
    'assimpjs.wasm': '4dec0cd7963531ff8df7f3e99665473454ad47e612a643c3c58f9602d2f08a41',
};
// i32.const of aiProcess_Triangulate | aiProcess_GenUVCoords |
// aiProcess_JoinIdenticalVertices | aiProcess_SortByPType (0x4800A), and of
// aiProcess_PreTransformVertices (0x100) in as many bytes.
const theirs = Buffer.from([0x41, 0x8A, 0x80, 0x12]);
const ours = Buffer.from([0x41, 0x80, 0x82, 0x00]);
const calls = 2;

const [dist, out] = process.argv.slice(2);
const files = {};
for (const [name, sum] of Object.entries(pinned)) {
    files[name] = fs.readFileSync(path.join(dist, name));
    const got = crypto.createHash('sha256').update(files[name]).digest('hex');
    if (got !== sum) {
        console.error(`importer_flags.js: ${name} is not the pinned build (sha256 ${got})`);
        process.exit(1);
    }
}
const wasm = Buffer.from(files['assimpjs.wasm']);
let found = 0;
for (let at = wasm.indexOf(theirs); at >= 0; at = wasm.indexOf(theirs, at + 1)) {
    ours.copy(wasm, at);
    ++found;
}
if (found !== calls) {
    console.error(`importer_flags.js: ${found} places of the flags, not ${calls}`);
    process.exit(1);
}
fs.mkdirSync(out, {recursive: true});
fs.writeFileSync(path.join(out, 'assimpjs.wasm'), wasm);
fs.writeFileSync(path.join(out, 'assimpjs.js'), files['assimpjs.js']);

// Scripted runs of both builds with model files, for the model tests: the
// desktop build in a fresh folder holding the files, the web build under
// node with the files in its module's working folder; the dumps by name.
'use strict';
const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {runModule} = require('./node_run.js');
const {kChild} = require('./time_limit.js');

const top = path.resolve(__dirname, '..', '..');
const nativeBuild = process.env.ORB3D_BUILD || path.join(top, 'build');
const webBuild = process.env.ORB3D_WEB_BUILD || path.join(top, 'build-web');

// Runs a script in a fresh folder holding the model files; the dumps by
// name, and the other files the run made there (the S key's pictures). With
// an importer, a copy of the program runs there beside it.
function nativeRun(lines, files, switches, importer = null) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'orb3d-models-'));
    try {
        for (const [name, bytes] of Object.entries(files)) {
            fs.writeFileSync(path.join(dir, name), bytes);
        }
        let program = path.join(nativeBuild, 'orb3d');
        if (importer !== null) {
            fs.copyFileSync(program, path.join(dir, 'orb3d'));
            fs.copyFileSync(importer, path.join(dir, 'orb3d-import'));
            fs.chmodSync(path.join(dir, 'orb3d'), 0o755);
            fs.chmodSync(path.join(dir, 'orb3d-import'), 0o755);
            program = path.join(dir, 'orb3d');
        }
        fs.writeFileSync(path.join(dir, 'script.txt'), lines.join('\n') + '\n');
        let status = 0;
        let out = '';
        try {
            out = execFileSync(
                program, ['--script=script.txt', ...switches],
                {cwd: dir, encoding: 'latin1', stdio: ['ignore', 'pipe', 'pipe'], ...kChild});
        } catch (e) {
            status = e.status;
            out = e.stdout + e.stderr;
        }
        const dumps = {};
        for (const line of lines.filter((l) => l.startsWith('dump '))) {
            dumps[line.slice(5)] = fs.readFileSync(path.join(dir, line.slice(5)));
        }
        const made = {};
        const known = new Set(
            [...Object.keys(files), ...Object.keys(dumps), 'script.txt', 'orb3d', 'orb3d-import']);
        for (const name of fs.readdirSync(dir).filter((n) => !known.has(n))) {
            made[name] = fs.readFileSync(path.join(dir, name));
        }
        return {status, out, dumps, made};
    } finally {
        fs.rmSync(dir, {recursive: true, force: true});
    }
}

// The same under node, the files in the module's working folder; the program
// from the folder given, the web build by default.
async function webRun(lines, files, switches, programDir = webBuild) {
    const {status, output, module} = await runModule(
        path.join(programDir, 'orb3d.js'), ['--script=script.txt', ...switches],
        {...files, 'script.txt': lines.join('\n') + '\n'});
    const dumps = {};
    for (const line of lines.filter((l) => l.startsWith('dump '))) {
        // A run that ended before the line wrote nothing.
        if (module.FS.analyzePath(line.slice(5)).exists) {
            dumps[line.slice(5)] = Buffer.from(module.FS.readFile(line.slice(5)));
        }
    }
    return {status, out: output, dumps};
}

// The plain list's format, as the web build wrote it from model/mesh_wire.h.
function listFormat() {
    const text = fs.readFileSync(path.join(webBuild, 'orb3d-mesh-list.js'), 'utf8');
    return new Function(text + '\nreturn orb3dMeshList;')();
}

// The vertex, face and corner counts of a plain list, or its error text.
function listCounts(list) {
    const bytes = Buffer.from(list);
    const format = listFormat();
    if (bytes[0] !== format.meshTag.charCodeAt(0)) {
        return bytes.toString('latin1');
    }
    const field = format.field;
    return [bytes.readUInt32LE(field.vertices), bytes.readUInt32LE(field.faces),
            bytes.readUInt32LE(field.corners)];
}

// The counts the desktop's importer gives for a file.
function nativeCounts(file) {
    return listCounts(
        execFileSync(path.join(nativeBuild, 'orb3d-import'), [file],
                     {maxBuffer: 1 << 30, ...kChild}));
}

// The counts the page's readers give for a file and its companions, read
// under node as the page's worker reads them.
async function webCounts(files) {
    const reading = require(path.join(webBuild, 'orb3d-reader-worker.js'));
    await reading.loadReaders(true);
    const task = {name: Object.keys(files)[0], files: {}};
    for (const [name, bytes] of Object.entries(files)) {
        task.files[name] = new Uint8Array(bytes).buffer;
    }
    return listCounts(reading.readNow(task));
}

module.exports = {nativeBuild, webBuild, nativeRun, webRun, listCounts, nativeCounts, webCounts};

// Runs a web build's program under node on a script, as the desktop build's
// --script=FILE does: the script goes into the module's file system, the
// dumps it writes come back out into a folder.
//   node node_run.js PROGRAM.js SCRIPT OUTDIR [switch...]
'use strict';
const fs = require('fs');
const path = require('path');

// Runs the program of programJs with the switches, the files ({NAME:
// bytes}) in its module's working folder, to its end; its exit status, its
// console text and the module, whose file system holds what it wrote.
async function runModule(programJs, switches, files) {
    const factory = require(path.resolve(programJs));
    let output = '';
    let module = null;
    const status = await new Promise((resolve, reject) => {
        factory({
            arguments: switches,
            // Handed over here, the module need not fetch its wasm.
            wasmBinary: fs.readFileSync(programJs.replace(/\.js$/, '.wasm')),
            print: (t) => {
                output += t + '\n';
            },
            printErr: (t) => {
                output += t + '\n';
            },
            preRun: [(m) => {
                for (const [name, bytes] of Object.entries(files)) {
                    m.FS.writeFile(name, bytes);
                }
            }],
            // The module would end node itself at the program's end.
            quit: (code) => resolve(code),
        }).then((m) => {
            module = m;
        }, reject);
    });
    // onExit may come before the factory's promise has settled.
    await new Promise((r) => setImmediate(r));
    return {status, output, module};
}

async function runScript(programJs, scriptFile, outDir, switches) {
    const script = fs.readFileSync(scriptFile, 'utf8');
    const dumps = [];
    for (const line of script.split('\n')) {
        const m = /^\s*dump\s+(\S+)/.exec(line);
        if (m) {
            dumps.push(m[1]);
        }
    }
    const {status, output, module} =
        await runModule(programJs, ['--script=script.txt', ...switches], {'script.txt': script});
    fs.mkdirSync(outDir, {recursive: true});
    for (const name of dumps) {
        fs.writeFileSync(path.join(outDir, path.basename(name)), module.FS.readFile(name));
    }
    return {status, output};
}

module.exports = {runModule, runScript};

if (require.main === module) {
    const [programJs, scriptFile, outDir, ...switches] = process.argv.slice(2);
    runScript(programJs, scriptFile, outDir, switches)
        .then(
            ({status, output}) => {
                process.stdout.write(output);
                process.exitCode = status;
            },
            (e) => {
                console.error(e);
                process.exitCode = 3;
            });
}

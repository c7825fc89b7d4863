// Runs a web build's program under node on a script, as the desktop build's
// --script=FILE does: the script goes into the module's file system, the
// dumps it writes come back out into a folder.
//   node node_run.js PROGRAM.js SCRIPT OUTDIR [switch...]
'use strict';
const fs = require('fs');
const path = require('path');

async function runScript(programJs, scriptFile, outDir, switches) {
    const factory = require(path.resolve(programJs));
    const script = fs.readFileSync(scriptFile, 'utf8');
    const dumps = [];
    for (const line of script.split('\n')) {
        const m = /^\s*dump\s+(\S+)/.exec(line);
        if (m) {
            dumps.push(m[1]);
        }
    }
    let output = '';
    let module = null;
    const status = await new Promise((resolve, reject) => {
        factory({
            arguments: ['--script=script.txt', ...switches],
            // Handed over here, the module need not fetch its wasm.
            wasmBinary: fs.readFileSync(programJs.replace(/\.js$/, '.wasm')),
            print: (t) => {
                output += t + '\n';
            },
            printErr: (t) => {
                output += t + '\n';
            },
            preRun: [(m) => {
                m.FS.writeFile('script.txt', script);
            }],
            // The module would end node itself at the program's end.
            quit: (code) => resolve(code),
        }).then((m) => {
            module = m;
        }, reject);
    });
    // onExit may come before the factory's promise has settled.
    await new Promise((r) => setImmediate(r));
    fs.mkdirSync(outDir, {recursive: true});
    for (const name of dumps) {
        fs.writeFileSync(path.join(outDir, path.basename(name)), module.FS.readFile(name));
    }
    return {status, output};
}

module.exports = {runScript};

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

// The web build under node against the desktop build: the same scripts give
// byte-identical dumps, the same console text and the same exit status.
//   node --test tests/web/
// ORB3D_BUILD and ORB3D_WEB_BUILD name the two builds (build/, build-web/).
'use strict';
const assert = require('node:assert');
const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {runModule, runScript} = require('./node_run.js');
const {test, kChild} = require('./time_limit.js');

const top = path.resolve(__dirname, '..', '..');
const nativeBuild = process.env.ORB3D_BUILD || path.join(top, 'build');
const webBuild = process.env.ORB3D_WEB_BUILD || path.join(top, 'build-web');

const newGraph = ['key Alt+G', 'key N', 'key Enter'];

// count view steps with these keys, a dump after each.
function steps(keys, count, tag) {
    const lines = [];
    for (let i = 0; i < count; ++i) {
        lines.push('key ' + keys[i % keys.length], `dump ${tag}${i}.raw`);
    }
    return lines;
}

// Views whose binary128 long double would draw some pixel other than the
// x87's extended precision does.
const keyNames = ['Left', 'Right', 'Up', 'Down', 'F2', 'F1', 'AltKP:55', 'AltKP:56'];
const closeCalls = ['2464', '2644', '114631', '224410'].map(
    (digits) => ({
        name: 'a view on the edge of a pixel: ' + digits,
        program: 'orb3d',
        lines: [
            ...newGraph, ...[...digits].map((d) => 'key ' + keyNames[+d]), 'dump view.raw',
            'key Alt+X'
        ],
    }));

const scripts = [
    ...closeCalls,
    {
        name: 'the desktop and its menus',
        program: 'orb3d',
        lines: [
            'tick 2',
            'dump desktop.raw',
            'key Alt+G',
            'dump graph-menu.raw',
            'key Right',
            'dump rotate-menu.raw',
            'key I',
            'dump viewpoint.raw',
            'key Esc',
            'key Esc',
            'key Esc',
            'key Alt+Space',
            'dump system-menu.raw',
            'key Esc',
            'key Alt+H',
            'key Enter',
            'dump about.raw',
            'key Enter',
            'dump after-about.raw',
            'key Alt+X'
        ]
    },
    {
        name: 'windows opened, moved, maximized and closed',
        program: 'orb3d',
        lines: [
            ...newGraph, 'dump one.raw', ...newGraph, 'dump two.raw', 'key Alt+Space', 'key Down',
            'key Enter', 'key Right', 'key Right', 'key Down', 'key Enter', 'dump moved.raw',
            'click 40 35', 'dump clicked.raw', 'key Ctrl+F4', 'dump closed.raw', 'key Alt+X'
        ]
    },
    {
        name: 'the mouse on menus, windows and title bars',
        program: 'orb3d',
        lines: [
            'click 60 30', 'dump menu-by-mouse.raw', 'click 70 60', 'dump new-by-mouse.raw',
            'key Enter', 'move 300 59', 'press', 'move 360 120', 'dump dragging.raw', 'release',
            'dump dropped.raw', 'click 630 470', 'dump outside.raw', 'key Alt+X'
        ]
    },
    {
        name: 'turns, near and far',
        program: 'orb3d',
        lines: [
            ...newGraph,
            ...steps(
                [
                    'Left', 'Up', 'Left', 'Down', 'Right', 'Up', 'F2', 'Left', 'F1', 'Up', 'Up',
                    'F2', 'Right', 'Down', 'F2', 'Left'
                ],
                96, 'turn'),
            'key Alt+X'
        ]
    },
    {
        name: 'zoom in and out by the keypad codes',
        program: 'orb3d',
        lines: [
            ...newGraph,
            ...steps(
                [
                    'AltKP:55', 'Left', 'AltKP:55', 'Up', 'AltKP:56', 'Right', 'AltKP:55', 'Down',
                    'Up'
                ],
                45, 'zoom'),
            'key Alt+X'
        ]
    },
    {
        name: 'typed coordinates and the turns after them',
        program: 'orb3d',
        lines: [
            ...newGraph,
            'key Alt+R',
            'key I',
            'key Down',
            'key Down',
            'key Enter',
            'dump dialog.raw',
            'type -10',
            'key Enter',
            'key Enter',
            'dump y.raw',
            'key Alt+R',
            'key I',
            'key Enter',
            'type 7.25',
            'key Enter',
            'key Enter',
            'dump x.raw',
            'key Alt+R',
            'key I',
            'key Down',
            'key Down',
            'key Down',
            'key Enter',
            'type 33',
            'key Enter',
            'key Enter',
            'dump z.raw',
            ...steps(['Left', 'Down', 'F2', 'Right', 'Up'], 40, 'after'),
            'key Alt+X'
        ]
    },
    {
        name: 'the gallery dialog',
        program: 'orb3d-gallery',
        lines: [
            'tick 2',           'dump gallery.raw', 'key Tab',
            'dump tab1.raw',    'key Space',        'dump space.raw',
            'key Tab',          'key Down',         'dump down.raw',
            'click 320 112',    'type abc',         'dump typed.raw',
            'click 510 151',    'dump list.raw',    'click 323 335',
            'dump pressed.raw', 'move 323 289',     'press',
            'move 380 289',     'dump thumb.raw',   'release',
            'key Shift+Tab',    'key Up',           'dump up.raw',
            'key Esc',          'dump closed.raw',  'key Alt+G',
            'dump menu.raw',    'key Esc',          'key Alt+X'
        ]
    },
];

function dumpsOf(lines) {
    return lines.filter((l) => l.startsWith('dump ')).map((l) => l.slice(5));
}

function runNative(program, scriptFile, dir, switches) {
    let out = '';
    let status = 0;
    try {
        out = execFileSync(
            path.join(nativeBuild, program), ['--script=' + scriptFile, ...switches],
            {cwd: dir, encoding: 'latin1', stdio: ['ignore', 'pipe', 'pipe'], ...kChild});
    } catch (e) {
        status = e.status;
        out = e.stdout;
    }
    return {status, out};
}

for (const s of scripts) {
    test(`web and desktop builds agree: ${s.name}`, async () => {
        const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'orb3d-parity-'));
        try {
            const scriptFile = path.join(dir, 'script.txt');
            fs.writeFileSync(scriptFile, s.lines.join('\n') + '\n');
            fs.mkdirSync(path.join(dir, 'native'));
            const native = runNative(s.program, scriptFile, path.join(dir, 'native'), []);
            const web = await runScript(
                path.join(webBuild, s.program + '.js'), scriptFile, path.join(dir, 'web'), []);
            assert.strictEqual(web.status, native.status);
            assert.strictEqual(web.output.replace(/\n$/, ''), native.out.replace(/\n$/, ''));
            const differing = dumpsOf(s.lines).filter((name) => {
                const a = fs.readFileSync(path.join(dir, 'native', name));
                const b = fs.readFileSync(path.join(dir, 'web', name));
                assert.strictEqual(a.length, 307200);
                return !a.equals(b);
            });
            assert.deepStrictEqual(differing, []);
        } finally {
            fs.rmSync(dir, {recursive: true, force: true});
        }
    });
}

// A script's shot is the same PNG file in both builds: one writer.
test('a script\'s shot is the same PNG file in both builds', async () => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'orb3d-parity-'));
    try {
        const script = [...newGraph, 'shot graph.png', 'key Alt+X'].join('\n') + '\n';
        const scriptFile = path.join(dir, 'script.txt');
        fs.writeFileSync(scriptFile, script);
        assert.strictEqual(runNative('orb3d', scriptFile, dir, []).status, 0);
        const web = await runModule(
            path.join(webBuild, 'orb3d.js'), ['--script=script.txt'], {'script.txt': script});
        assert.strictEqual(web.status, 0);
        const png = Buffer.from(web.module.FS.readFile('graph.png'));
        assert.strictEqual(png.subarray(1, 4).toString(), 'PNG');
        assert.ok(png.equals(fs.readFileSync(path.join(dir, 'graph.png'))));
    } finally {
        fs.rmSync(dir, {recursive: true, force: true});
    }
});

// A page starts no command shell: the program says so, waits for a key and
// puts its screen back as it was.
test('the DOS shell in the web build takes the no-memory path and comes back', async () => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'orb3d-parity-'));
    try {
        const lines = [
            ...newGraph, 'dump before.raw', 'key Alt+G', 'key D', 'key Space', 'dump after.raw',
            'key Alt+X'
        ];
        const scriptFile = path.join(dir, 'script.txt');
        fs.writeFileSync(scriptFile, lines.join('\n') + '\n');
        const web =
            await runScript(path.join(webBuild, 'orb3d.js'), scriptFile, path.join(dir, 'web'), []);
        assert.strictEqual(web.status, 0);
        assert.match(web.output, /Type EXIT to return to Main Program \. \. \.\n/);
        assert.match(web.output, /\nNot enough memory to run command\.com\. \. \.\n/);
        const before = fs.readFileSync(path.join(dir, 'web', 'before.raw'));
        const after = fs.readFileSync(path.join(dir, 'web', 'after.raw'));
        assert.ok(before.equals(after), 'the screen after the shell is the one before it');
    } finally {
        fs.rmSync(dir, {recursive: true, force: true});
    }
});

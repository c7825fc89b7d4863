// The list of functions Asyncify instruments in a page's program, from a
// small module in wasm-dis's text: what can be on the stack at the wait is
// listed, and only that.
//   node --test tests/web/
'use strict';
const assert = require('node:assert');
const {spawnSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {test, kChild} = require('./time_limit.js');

const script = path.resolve(__dirname, '..', '..', 'web', 'asyncify_list.js');

// Waits(int) waits and is in the table with Draw, both taking an i32;
// Dispatch calls through that signature, Count through another one.
const program = `(module
 (type $i32_=>_none (func (param i32)))
 (type $i32_=>_i32 (func (param i32) (result i32)))
 (import "a" "a" (func $Sleep (param f64)))
 (import "a" "b" (func $Beep))
 (import "a" "c" (func $Unused))
 (table $0 4 4 funcref)
 (elem (i32.const 1) $Waits\\28int\\29 $Draw $Size\\28int\\29)
 (func $Waits\\28int\\29 (param $0 i32)
  (call $Sleep
   (f64.const 1)
  )
 )
 (func $Draw (param $0 i32)
  (call $Beep)
 )
 (func $Size\\28int\\29 (param $0 i32) (result i32)
  (local.get $0)
 )
 (func $Dispatch (param $0 i32)
  (call_indirect (type $i32_=>_none)
   (local.get $0)
   (i32.const 1)
  )
 )
 (func $Count (param $0 i32) (result i32)
  (call_indirect (type $i32_=>_i32)
   (local.get $0)
   (i32.const 3)
  )
 )
 (func $Run\\28\\29.1
  (call $Dispatch
   (i32.const 0)
  )
 )
 (func $Raster::Line (param $0 i32)
  (call $Dispatch
   (local.get $0)
  )
 )
 (func $Paint
  (call $Raster::Line
   (i32.const 0)
  )
 )
 (func $Put\\28char\\20const*\\29 (param $0 i32)
  (call $Dispatch
   (local.get $0)
  )
 )
 (func $Put\\28char\\20const*\\2c\\20int\\29 (param $0 i32) (param $1 i32)
  (call $Dispatch
   (local.get $0)
  )
 )
)
`;

function list(waits, never) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'orb3d-asyncify-'));
    try {
        const wat = path.join(dir, 'program.wat');
        const out = path.join(dir, 'list.txt');
        fs.writeFileSync(wat, program);
        const run = spawnSync(process.execPath, [script, wat, out, ...waits, '--', ...never],
                              {encoding: 'utf8', ...kChild});
        return {
            status: run.status,
            stderr: run.stderr,
            names: run.status === 0 ? fs.readFileSync(out, 'utf8').trim().split('\n') : []
        };
    } finally {
        fs.rmSync(dir, {recursive: true, force: true});
    }
}

test('the callers of a wait are listed, through calls of a signature a waiting table function has', () => {
    const {status, names} = list(['Sleep'], ['Raster::*']);
    assert.strictEqual(status, 0);
    // Count's signature has no waiting function; Raster::Line is known not to
    // wait, and Paint reaches the wait only through it. Run().1 is written
    // with '*' for the '.' that emcc would read as a space; Put(char const*,
    // int) is matched by the pattern that Put(char const*) is, and left out.
    assert.deepStrictEqual(names, ['Dispatch', 'Put(char const*)', 'Run()*1', 'Waits(int)']);
});

test('a wait that is not an import, or that nothing calls, ends the run with an error', () => {
    for (const [wait, why] of [
             ['Waits(int)', /Waits\(int\) is not an import/], ['Nap', /Nap is not an import/],
             ['Unused', /no function .* calls Unused/]
         ]) {
        const {status, stderr} = list([wait], []);
        assert.strictEqual(status, 1, wait);
        assert.match(stderr, why);
    }
});

test('a call without arguments is followed as any other', () => {
    // Draw calls Beep as (call $Beep), and is in the table with Waits(int).
    assert.deepStrictEqual(
        list(['Beep'], ['Dispatch']).names, ['Draw']);
});

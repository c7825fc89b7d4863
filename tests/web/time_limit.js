// The page tests' time limits, so that a fault that leaves the program or
// the page waiting fails its test instead of hanging the run:
//   test(name, [options], fn)  node:test's, with a limit unless options give one
//   kBrowserLimit              a test that drives the page in Chromium
//   kChild                     the options of a program run to its end (execFileSync)
// A test that ran out of time leaves what it waited on behind (a program's
// timers, a browser), which would keep the file's process alive: it ends once
// its last test has, with the status the runner set.
'use strict';
const nodeTest = require('node:test');

const kLimit = 60_000;
const kBrowserLimit = 180_000;
const kChild = {timeout: 60_000, killSignal: 'SIGKILL'};

function test(name, options, fn) {
    if (typeof options === 'function') {
        return nodeTest(name, {timeout: kLimit}, options);
    }
    return nodeTest(name, {timeout: kLimit, ...options}, fn);
}

nodeTest.after(() => setTimeout(() => process.exit(), 1000).unref());

module.exports = {test, kBrowserLimit, kChild};

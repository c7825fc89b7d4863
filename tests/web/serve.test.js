// The pages' server: a file goes with its validators, and a browser that
// has the file as it is gets 304 and no body, so that it keeps the file and
// the code it compiled from it; a changed file goes out again.
//   node --test tests/web/
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const {createServer} = require('../../web/serve.js');

function get(port, name, headers = {}) {
    return new Promise((resolve, reject) => {
        http.get({host: '127.0.0.1', port, path: name, headers}, (response) => {
            let body = '';
            response.on('data', (chunk) => {
                body += chunk;
            });
            response.on('end', () => resolve({status: response.statusCode, headers: response.headers, body}));
        }).on('error', reject);
    });
}

test('a file the browser has as it is comes back as 304, a changed one whole', async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'orb3d-serve-'));
    const file = path.join(folder, 'orb3d.wasm');
    fs.writeFileSync(file, 'first');
    const server = createServer(folder);
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    const port = server.address().port;
    try {
        const first = await get(port, '/orb3d.wasm');
        assert.strictEqual(first.status, 200);
        assert.strictEqual(first.body, 'first');
        assert.strictEqual(first.headers['content-type'], 'application/wasm');
        assert.strictEqual(first.headers['cache-control'], 'no-cache');
        const tag = first.headers.etag;
        const date = first.headers['last-modified'];
        assert.match(tag, /^"[0-9a-f]+-[0-9a-f]+"$/);
        assert.ok(!Number.isNaN(Date.parse(date)));

        const cases = [
            {what: 'its ETag', headers: {'If-None-Match': tag}, status: 304},
            {what: 'its ETag, weak, among others', headers: {'If-None-Match': `"x", W/${tag}`}, status: 304},
            {what: 'its date', headers: {'If-Modified-Since': date}, status: 304},
            {what: 'another ETag', headers: {'If-None-Match': '"other"'}, status: 200},
            // The ETag decides where both are given.
            {what: 'another ETag and its date', headers: {'If-None-Match': '"other"', 'If-Modified-Since': date},
             status: 200},
            {what: 'an earlier date', headers: {'If-Modified-Since': new Date(0).toUTCString()}, status: 200},
            {what: 'a date that is none', headers: {'If-Modified-Since': 'yesterday'}, status: 200},
        ];
        for (const c of cases) {
            const r = await get(port, '/orb3d.wasm', c.headers);
            assert.strictEqual(r.status, c.status, c.what);
            assert.strictEqual(r.body, c.status === 304 ? '' : 'first', c.what);
            assert.strictEqual(r.headers.etag, tag, c.what);
        }

        // Rebuilt: another size and time, so the old ETag no longer holds.
        fs.writeFileSync(file, 'second build');
        const later = new Date(Date.now() + 5000);
        fs.utimesSync(file, later, later);
        const changed = await get(port, '/orb3d.wasm', {'If-None-Match': tag});
        assert.strictEqual(changed.status, 200);
        assert.strictEqual(changed.body, 'second build');
        assert.notStrictEqual(changed.headers.etag, tag);

        assert.strictEqual((await get(port, '/missing.wasm', {'If-None-Match': tag})).status, 404);
    } finally {
        server.close();
        fs.rmSync(folder, {recursive: true, force: true});
    }
});

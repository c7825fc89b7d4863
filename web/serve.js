// Serves a web build's folder on the loopback address only.
//   node web/serve.js FOLDER [PORT]       (PORT also from the environment; 8000;
//                                          0 takes any free port)
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.css': 'text/css; charset=utf-8',
    '.png': 'image/png',
};

// Whether the browser's copy is the file as it is: its ETag, or without one
// its date (to the second, as the header gives it).
function unchanged(request, headers, stat) {
    const tags = request.headers['if-none-match'];
    if (tags !== undefined) {
        return tags.split(',').some((t) => t.trim().replace(/^W\//, '') === headers.ETag);
    }
    const since = Date.parse(request.headers['if-modified-since'] || '');
    return !Number.isNaN(since) && Math.floor(stat.mtimeMs / 1000) * 1000 <= since;
}

// extraHeaders go with every file (the page benchmark isolates its pages).
function createServer(folder, extraHeaders = {}) {
    const root = path.resolve(folder);
    return http.createServer((request, response) => {
        let name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
        if (name.endsWith('/')) {
            name += 'orb3d.html';
        }
        const file = path.join(root, path.normalize(name));
        // Nothing outside the folder, whatever the address says.
        if (file !== root && !file.startsWith(root + path.sep)) {
            response.writeHead(403).end();
            return;
        }
        fs.stat(file, (error, stat) => {
            if (error || !stat.isFile()) {
                response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
                return;
            }
            // Every load asks again (no-cache) and is told when nothing
            // changed: the browser keeps the file, and with the wasm the
            // code it compiled from it.
            const headers = {
                'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                'Cache-Control': 'no-cache',
                'ETag': `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`,
                'Last-Modified': stat.mtime.toUTCString(),
                ...extraHeaders,
            };
            if (unchanged(request, headers, stat)) {
                response.writeHead(304, headers).end();
                return;
            }
            fs.readFile(file, (readError, data) => {
                if (readError) {
                    response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
                    return;
                }
                response.writeHead(200, headers).end(data);
            });
        });
    });
}

module.exports = {createServer};

if (require.main === module) {
    const folder = process.argv[2] || 'build-web';
    const given = process.argv[3] || process.env.PORT || '8000';
    // 0 takes any free port; the line below names the one taken.
    const port = /^[0-9]{1,5}$/.test(given) ? Number(given) : -1;
    if (port < 0 || port > 65535) {
        console.error(`serve: '${given}' is no port: give one from 1 to 65535 with PORT=N`);
        process.exit(2);
    }
    const server = createServer(folder);
    // One line, not a stack trace, for the errors a user can mend.
    server.on('error', (error) => {
        const why = {
            EADDRINUSE: 'is in use',
            EACCES: 'is not open to this user',
        }[error.code] || `cannot be served (${error.message})`;
        console.error(
            `serve: port ${port} on 127.0.0.1 ${why}; choose another with PORT=N, ` +
            `as in PORT=${port >= 1024 && port < 65535 ? port + 1 : 8000} ./setup.sh serve`);
        process.exit(1);
    });
    server.listen(port, '127.0.0.1', () => {
        const taken = server.address().port;
        console.log(
            `Serving ${folder} at http://127.0.0.1:${taken}/orb3d.html ` +
            `(and orb3d-gallery.html); Ctrl+C ends it.`);
    });
}

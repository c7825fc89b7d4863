// Serves a web build's folder on the loopback address only.
//   node web/serve.js FOLDER [PORT]       (PORT also from the environment; 8000)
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

function createServer(folder) {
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
        fs.readFile(file, (error, data) => {
            if (error) {
                response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
                return;
            }
            response.writeHead(200, {
                'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                'Cache-Control': 'no-cache',
            });
            response.end(data);
        });
    });
}

module.exports = {createServer};

if (require.main === module) {
    const folder = process.argv[2] || 'build-web';
    const port = Number(process.argv[3] || process.env.PORT || 8000);
    createServer(folder).listen(port, '127.0.0.1', () => {
        console.log(
            `Serving ${folder} at http://127.0.0.1:${port}/orb3d.html ` +
            `(and orb3d-gallery.html); Ctrl+C ends it.`);
    });
}

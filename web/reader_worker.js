// The page's model readers, run in a Web Worker of their own so that a large
// or hostile file never holds the page: the OBJ reader (orb3d-reader.js, the
// desktop's tinyobjloader) and, for every other format, the importer
// library's browser build (assimpjs.js, fetched the first time such a file
// is read). Either answers with the plain list of vertices and faces that the
// desktop's importer hands the program (model/mesh_wire.h), which the program
// checks before use. Under node the page's glue requires this file and reads
// in its own thread, for scripted runs.
//
// A task: {name, files: {NAME: ArrayBuffer}}. name is the model's file
// among files; the model's companions (a glTF's buffers, an OBJ's
// materials) are looked up by their name alone among files, and nowhere
// else. The answer: {list: ArrayBuffer}.
var orb3dReading = (function() {
    'use strict';
    var isNode = typeof process === 'object' && typeof require === 'function' &&
        typeof importScripts !== 'function';
    var here = isNode ? __dirname + '/' : '';
    // The modules as they load, and once loaded.
    var loading = {}, loaded = {};

    function load(script, factoryName) {
        if (!loading[script]) {
            var options = {};
            if (isNode) {
                var file = here + script;
                options.wasmBinary = require('fs').readFileSync(file.replace(/\.js$/, '.wasm'));
                loading[script] = require(file)(options);
            } else {
                importScripts(script);
                loading[script] = self[factoryName](options);
            }
            loading[script] = loading[script].then(function(m) {
                loaded[script] = m;
            });
        }
        return loading[script];
    }

    // Loads the OBJ reader, and the importer too when it is asked for.
    function loadReaders(withImporter) {
        var all = [load('orb3d-reader.js', 'orb3d_reader_module')];
        if (withImporter) {
            all.push(load('assimpjs.js', 'assimpjs'));
        }
        return Promise.all(all);
    }

    // The plain list's format (orb3d-mesh-list.js, made from
    // model/mesh_wire.h at build time).
    var meshList = null;
    function listFormat() {
        if (!meshList) {
            if (isNode) {
                var text = require('fs').readFileSync(here + 'orb3d-mesh-list.js', 'utf8');
                meshList = new Function(text + '\nreturn orb3dMeshList;')();
            } else {
                importScripts('orb3d-mesh-list.js');
                meshList = self.orb3dMeshList;
            }
        }
        return meshList;
    }

    function errorList(text) {
        return new TextEncoder().encode(listFormat().errorTag + text);
    }

    // The list the reader module handed over at at, in a block of its own:
    // its length in the first four bytes, then the list. The block is freed.
    function takeList(m, at) {
        if (!at) {
            throw new Error('the reader has no memory for the list');
        }
        var size = new DataView(m.HEAPU8.buffer, at, 4).getUint32(0, true);
        var list = m.HEAPU8.slice(at + 4, at + 4 + size);
        m._free(at);
        return list;
    }

    function readObj(m, bytes) {
        var text = m._malloc(Math.max(bytes.length, 1));
        m.HEAPU8.set(bytes, text);
        var at = m._orb3d_read_obj(text, bytes.length);
        m._free(text);
        return takeList(m, at);
    }

    // A material's colour as the desktop's importer takes it: the diffuse
    // colour, else the base colour; none for the library's own default
    // material. [r, g, b], or null.
    function materialColour(material) {
        var found = {};
        ((material && material.properties) || []).forEach(function(p) {
            found[p.key] = p.value;
        });
        if (found['?mat.name'] === 'DefaultMaterial') {
            return null;
        }
        var c = found['$clr.diffuse'] || found['$clr.base'];
        return Array.isArray(c) && c.length >= 3 ? c.slice(0, 3).map(Math.fround) : null;
    }

    // The up axis the scene says: [axis, sign], or null.
    function sceneUp(scene) {
        var meta = scene.metadata || (scene.rootnode && scene.rootnode.metadata) || {};
        var axis = meta.UpAxis, sign = meta.UpAxisSign;
        axis = axis && typeof axis === 'object' ? axis.value : axis;
        sign = sign && typeof sign === 'object' ? sign.value : sign;
        return typeof axis === 'number' ? [axis, typeof sign === 'number' ? sign : 1] : null;
    }

    // The library's scene (its JSON form) as the list: its meshes are already
    // in world coordinates (the node transforms are applied by the library,
    // with the desktop importer's flags), in the order the library keeps
    // them. The JSON holds the single-precision coordinates to six
    // significant digits; each is taken to the nearest single-precision
    // value, as the desktop's importer hands over single precision.
    function sceneList(m, scene, name) {
        var meshes = scene.meshes || [];
        var parts = meshes.length;
        var vertexTotal = 0, faceTotal = 0, indexTotal = 0;
        meshes.forEach(function(mesh) {
            vertexTotal += (mesh.vertices || []).length / 3;
            (mesh.faces || []).forEach(function(face) {
                ++faceTotal;
                indexTotal += face.length;
            });
        });
        if (vertexTotal !== Math.floor(vertexTotal)) {
            return errorList('cannot read it: the importer\'s answer is malformed');
        }
        var nameBytes = new TextEncoder().encode(name + '\0');
        var bytes = 4 * (2 * parts + faceTotal + indexTotal) + 8 * 3 * (vertexTotal + parts) +
            nameBytes.length;
        var block = m._malloc(Math.max(bytes, 8));
        var coordinates = block;
        var colours = coordinates + 8 * 3 * vertexTotal;
        var vertexCounts = colours + 8 * 3 * parts;
        var faceCounts = vertexCounts + 4 * parts;
        var faceSizes = faceCounts + 4 * parts;
        var indices = faceSizes + 4 * faceTotal;
        var nameAt = indices + 4 * indexTotal;
        m.HEAPU8.set(nameBytes, nameAt);
        var f64 = new Float64Array(m.HEAPU8.buffer, coordinates, 3 * (vertexTotal + parts));
        var materials = scene.materials || [];
        var u32 = new Uint32Array(m.HEAPU8.buffer, vertexCounts, 2 * parts + faceTotal + indexTotal);
        var v = 0, s = 2 * parts, i = 2 * parts + faceTotal;
        meshes.forEach(function(mesh, n) {
            var xyz = mesh.vertices || [];
            for (var k = 0; k < xyz.length; ++k) {
                f64[v++] = Math.fround(xyz[k]);
            }
            var colour = materialColour(materials[mesh.materialindex]) || [NaN, NaN, NaN];
            for (var c3 = 0; c3 < 3; ++c3) {
                f64[3 * vertexTotal + 3 * n + c3] = colour[c3];
            }
            var faces = mesh.faces || [];
            u32[n] = xyz.length / 3;
            u32[parts + n] = faces.length;
            faces.forEach(function(face) {
                u32[s++] = face.length;
                for (var c = 0; c < face.length; ++c) {
                    u32[i++] = face[c];
                }
            });
        });
        var up = sceneUp(scene);
        var at = m._orb3d_read_scene(parts, vertexCounts, coordinates, faceCounts, faceSizes,
                                     indices, colours, nameAt, up ? 1 : 0, up ? up[0] : 0,
                                     up ? up[1] : 1);
        m._free(block);
        return takeList(m, at);
    }

    // A companion's bytes by its name alone, among the files given. The
    // library asks in lower case.
    function companion(task, name) {
        if (task.lookup) {
            return task.lookup(name);
        }
        for (var given in task.files) {
            if (given.toLowerCase() === name.toLowerCase()) {
                return new Uint8Array(task.files[given]);
            }
        }
        return null;
    }

    function readOther(m, ajs, task, bytes) {
        var result = ajs.ConvertFile(task.name, 'assjson', bytes, function(name) {
            return companion(task, name) !== null;
        }, function(name) {
            return companion(task, name) || new Uint8Array(0);
        });
        try {
            if (!result.IsSuccess() || result.FileCount() === 0) {
                return errorList('the importer cannot read it (not a model it reads, or damaged)');
            }
            var file = result.GetFile(0);
            var json = new TextDecoder().decode(file.GetContent());
            file.delete();
            var scene;
            try {
                scene = JSON.parse(json);
            } catch (e) {
                // The library writes a coordinate that is not finite as
                // JSON cannot hold it.
                return errorList(/nan|inf/i.test(json) ? 'a coordinate is not a finite number' :
                                                         'cannot read it: the importer\'s answer is malformed');
            }
            return sceneList(m, scene, task.name);
        } finally {
            result.delete();
        }
    }

    // The table of formats (orb3d-formats.js, made from the program's) names
    // the files tinyobjloader reads.
    var formats = isNode ? require(here + 'orb3d-formats.js') :
                           (importScripts('orb3d-formats.js'), self.orb3dFormats);
    function isObj(name) {
        var format = formats.of(name);
        return format !== null && format.reader === 'tinyobjloader';
    }

    // The list for a task, with the readers it needs loaded.
    function readNow(task) {
        var bytes = new Uint8Array(task.files[task.name]);
        var m = loaded['orb3d-reader.js'];
        return isObj(task.name) ? readObj(m, bytes) : readOther(m, loaded['assimpjs.js'], task, bytes);
    }

    function read(task) {
        return loadReaders(!isObj(task.name)).then(function() { return readNow(task); });
    }

    return {loadReaders: loadReaders, readNow: readNow, read: read};
})();

if (typeof module === 'object' && module.exports) {
    module.exports = orb3dReading;
} else if (typeof importScripts === 'function') {
    // One task at a time; the page ends the worker when a read fails, runs
    // too long or is cancelled, and starts another for the next.
    self.onmessage = function(e) {
        orb3dReading.read(e.data).then(function(list) {
            self.postMessage({list: list.buffer}, [list.buffer]);
        }, function(error) {
            self.postMessage({failed: String(error && error.message || error)});
        });
    };
}

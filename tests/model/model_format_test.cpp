/*
 * Holds the table kModelFormats to what uses it: the lookup by path, the importer, the strings for
 * the desktop entry and the page, and the two documents. Apart from the fixed paths of the first
 * test, expectations are built from the rows themselves, so a changed, added or moved row makes
 * the README and manual page fail until they follow. Rows are told apart by address, as
 * FormatOfPath returns a pointer into the table. Reading the models needs the orb3d-import binary
 * and the files under /usr/share/assimp/models.
 */
#include "model/model_format.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "model/model_file.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, so its test fails on the missing rows
// instead of stopping here.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ModelFormats, TheExtensionChoosesTheRow) {
    // Only what follows the last dot of the last path component counts, in either case:
    // "model.tar.dae" is looked up as dae, while the dot in "dir.stl/readme" belongs to the
    // folder. An empty name stands for no row.
    const std::map<std::string, std::string> cases = {
        {"a/b.OBJ", "Wavefront OBJ"},
        {"model.tar.dae", "Collada"},
        {"scene.Ac3D", "AC3D"},
        {"/x/y/z.glb", "glTF binary"},
        {".obj", "Wavefront OBJ"},
        {"dir.stl/readme", ""},
        {"README", ""},
        {"trailing.", ""},
        {"notes.txt", ""},
        {"part.x", "DirectX"},
    };
    for (const auto& [path, name] : cases) {
        const ModelFormat* format = FormatOfPath(path);
        EXPECT_EQ(format != nullptr ? format->name : "", name) << path;
    }
}

TEST(ModelFormats, EachExtensionBelongsToOneRowOnly) {
    std::set<std::string> seen;
    for (const ModelFormat& format : kModelFormats) {
        std::istringstream words(format.extensions);
        int count = 0;
        for (std::string word; words >> word; ++count) {
            // The insert reports false for a word already seen, whether in this row or an earlier
            // one.
            EXPECT_TRUE(seen.insert(word).second) << word;
            for (char c : word) {
                EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << word;
            }
            // Comparing addresses demands this very row, not merely one with an equal name.
            EXPECT_EQ(FormatOfPath("f." + word), &format) << word;
        }
        // Without this, a row with no extensions would pass, since the loop above would check
        // nothing.
        EXPECT_GT(count, 0) << format.name;
    }
}

// A row is a promise that this build reads the format: each reads at least
// one file of Debian's assimp-testmodels.
TEST(ModelFormats, EveryRowReadsAFileOfTheTestModels) {
    std::set<const ModelFormat*> read;
    for (const fs::directory_entry& entry :
         fs::recursive_directory_iterator("/usr/share/assimp/models")) {
        const ModelFormat* format = FormatOfPath(entry.path().string());
        // The lookup goes by name alone, so a folder could match too. Once a format has been read,
        // its other files are skipped to save loading them.
        if (!entry.is_regular_file() || format == nullptr || read.count(format) != 0) {
            continue;
        }
        std::string reason;
        ModelOptions options;
        options.importer = ORB3D_BINARY_DIR "/orb3d-import";
        // A file that fails to load is not an error in itself: another file of the same format may
        // still be read.
        if (LoadModel(entry.path().string(), options, &reason) != nullptr) {
            read.insert(format);
        }
    }
    for (const ModelFormat& format : kModelFormats) {
        EXPECT_EQ(read.count(&format), 1u) << format.name << " reads none of the test models";
    }
}

TEST(ModelFormats, TheMenuEntryAndThePageTakeTheirListsFromTheTable) {
    std::string mime, accept;
    for (const ModelFormat& format : kModelFormats) {
        if (*format.mimeType != '\0') {
            mime += std::string(format.mimeType) + ";";
        }
    }
    EXPECT_EQ(DesktopMimeTypes(), mime);
    EXPECT_EQ(DesktopMimeTypes().find("vrml"), std::string::npos);
    for (const ModelFormat& format : kModelFormats) {
        std::istringstream words(format.extensions);
        for (std::string word; words >> word;) {
            // The separator carries the page flag: a comma before an extension the page reads, a
            // semicolon before the others.
            accept += format.page ? ",." : ";.";
            accept += word;
        }
    }
    // The page's rows' extensions, in the table's order, no others.
    std::string pages;
    // Each item starts with its own separator, so the search begins one past it. From
    // ",.obj;.x,.stl" the items are ",.obj", ";.x" and ",.stl", and pages becomes ",.obj,.stl". At
    // the last item next is npos, and substr stops at the end of the text.
    for (size_t at = 0; at < accept.size();) {
        const size_t next = accept.find_first_of(",;", at + 1);
        const std::string item = accept.substr(at, next - at);
        pages += item[0] == ',' ? item : "";
        at = next == std::string::npos ? accept.size() : next;
    }
    // PageAccept has no leading comma, while every item kept in pages has one.
    EXPECT_EQ("," + PageAccept(), pages);
    EXPECT_EQ(PageAccept().find(".x3d"), std::string::npos);
}

// The extensions of a row as the docs write them: ".dae .zae".
std::string Dotted(const ModelFormat& format) {
    std::istringstream words(format.extensions);
    std::string out;
    for (std::string word; words >> word;) {
        out += (out.empty() ? "." : " .") + word;
    }
    return out;
}

// The README's table of formats (with whether the page reads each) and the
// manual page's list hold the rows of the table, in its order, and nothing
// else.
TEST(ModelFormats, TheReadmeAndTheManualPageListTheTable) {
    const std::string readme = ReadText(fs::path(ORB3D_SOURCE_DIR) / "README.md");
    const std::string manual = ReadText(fs::path(ORB3D_SOURCE_DIR) / "packaging" / "orb3d.6");
    std::vector<std::string> readmeRows, manualRows, expectedReadme, expectedManual;
    for (const ModelFormat& format : kModelFormats) {
        const std::string mime = *format.mimeType != '\0' ? format.mimeType : "";
        // A row without a MIME type keeps its column as an empty cell, two spaces between the
        // bars.
        expectedReadme.push_back("| " + std::string(format.name) + " | `" + Dotted(format) +
                                 "` | " + (mime.empty() ? "" : "`" + mime + "`") + " | " +
                                 (format.page ? "yes" : "no") + " |");
        expectedManual.push_back(std::string(format.name) + ": " + Dotted(format) +
                                 (mime.empty() ? "" : " (" + mime + ")"));
    }
    std::istringstream lines(readme);
    bool inTable = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("| format | extensions | MIME type | page |", 0) == 0) {
            inTable = true;
            // Read past here, so that it neither counts as a row nor ends the table.
            std::getline(lines, line);  // the rule under the header
            continue;
        }
        // The first line that is not a row ends the reading, so later tables in the README are not
        // mixed in.
        if (inTable && line.rfind("| ", 0) != 0) {
            break;
        }
        if (inTable) {
            readmeRows.push_back(line);
        }
    }
    EXPECT_EQ(readmeRows, expectedReadme);
    const size_t from = manual.find(".SS Model formats");
    ASSERT_NE(from, std::string::npos);
    // Both marks are sought from the heading on, so that blocks earlier in the page are not taken
    // for the list.
    const size_t begin = manual.find(".nf\n", from);
    const size_t end = manual.find(".fi\n", from);
    ASSERT_TRUE(begin != std::string::npos && end != std::string::npos && begin < end);
    // The 4 is the length of ".nf\n". The two marks cannot overlap, so with begin before end the
    // length cannot wrap below zero.
    std::istringstream listed(manual.substr(begin + 4, end - begin - 4));
    for (std::string line; std::getline(listed, line);) {
        manualRows.push_back(line);
    }
    EXPECT_EQ(manualRows, expectedManual);
}

}  // namespace

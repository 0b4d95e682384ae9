// The layers enforced: the tree includes only what the layer table allows, a fixture tree with
// wrong includes fails with one line per violation, the README carries the same table, and the
// designers' command line links no library that draws.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/layers/LayerCheck.h"

using slots::test::LayerTable;

namespace {

// A file that cannot be opened reads as empty text, which parse then refuses with "no layer
// table".
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string tablePath() { return std::string(SLOTS_SOURCE_DIR) + "/tests/layers/LayerTable.md"; }

LayerTable table() {
    std::string error;
    LayerTable t = LayerTable::parse(readFile(tablePath()), &error);
    // EXPECT rather than ASSERT, since the fatal macros work only in functions returning void.
    // After a failure the caller goes on with an empty table.
    EXPECT_TRUE(error.empty()) << error;
    return t;
}

// A line of the build's layer inputs ("backend ..." or "slots_sim ..."), split at ';'.
std::set<std::string> buildInput(const std::string& key) {
    std::istringstream in(readFile(SLOTS_LAYER_INPUTS));
    std::string line;
    std::set<std::string> out;
    while (std::getline(in, line)) {
        // The space after the key keeps "slots_sim" from matching a longer key that begins the
        // same way. Lines with the same key add to one set: "backend a.cpp;b.cpp" gives {a.cpp,
        // b.cpp}.
        if (line.rfind(key + " ", 0) != 0) continue;
        std::stringstream items(line.substr(key.size() + 1));
        std::string item;
        while (std::getline(items, item, ';'))
            if (!item.empty()) out.insert(item);
    }
    return out;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

TEST(Layers, TheTreeIncludesOnlyWhatTheTableAllows) {
    const std::set<std::string> backend = buildInput("backend");
    // Two known backends show that the list was read and that its paths are relative to the tree,
    // the form checkIncludes compares with.
    EXPECT_TRUE(backend.count("engine/render/GLRenderer.cpp"));
    EXPECT_TRUE(backend.count("engine/audio/SdlMixerAudioEngine.cpp"));
    const std::vector<std::string> violations = slots::test::checkIncludes(SLOTS_SOURCE_DIR, table(), backend);
    EXPECT_TRUE(violations.empty()) << "Includes against the layer table (tests/layers/LayerTable.md):\n"
                                    << joined(violations);
}

TEST(Layers, AFixtureTreeWithWrongIncludesFailsLineByLine) {
    // The fixture tree is judged by the real table, so a change to a row in LayerTable.md can
    // change the list expected here.
    const std::string tree = std::string(SLOTS_FIXTURES_DIR) + "/layers/tree";
    const std::vector<std::string> violations =
        slots::test::checkIncludes(tree, table(), {"engine/render/GLFixtureBackend.cpp"});
    // Compares the whole list, so an extra report fails as much as a lost one. Order is by path,
    // then line. Texture.cpp is reported because only GLFixtureBackend.cpp was passed as a
    // backend.
    EXPECT_EQ(violations, (std::vector<std::string>{
                              "engine/render/Texture.cpp:3: engine/render may not include <EGL/egl.h>",
                              "kit/Window.cpp:4: kit may not include <SDL.h>",
                              "model/data/Profile.cpp:4: model may not include ui",
                              "model/data/Profile.cpp:6: model may not include tests",
                              "scenes/unknown/Thing.cpp:1: scenes/unknown has no row in the layer table",
                              "store/Shop.cpp:3: store may not include engine/runtime",
                              "tests/model/ProfileTest.cpp:5: model may not include app",
                          }))
        << joined(violations);
}

TEST(Layers, TheTableRefusesRowsItCannotRead) {
    struct Case {
        const char* markdown;
        const char* error;
    };
    // The first table has a row of three cells; the second has the right count but allows a layer
    // that does not exist; the third text has no row at all.
    for (const Case& c : {Case{"| layer | folders | targets | may include |\n|---|---|---|---|\n| `a` | `a` | `t` |\n",
                               "needs 4 cells"},
                          Case{"| layer | folders | targets | may include |\n| `a` | `a` | `t` | `b` |\n", "names no layer 'b'"},
                          Case{"no table here\n", "no layer table"}}) {
        std::string error;
        LayerTable::parse(c.markdown, &error);
        // Looks for a part of the message, so the row or layer named around it is free to change.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.markdown << "\n" << error;
    }
}

TEST(Layers, TheReadmeCarriesTheSameTable) {
    const std::string readme = readFile(std::string(SLOTS_SOURCE_DIR) + "/README.md");
    // The table file is searched as one string, so spacing and line breaks count too: edit both
    // files together.
    EXPECT_NE(readme.find(readFile(tablePath())), std::string::npos)
        << "README.md must hold tests/layers/LayerTable.md word for word";
}

TEST(Layers, SlotsSimLinksNoLibraryThatDraws) {
    const std::set<std::string> links = buildInput("slots_sim");
    // Without this an empty link list would pass, as the last loop would have nothing to check.
    ASSERT_TRUE(links.count("slots_tools")) << "the build's link list of slots-sim is missing";
    // Kept in a variable because layer() returns pointers into the table.
    const LayerTable t = table();
    // Engine libraries are named by hand; screenLayers() adds only ui and layers that may include
    // it.
    std::set<std::string> drawing = {"engine_runtime", "engine_gl", "engine_audio_sdl"};
    for (const std::string& name : t.screenLayers())
        for (const std::string& target : t.layer(name)->targets) drawing.insert(target);
    // Shows that the table really supplied targets; otherwise the check below would compare
    // against the three names above alone.
    EXPECT_TRUE(drawing.count("slots_ui") && drawing.count("slots_scenes_game") && drawing.count("slots_app"));
    for (const std::string& target : links) EXPECT_FALSE(drawing.count(target)) << "slots-sim links " << target;
}

}  // namespace

// slots-archive: looks into and makes the game's enciphered archive files, for designers and QA.
//
//   slots-archive decode FILE --key save|config [--compact]   print the stored tree as JSON
//   slots-archive encode JSON-FILE --key save|config -o FILE   write an archive (no backup)
//   slots-archive json FILE                                    check a JSON file with the kit's reader
//
// Exit status: 0 done, 1 the input is bad, 2 the command line is bad.

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "engine/core/Dictionary.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Plist.h"
#include "engine/core/Value.h"
#include "kit/VnError.h"
#include "kit/VnJSON.h"
#include "kit/VnKeyedArchiver.h"

namespace {

int usage(const char* problem) {
    if (problem) std::fprintf(stderr, "slots-archive: %s\n", problem);
    std::fprintf(stderr,
                 "usage: slots-archive decode FILE --key save|config [--compact]\n"
                 "       slots-archive encode JSON-FILE --key save|config -o FILE\n"
                 "       slots-archive json FILE\n");
    return 2;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "slots-archive: %s\n", message.c_str());
    return 1;
}

struct Options {
    std::string command;
    std::string input;
    std::string key;     // "save" or "config"
    std::string output;  // -o
    bool compact = false;
};

// The cipher key a key name stands for; null for an unknown name.
const char* keyFor(const std::string& name) {
    if (name == "save") return buildsettings::kSaveFileKey;
    if (name == "config") return buildsettings::kConfigArchiveKey;
    return nullptr;
}

// The whole file, or nothing with a message. JSON text ends at a NUL byte, so one is an error.
std::optional<std::string> readText(const std::string& path, int* status) {
    auto text = engine::FileUtils::getInstance()->getStringFromFile(path);
    if (!text) {
        *status = fail("cannot read " + path);
        return std::nullopt;
    }
    if (std::size_t nul = text->find('\0'); nul != std::string::npos) {
        *status = fail(path + " holds a NUL byte at offset " + std::to_string(nul));
        return std::nullopt;
    }
    return text;
}

// The tree of a JSON text, or null after printing the reader's message and code.
engine::Ref* parseJson(const std::string& text) {
    vantorel::VnError* error = nullptr;
    engine::Ref* tree = vantorel::VnJSON::create()->objectWithString(text.c_str(), &error);
    if (!tree) {
        std::string message = error && error->localizedDescription() ? error->localizedDescription()->getString() : "";
        std::printf("%s (code %d)\n", message.c_str(), error ? error->code() : 0);
    }
    return tree;
}

int decode(const Options& o, const char* key) {
    if (!engine::FileUtils::getInstance()->isFileExist(o.input)) return fail("no file " + o.input);
    engine::Dictionary* root = engine::plist::readDictionaryFromFile(o.input);
    if (!root) return fail(o.input + " is not an archive (not a property list)");
    using Damage = vantorel::VnKeyedArchiver::Damage;
    Damage damage = Damage::None;
    engine::Ref* tree = vantorel::VnKeyedArchiver::treeFromRoot(root, key, &damage);
    if (damage == Damage::NoEntry) return fail(o.input + " has no \"kVnKeyedArchiverKey\" entry");
    if (damage == Damage::CheckMismatch)
        return fail(o.input + " is damaged (its check value does not match) or not made with the " + o.key + " key");
    if (!tree) return fail(o.input + " does not decipher to JSON with the " + o.key + " key");
    vantorel::VnJSON* json = vantorel::VnJSON::create();
    json->setHumanReadable(!o.compact);
    engine::String* text = json->stringWithObject(tree);
    if (!text) return fail("the tree in " + o.input + " cannot be written back as JSON");
    std::printf("%s\n", text->getCString());
    return 0;
}

int encode(const Options& o, const char* key) {
    if (o.output.empty()) return usage("encode needs -o FILE");
    int status = 0;
    auto text = readText(o.input, &status);
    if (!text) return status;
    engine::Ref* tree = parseJson(*text);
    if (!tree) return fail(o.input + " is not valid JSON");
    auto* dictionary = dynamic_cast<engine::Dictionary*>(tree);
    if (!dictionary) return fail("the root of " + o.input + " must be a JSON object");
    engine::Dictionary* archive = vantorel::VnKeyedArchiver::archiveRoot(dictionary, key);
    if (!archive) return fail("the tree in " + o.input + " cannot be written as JSON");
    if (!engine::plist::writeToFile(archive, o.output)) return fail("cannot write " + o.output);
    return 0;
}

int checkJson(const Options& o) {
    int status = 0;
    auto text = readText(o.input, &status);
    if (!text) return status;
    if (!parseJson(*text)) return 1;
    std::printf("ok\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage(nullptr);
    Options o;
    o.command = argv[1];
    if (o.command == "--help" || o.command == "-h") {
        usage(nullptr);
        return 0;
    }
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--key" && i + 1 < argc) {
            o.key = argv[++i];
        } else if (arg == "-o" && i + 1 < argc) {
            o.output = argv[++i];
        } else if (arg == "--compact") {
            o.compact = true;
        } else if (!arg.empty() && arg[0] == '-') {
            return usage(("unknown option " + arg).c_str());
        } else if (o.input.empty()) {
            o.input = arg;
        } else {
            return usage(("unexpected argument " + arg).c_str());
        }
    }
    if (o.input.empty()) return usage("no input file");

    if (o.command == "json") return checkJson(o);
    if (o.command != "decode" && o.command != "encode") return usage(("unknown command " + o.command).c_str());
    const char* key = keyFor(o.key);
    if (!key) return usage("--key must be save or config");
    return o.command == "decode" ? decode(o, key) : encode(o, key);
}

#pragma once
// Language-dependent resource names: atlases, fonts and pictures drawn with text come in one
// file per language ("LobbyLayer/LobbyLayer-zh", "Font/Title-en", "str_hero_name_0-zh-hant.png").

#include <string>

namespace vantorel {

// Extensions of getLocalizedTextureName.
enum EXT_NAME : int {
    EXT_NAME_PNG = 0,  // ".png"
    EXT_NAME_JPG = 1,  // ".jpg"
};

// name + "-zh" (simplified), "-zh-hant" (traditional) or "-en" (any other language).
std::string getLocalizedFileName(const std::string& name);
// name + "-en", "-zh" or "-zh-hant"; the bare name while the language is undecided or unknown.
std::string getLocalizedFontName(const std::string& name);
// name + "-en", "-zh" or "-zh-hant" + ".png" (0), ".jpg" (1) or nothing (other values); the
// bare name without extension while the language is undecided or unknown.
std::string getLocalizedTextureName(const std::string& name, int ext);
// The same with the extension given as text (".png").
std::string getLocalizedTextureName(const std::string& name, const std::string& ext);

}  // namespace vantorel

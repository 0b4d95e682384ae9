#include "artgen/Fonts.h"

#include <cairo-ft.h>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace artgen {

const FontFiles& fontFiles() {
    static const FontFiles kFiles;
    return kFiles;
}

namespace {

// Faces of the CJK collection: 2 is "Noto Sans CJK SC", 3 "Noto Sans CJK TC".
constexpr int kSimplifiedFace = 2;
constexpr int kTraditionalFace = 3;

struct ThreadFonts {
    FT_Library library = nullptr;
    std::map<int, FT_Face> faces;                // key: role * 10 + face index
    std::map<int, cairo_font_face_t*> cairoFaces;

    ThreadFonts() {
        FT_Init_FreeType(&library);
        // cairo may keep a thread's faces in its caches after the thread ends, so the libraries
        // behind them live until the process exits; the list keeps them reachable till then.
        static std::mutex lock;
        static std::vector<FT_Library> libraries;
        std::lock_guard<std::mutex> g(lock);
        libraries.push_back(library);
    }
    ~ThreadFonts() {
        // Faces handed to cairo are closed by cairo when it drops its font face (see cairoFace).
        for (auto& [k, f] : cairoFaces)
            if (f) cairo_font_face_destroy(f);
        for (auto& [k, f] : faces)
            if (f && !cairoFaces.count(k)) FT_Done_Face(f);
    }

    static int key(FontRole role, int language) {
        int index = role == FontRole::Emoji ? 0 : (language == 2 ? kTraditionalFace : kSimplifiedFace);
        return int(role) * 10 + index;
    }

    FT_Face face(FontRole role, int language) {
        int k = key(role, language);
        if (auto it = faces.find(k); it != faces.end()) return it->second;
        const FontFiles& files = fontFiles();
        const std::string& path = role == FontRole::Emoji ? files.emoji
                                  : role == FontRole::Bold ? files.cjkBold
                                                           : files.cjkRegular;
        FT_Face f = nullptr;
        if (FT_New_Face(library, path.c_str(), k % 10, &f) != 0) f = nullptr;
        faces[k] = f;
        return f;
    }

    cairo_font_face_t* cairoFace(FontRole role, int language) {
        int k = key(role, language);
        if (auto it = cairoFaces.find(k); it != cairoFaces.end()) return it->second;
        FT_Face f = face(role, language);
        cairo_font_face_t* cf = nullptr;
        if (f) {
            cf = cairo_ft_font_face_create_for_ft_face(f, role == FontRole::Emoji ? FT_LOAD_COLOR : 0);
            // The documented way to close an FT_Face only once cairo is done with it.
            static cairo_user_data_key_t closeKey;
            cairo_font_face_set_user_data(cf, &closeKey, f, [](void* face) { FT_Done_Face(FT_Face(face)); });
        }
        cairoFaces[k] = cf;
        return cf;
    }
};

ThreadFonts& threadFonts() {
    thread_local ThreadFonts fonts;
    return fonts;
}

}  // namespace

cairo_font_face_t* fontFace(FontRole role, int language) { return threadFonts().cairoFace(role, language); }
FT_Face freetypeFace(FontRole role, int language) { return threadFonts().face(role, language); }

bool hasGlyph(FontRole role, int language, char32_t c) {
    FT_Face f = freetypeFace(role, language);
    return f && FT_Get_Char_Index(f, FT_ULong(c)) != 0;
}

}  // namespace artgen

#include "platform/rtl/ComparaisonLocale.h"

#include "platform/rtl/Chaines.h"

#include <atomic>
#include <cstdint>

namespace plateforme {

namespace {

std::atomic<TFonctionComparaisonLocale> gIntercepteur{nullptr};

// Accent weights, in the order an unaccented letter and then its marks sort: sans,
// aigu, grave, brève, circonflexe, caron, rond, tréma, double aigu, tilde, point, barre,
// cédille, ogonek, macron, autre.
enum : uint8_t { Sa, Ai, Gr, Br, Ci, Ca, Ro, Tr, DA, Ti, Pt, Ba, Ce, Og, Ma, Au };

// Primary classes: punctuation, spaces and symbols < digits < letters < anything else.
constexpr uint32_t kPonctuation = 0x00000;
constexpr uint32_t kChiffre = 0x10000;
constexpr uint32_t kLettre = 0x20000;
constexpr uint32_t kAutreCaractere = 0x30000;

struct TLettreLatine {
    char Base;  // 0: not a letter
    char Base2; // second letter of an expansion (æ -> ae), 0 otherwise
    uint8_t Accent;
    uint8_t Majuscule;
};

// U+00C0 to U+017F.
constexpr TLettreLatine kLatin[] = {
    {'a', 0, Gr, 1}, {'a', 0, Ai, 1}, {'a', 0, Ci, 1},   {'a', 0, Ti, 1},   // U+00C0 À Á Â Ã
    {'a', 0, Tr, 1}, {'a', 0, Ro, 1}, {'a', 'e', Au, 1}, {'c', 0, Ce, 1},   // U+00C4 Ä Å Æ Ç
    {'e', 0, Gr, 1}, {'e', 0, Ai, 1}, {'e', 0, Ci, 1},   {'e', 0, Tr, 1},   // U+00C8 È É Ê Ë
    {'i', 0, Gr, 1}, {'i', 0, Ai, 1}, {'i', 0, Ci, 1},   {'i', 0, Tr, 1},   // U+00CC Ì Í Î Ï
    {'d', 0, Ba, 1}, {'n', 0, Ti, 1}, {'o', 0, Gr, 1},   {'o', 0, Ai, 1},   // U+00D0 Ð Ñ Ò Ó
    {'o', 0, Ci, 1}, {'o', 0, Ti, 1}, {'o', 0, Tr, 1},   {0, 0, Sa, 0},     // U+00D4 Ô Õ Ö ×
    {'o', 0, Ba, 1}, {'u', 0, Gr, 1}, {'u', 0, Ai, 1},   {'u', 0, Ci, 1},   // U+00D8 Ø Ù Ú Û
    {'u', 0, Tr, 1}, {'y', 0, Ai, 1}, {'t', 'h', Au, 1}, {'s', 's', Au, 0}, // U+00DC Ü Ý Þ ß
    {'a', 0, Gr, 0}, {'a', 0, Ai, 0}, {'a', 0, Ci, 0},   {'a', 0, Ti, 0},   // U+00E0 à á â ã
    {'a', 0, Tr, 0}, {'a', 0, Ro, 0}, {'a', 'e', Au, 0}, {'c', 0, Ce, 0},   // U+00E4 ä å æ ç
    {'e', 0, Gr, 0}, {'e', 0, Ai, 0}, {'e', 0, Ci, 0},   {'e', 0, Tr, 0},   // U+00E8 è é ê ë
    {'i', 0, Gr, 0}, {'i', 0, Ai, 0}, {'i', 0, Ci, 0},   {'i', 0, Tr, 0},   // U+00EC ì í î ï
    {'d', 0, Ba, 0}, {'n', 0, Ti, 0}, {'o', 0, Gr, 0},   {'o', 0, Ai, 0},   // U+00F0 ð ñ ò ó
    {'o', 0, Ci, 0}, {'o', 0, Ti, 0}, {'o', 0, Tr, 0},   {0, 0, Sa, 0},     // U+00F4 ô õ ö ÷
    {'o', 0, Ba, 0}, {'u', 0, Gr, 0}, {'u', 0, Ai, 0},   {'u', 0, Ci, 0},   // U+00F8 ø ù ú û
    {'u', 0, Tr, 0}, {'y', 0, Ai, 0}, {'t', 'h', Au, 0}, {'y', 0, Tr, 0},   // U+00FC ü ý þ ÿ
    {'a', 0, Ma, 1}, {'a', 0, Ma, 0}, {'a', 0, Br, 1},   {'a', 0, Br, 0},   // U+0100 Ā ā Ă ă
    {'a', 0, Og, 1}, {'a', 0, Og, 0}, {'c', 0, Ai, 1},   {'c', 0, Ai, 0},   // U+0104 Ą ą Ć ć
    {'c', 0, Ci, 1}, {'c', 0, Ci, 0}, {'c', 0, Pt, 1},   {'c', 0, Pt, 0},   // U+0108 Ĉ ĉ Ċ ċ
    {'c', 0, Ca, 1}, {'c', 0, Ca, 0}, {'d', 0, Ca, 1},   {'d', 0, Ca, 0},   // U+010C Č č Ď ď
    {'d', 0, Ba, 1}, {'d', 0, Ba, 0}, {'e', 0, Ma, 1},   {'e', 0, Ma, 0},   // U+0110 Đ đ Ē ē
    {'e', 0, Br, 1}, {'e', 0, Br, 0}, {'e', 0, Pt, 1},   {'e', 0, Pt, 0},   // U+0114 Ĕ ĕ Ė ė
    {'e', 0, Og, 1}, {'e', 0, Og, 0}, {'e', 0, Ca, 1},   {'e', 0, Ca, 0},   // U+0118 Ę ę Ě ě
    {'g', 0, Ci, 1}, {'g', 0, Ci, 0}, {'g', 0, Br, 1},   {'g', 0, Br, 0},   // U+011C Ĝ ĝ Ğ ğ
    {'g', 0, Pt, 1}, {'g', 0, Pt, 0}, {'g', 0, Ce, 1},   {'g', 0, Ce, 0},   // U+0120 Ġ ġ Ģ ģ
    {'h', 0, Ci, 1}, {'h', 0, Ci, 0}, {'h', 0, Ba, 1},   {'h', 0, Ba, 0},   // U+0124 Ĥ ĥ Ħ ħ
    {'i', 0, Ti, 1}, {'i', 0, Ti, 0}, {'i', 0, Ma, 1},   {'i', 0, Ma, 0},   // U+0128 Ĩ ĩ Ī ī
    {'i', 0, Br, 1}, {'i', 0, Br, 0}, {'i', 0, Og, 1},   {'i', 0, Og, 0},   // U+012C Ĭ ĭ Į į
    {'i', 0, Pt, 1}, {'i', 0, Au, 0}, {'i', 'j', Au, 1}, {'i', 'j', Au, 0}, // U+0130 İ ı Ĳ ĳ
    {'j', 0, Ci, 1}, {'j', 0, Ci, 0}, {'k', 0, Ce, 1},   {'k', 0, Ce, 0},   // U+0134 Ĵ ĵ Ķ ķ
    {'k', 0, Au, 0}, {'l', 0, Ai, 1}, {'l', 0, Ai, 0},   {'l', 0, Ce, 1},   // U+0138 ĸ Ĺ ĺ Ļ
    {'l', 0, Ce, 0}, {'l', 0, Ca, 1}, {'l', 0, Ca, 0},   {'l', 0, Au, 1},   // U+013C ļ Ľ ľ Ŀ
    {'l', 0, Au, 0}, {'l', 0, Ba, 1}, {'l', 0, Ba, 0},   {'n', 0, Ai, 1},   // U+0140 ŀ Ł ł Ń
    {'n', 0, Ai, 0}, {'n', 0, Ce, 1}, {'n', 0, Ce, 0},   {'n', 0, Ca, 1},   // U+0144 ń Ņ ņ Ň
    {'n', 0, Ca, 0}, {'n', 0, Au, 0}, {'n', 0, Au, 1},   {'n', 0, Au, 0},   // U+0148 ň ŉ Ŋ ŋ
    {'o', 0, Ma, 1}, {'o', 0, Ma, 0}, {'o', 0, Br, 1},   {'o', 0, Br, 0},   // U+014C Ō ō Ŏ ŏ
    {'o', 0, DA, 1}, {'o', 0, DA, 0}, {'o', 'e', Au, 1}, {'o', 'e', Au, 0}, // U+0150 Ő ő Œ œ
    {'r', 0, Ai, 1}, {'r', 0, Ai, 0}, {'r', 0, Ce, 1},   {'r', 0, Ce, 0},   // U+0154 Ŕ ŕ Ŗ ŗ
    {'r', 0, Ca, 1}, {'r', 0, Ca, 0}, {'s', 0, Ai, 1},   {'s', 0, Ai, 0},   // U+0158 Ř ř Ś ś
    {'s', 0, Ci, 1}, {'s', 0, Ci, 0}, {'s', 0, Ce, 1},   {'s', 0, Ce, 0},   // U+015C Ŝ ŝ Ş ş
    {'s', 0, Ca, 1}, {'s', 0, Ca, 0}, {'t', 0, Ce, 1},   {'t', 0, Ce, 0},   // U+0160 Š š Ţ ţ
    {'t', 0, Ca, 1}, {'t', 0, Ca, 0}, {'t', 0, Ba, 1},   {'t', 0, Ba, 0},   // U+0164 Ť ť Ŧ ŧ
    {'u', 0, Ti, 1}, {'u', 0, Ti, 0}, {'u', 0, Ma, 1},   {'u', 0, Ma, 0},   // U+0168 Ũ ũ Ū ū
    {'u', 0, Br, 1}, {'u', 0, Br, 0}, {'u', 0, Ro, 1},   {'u', 0, Ro, 0},   // U+016C Ŭ ŭ Ů ů
    {'u', 0, DA, 1}, {'u', 0, DA, 0}, {'u', 0, Og, 1},   {'u', 0, Og, 0},   // U+0170 Ű ű Ų ų
    {'w', 0, Ci, 1}, {'w', 0, Ci, 0}, {'y', 0, Ci, 1},   {'y', 0, Ci, 0},   // U+0174 Ŵ ŵ Ŷ ŷ
    {'y', 0, Tr, 1}, {'z', 0, Ai, 1}, {'z', 0, Ai, 0},   {'z', 0, Pt, 1},   // U+0178 Ÿ Ź ź Ż
    {'z', 0, Pt, 0}, {'z', 0, Ca, 1}, {'z', 0, Ca, 0},   {'s', 0, Au, 0},   // U+017C ż Ž ž ſ
};
static_assert(sizeof(kLatin) / sizeof(kLatin[0]) == 0x180 - 0xC0);

bool EstMarqueCombinante(Char c) {
    return c >= 0x0300 && c <= 0x036F;
}

uint8_t AccentDeMarque(Char c) {
    switch (c) {
    case 0x0301:
        return Ai;
    case 0x0300:
        return Gr;
    case 0x0306:
        return Br;
    case 0x0302:
        return Ci;
    case 0x030C:
        return Ca;
    case 0x030A:
        return Ro;
    case 0x0308:
        return Tr;
    case 0x030B:
        return DA;
    case 0x0303:
        return Ti;
    case 0x0307:
        return Pt;
    case 0x0327:
        return Ce;
    case 0x0328:
        return Og;
    case 0x0304:
        return Ma;
    default:
        return Au;
    }
}

// One collation element: what a character weighs at each of the first three levels.
struct TUnite {
    uint32_t Primaire;
    uint8_t Accent;
    uint8_t Majuscule;
};

// Reads a text as collation elements, one or two per character (expansions), the
// combining marks that follow a character folding into its accent.
class TLecteurUnites {
public:
    explicit TLecteurUnites(std::u16string_view texte) : texte_(texte) {}

    bool Suivante(TUnite& u) {
        if (enAttente_) {
            enAttente_ = false;
            u = attente_;
            return true;
        }
        // A mark with no character before it carries nothing: the last level tells it.
        while (i_ < texte_.size() && EstMarqueCombinante(texte_[i_]))
            ++i_;
        if (i_ >= texte_.size()) return false;
        Lire(texte_[i_++], u);
        while (i_ < texte_.size() && EstMarqueCombinante(texte_[i_])) {
            const uint8_t a = AccentDeMarque(texte_[i_++]);
            u.Accent = u.Accent == Sa ? a : static_cast<uint8_t>(Au);
        }
        return true;
    }

private:
    void Lire(Char c, TUnite& u) {
        u = {kPonctuation + c, Sa, 0};
        if (c >= u'a' && c <= u'z') {
            u.Primaire = kLettre + (c - u'a');
        } else if (c >= u'A' && c <= u'Z') {
            u = {kLettre + (c - u'A'), Sa, 1};
        } else if (c >= u'0' && c <= u'9') {
            u.Primaire = kChiffre + (c - u'0');
        } else if (c < 0x80) {
            // ASCII punctuation, space and controls: by code.
        } else if (c < 0xC0) {
            switch (c) {
            case 0xAA:
                u = {kLettre + 0, Au, 0};
                break; // ª
            case 0xBA:
                u = {kLettre + ('o' - 'a'), Au, 0};
                break; // º
            case 0xB9:
                u = {kChiffre + 1, Au, 0};
                break;
            case 0xB2:
                u = {kChiffre + 2, Au, 0};
                break;
            case 0xB3:
                u = {kChiffre + 3, Au, 0};
                break;
            case 0xB5:
                u.Primaire = kAutreCaractere + c;
                break; // µ is Greek
            default:
                break; // spaces, symbols, guillemets
            }
        } else if (c < 0x180) {
            const TLettreLatine& l = kLatin[c - 0xC0];
            if (l.Base == 0) return; // × ÷
            u = {kLettre + static_cast<uint32_t>(l.Base - 'a'), l.Accent, l.Majuscule};
            if (l.Base2 != 0) {
                attente_ = {kLettre + static_cast<uint32_t>(l.Base2 - 'a'), l.Accent, l.Majuscule};
                enAttente_ = true;
            }
        } else if (c >= 0x2000 && c <= 0x20CF) {
            // General punctuation (’ “ ” – —, narrow spaces) and currency signs.
        } else {
            u.Primaire = kAutreCaractere + c;
        }
    }

    std::u16string_view texte_;
    size_t i_ = 0;
    bool enAttente_ = false;
    TUnite attente_{};
};

template <class Champ>
int ComparerNiveau(std::u16string_view a, std::u16string_view b, Champ champ) {
    TLecteurUnites la(a), lb(b);
    TUnite ua{}, ub{};
    for (;;) {
        const bool ha = la.Suivante(ua);
        const bool hb = lb.Suivante(ub);
        if (!ha || !hb) return ha == hb ? 0 : (ha ? 1 : -1);
        const uint32_t va = champ(ua);
        const uint32_t vb = champ(ub);
        if (va != vb) return va < vb ? -1 : 1;
    }
}

} // namespace

int ComparerChainesLocaleInterne(std::u16string_view a, std::u16string_view b, uint32_t AOptions) {
    if (a == b) return 0;
    if (int r = ComparerNiveau(a, b, [](const TUnite& u) { return u.Primaire; })) return r;
    if (!(AOptions & NORM_IGNORENONSPACE))
        if (int r = ComparerNiveau(a, b, [](const TUnite& u) -> uint32_t { return u.Accent; }))
            return r;
    if (AOptions & NORM_IGNORECASE) return 0;
    if (int r = ComparerNiveau(a, b, [](const TUnite& u) -> uint32_t { return u.Majuscule; }))
        return r;
    if (AOptions & NORM_IGNORENONSPACE) return 0;
    const int r = a.compare(b);
    return (r > 0) - (r < 0);
}

int ComparerChainesLocale(std::u16string_view a, std::u16string_view b, uint32_t AOptions) {
    if (TFonctionComparaisonLocale f = gIntercepteur.load(std::memory_order_acquire)) {
        const int r = f(a, b, AOptions);
        return (r > 0) - (r < 0);
    }
    return ComparerChainesLocaleInterne(a, b, AOptions);
}

void DefinirIntercepteurComparaisonLocale(TFonctionComparaisonLocale AFonction) noexcept {
    gIntercepteur.store(AFonction, std::memory_order_release);
}

TFonctionComparaisonLocale IntercepteurComparaisonLocale() noexcept {
    return gIntercepteur.load(std::memory_order_acquire);
}

} // namespace plateforme

#pragma once
// Text as GDI lays it out: metrics computed from the font file's own tables (OS/2, hhea,
// hmtx, hdmx), integer advances per glyph at the pixel size, no kerning, and our own
// DrawText with the flags the screens use. The canvas draws through TSurfaceTexteGdi.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Geometrie.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class QPainter;

// DrawText format flags, with their Windows values.
constexpr uint32_t DT_TOP = 0x0;
constexpr uint32_t DT_LEFT = 0x0;
constexpr uint32_t DT_CENTER = 0x1;
constexpr uint32_t DT_RIGHT = 0x2;
constexpr uint32_t DT_VCENTER = 0x4;
constexpr uint32_t DT_BOTTOM = 0x8;
constexpr uint32_t DT_WORDBREAK = 0x10;
constexpr uint32_t DT_SINGLELINE = 0x20;
constexpr uint32_t DT_EXPANDTABS = 0x40;
constexpr uint32_t DT_NOCLIP = 0x100;
constexpr uint32_t DT_EXTERNALLEADING = 0x200;
constexpr uint32_t DT_CALCRECT = 0x400;
constexpr uint32_t DT_NOPREFIX = 0x800;
constexpr uint32_t DT_EDITCONTROL = 0x2000;
constexpr uint32_t DT_END_ELLIPSIS = 0x8000;
constexpr uint32_t DT_MODIFYSTRING = 0x10000;
constexpr uint32_t DT_WORD_ELLIPSIS = 0x40000;
constexpr uint32_t DT_HIDEPREFIX = 0x100000;

// What text layout needs of a font: the family asked for (substituted as Polices says),
// the logical height in pixels (negative: the em height; positive: the cell height), styles.
struct TPoliceGdi {
    String Nom;
    int32_t Hauteur = -11;
    bool Gras = false;
    bool Italique = false;
    bool Souligne = false;
    bool Barre = false;
};

struct TTextMetric {
    int32_t tmHeight = 0;
    int32_t tmAscent = 0;
    int32_t tmDescent = 0;
    int32_t tmInternalLeading = 0;
    int32_t tmExternalLeading = 0;
    int32_t tmAveCharWidth = 0;
    int32_t tmMaxCharWidth = 0;
};

// The metrics and the decoration lines of a font at its height.
struct TMetriquesPoliceGdi {
    TTextMetric Texte;
    int32_t Em = 0;                   // pixels per em
    String Famille;                   // the family that draws
    int32_t PositionSoulignement = 0; // below the baseline
    int32_t EpaisseurSoulignement = 1;
    int32_t PositionBarre = 0; // above the baseline
    int32_t EpaisseurBarre = 1;
};

// One line of a DrawText layout: its top-left, its width, the text shown (prefixes taken
// out, ellipsis put in), its pieces between tabs at their own x, and the mnemonic underlines.
struct TMorceauTexteGdi {
    int32_t X = 0;
    String Texte;
};

struct TLigneTexteGdi {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Largeur = 0;
    String Texte;
    std::vector<TMorceauTexteGdi> Morceaux;
    std::vector<TRect> Soulignements;
};

struct TMiseEnPageTexteGdi {
    std::vector<TLigneTexteGdi> Lignes;
    TRect Rectangle;      // the rectangle DT_CALCRECT gives back (the given one otherwise)
    int32_t Hauteur = 0;  // DrawText's result
    bool Decoupe = false; // drawing is clipped to the given rectangle
    int32_t HauteurLigne = 0;
};

// What DrawText draws on: a canvas gives its font and draws pieces of text as TextOut does
// (top-left at X, Y, its colour and background mode), and fills the underlines.
class TSurfaceTexteGdi {
public:
    virtual ~TSurfaceTexteGdi() = default;
    virtual TPoliceGdi PoliceTexte() const = 0;
    virtual void DessinerMorceauTexte(int32_t AX, int32_t AY, std::u16string_view ATexte,
                                      const TRect* ADecoupe) = 0;
    virtual void RemplirSoulignement(const TRect& ARect, const TRect* ADecoupe) = 0;
    // A line's width in the surface's font and the font's cell height (tmHeight), as
    // LargeurTexte and MetriquesTexte give them for PoliceTexte(); a canvas answers from the
    // font it keeps resolved.
    virtual TSize EtendueLigne(std::u16string_view ATexte);
};

namespace TexteGdi {

// How many fonts' measures the process keeps: at most a few hundred, whatever the fonts and
// sizes documents ask for.
size_t NombreMesuresRetenues();

// Read from the font's tables and kept per font; needs the Qt application.
TMetriquesPoliceGdi Metriques(const TPoliceGdi& APolice);
TTextMetric MetriquesTexte(const TPoliceGdi& APolice);
// The sum of the glyphs' integer advances, as GetTextExtentPoint32 measures a line.
int32_t LargeurTexte(const TPoliceGdi& APolice, std::u16string_view ATexte);
// The x after each UTF-16 unit (the second unit of a pair gets the pair's end).
std::vector<int32_t> PositionsTexte(const TPoliceGdi& APolice, std::u16string_view ATexte);

TMiseEnPageTexteGdi MettreEnPage(const TPoliceGdi& APolice, std::u16string_view ATexte,
                                 const TRect& ARect, uint32_t AFormat);

// Lays the text out in the surface's font and draws it (unless DT_CALCRECT, which only
// updates ARect); gives the height of the text, or with DT_VCENTER or DT_BOTTOM on a single
// line the distance from ARect's top to the bottom of the text. With DT_MODIFYSTRING and an
// ellipsis, ATexte becomes the text shown.
int32_t DrawText(TSurfaceTexteGdi& ASurface, String& ATexte, TRect& ARect, uint32_t AFormat);
int32_t DrawText(TSurfaceTexteGdi& ASurface, std::u16string_view ATexte, TRect& ARect,
                 uint32_t AFormat);

// One font resolved once for many lines (the canvas keeps one while its font stays): each
// line is placed in one pass, its glyphs at the integer positions measured above, then both
// measured and drawn from that placement.
class TPoliceResolue {
public:
    explicit TPoliceResolue(const TPoliceGdi& APolice);
    ~TPoliceResolue();
    TPoliceResolue(const TPoliceResolue&) = delete;
    TPoliceResolue& operator=(const TPoliceResolue&) = delete;

    const TMetriquesPoliceGdi& Metriques() const;
    // A private font came or went since: the family may now draw with another font.
    bool Perimee() const;
    // Places a line; gives its width, the sum of its glyphs' advances.
    int32_t Placer(std::u16string_view ATexte);
    // Draws the line placed last with its top-left at (AX, AY), in the painter's pen colour,
    // with the font's underline and strike-out.
    void Dessiner(QPainter& APeintre, int32_t AX, int32_t AY) const;

private:
    struct TDonnees;
    std::unique_ptr<TDonnees> FDonnees;
};

// Draws a line of text with its top-left at (AX, AY) at the integer positions measured
// above, in the painter's pen colour, with the font's underline and strike-out.
void DessinerTexteQt(QPainter& APeintre, const TPoliceGdi& APolice, int32_t AX, int32_t AY,
                     std::u16string_view ATexte);

} // namespace TexteGdi

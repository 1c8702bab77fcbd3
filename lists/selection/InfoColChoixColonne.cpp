/*
 * Paints one cell of the chooser's lists from what the window knows about the column standing on
 * that row. The grid row becomes a 1-based line, the window turns the line into a name, and the
 * name finds the descriptor that supplies label, picture, colours and flags. Drawing then runs
 * from left to right in a rectangle whose left edge advances past each picture or swatch, with the
 * level badge placed last at the right edge. Nothing about the rows is kept here: names, grouped
 * columns and counts are asked of the window at each paint, and only pictures are held.
 */
#include "lists/selection/InfoColChoixColonne.h"

#include "CommunProduits/Affichage/base/I_GestionCacheImages.h"
#include "CommunProduits/Affichage/base/KtPNGImage.h"
#include "CommunProduits/Affichage/base/Type_DescriptifColonne.h"
#include "lists/grid/I_FicheCPChoixColonne.h"
#include "lists/grid/KorvaListe.h"
#include "lists/grid/PeintresCellules.h"
#include "lists/grid/PeintresImages.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/RessourcesIncluses.h"

#include <algorithm>

KT_DEFINIR_CLASSE(TInfoColonneChoixColonne, TInfoColonne)

// The grouping mark and the level badges (drawn by scripts/images-cumuls.py).
#define KT_IMAGES_CUMULS(X)                                                                        \
    X(1, "Sigma")                                                                                  \
    X(2, "SigmaInactif")                                                                           \
    X(3, "DeployerPourListe1")                                                                     \
    X(4, "DeployerPourListe2")                                                                     \
    X(5, "DeployerPourListe3")                                                                     \
    X(6, "DeployerPourListe4")                                                                     \
    X(7, "DeployerPourListe5")                                                                     \
    X(8, "DeployerPourListe6")                                                                     \
    X(9, "DeployerPourListe7")                                                                     \
    X(10, "DeployerPourListe8")                                                                    \
    X(11, "DeployerPourListe9")                                                                    \
    X(12, "CumulSans")
#define KT_INCLURE_IMAGE_CUMUL(Numero, Nom)                                                        \
    KT_RESSOURCE_INCLUSE(cumul_##Numero, u"" Nom, RT_RCDATA, KT_DOSSIER_IMAGES "/" Nom ".png")
KT_IMAGES_CUMULS(KT_INCLURE_IMAGE_CUMUL)

namespace {

// TColor keeps red in its low byte, so 0x0000FF is red and not blue.
constexpr TColor CouleurToujoursVisible = 0x0000FF;
constexpr TColor CouleurCachee = 0x808080;
constexpr TColor SansCouleur = 0x1FFFFFFF;

// Indexed by level minus one, so the order matters: level 3 takes entry 2, "DeployerPourListe3".
// Each name must also be among the resources included above, since ImageNiveau loads it by that
// name.
const char16_t* const NomsImagesNiveaux[TInfoColonneChoixColonne::NombreImagesNiveaux] = {
    u"DeployerPourListe1", u"DeployerPourListe2", u"DeployerPourListe3", u"DeployerPourListe4",
    u"DeployerPourListe5", u"DeployerPourListe6", u"DeployerPourListe7", u"DeployerPourListe8",
    u"DeployerPourListe9", u"CumulSans"};

} // namespace

// The three cache pictures are looked up once here and are not freed by this class, unlike the
// badges, which FImageDeployer owns.
TInfoColonneChoixColonne::TInfoColonneChoixColonne(IFicheCPChoixColonne* AFicheCP,
                                                   TypeListeSelection AZone, const String& ANom,
                                                   const String& ATitre, int32_t ALargeur)
    : FZone(AZone), FFicheCPChoixColonne(AFicheCP),
      FImageSigma(I_GestionCacheImages::ImageDuCache(u"Sigma")),
      FImageSigmaInactif(I_GestionCacheImages::ImageDuCache(u"SigmaInactif")),
      FImgCouleur(I_GestionCacheImages::ImageDuCache(u"PaletteDesCouleurs")) {
    // The name is more than an identifier: DessinerCellule compares it with "1" and "2" to choose
    // what it paints.
    CreateNom(ANom, ALargeur, {});
    AffecterTitres(ATitre, ATitre);
}

// Defined here because the header only forward-declares TKtPngImage, and destroying the unique_ptr
// array needs the complete type.
TInfoColonneChoixColonne::~TInfoColonneChoixColonne() = default;

// The result stays owned by FImageDeployer, so callers must not free it. A level outside 1 to 10
// gives null.
TGraphic* TInfoColonneChoixColonne::ImageNiveau(int32_t ANiveau) {
    if (ANiveau < 1 || ANiveau > NombreImagesNiveaux) return nullptr;
    std::unique_ptr<TKtPngImage>& image = FImageDeployer[size_t(ANiveau - 1)];
    if (!image) {
        // A strip 96 pixels wide is cut to 16; the floor of 1 keeps a strip narrower than six
        // pixels from ending with no width.
        image.reset(KtPNGImage::ChargerPngRessource(NomsImagesNiveaux[ANiveau - 1]));
        // A strip of six frames: only the first shows.
        image->SetWidth(std::max(1, image->Width() / 6));
    }
    return image.get();
}

// A name that is not grouped has level 0 in both modes. With grouped names A, B, C and levels
// following the marks, B has level 2 on whatever row it stands. Otherwise the row itself is the
// level, limited by the level count: with a count of 2, a grouped name on row 1 has level 1 and
// one on row 3 has 0. The window must be set, which DessinerCellule tests before calling.
int32_t TInfoColonneChoixColonne::NiveauCumul(const String& ANom, int32_t ALigne) {
    IFicheCPChoixColonne& fiche = *FFicheCPChoixColonne;
    const std::vector<String>& cumulees = fiche.GetColonnesCumulees();
    const auto position = std::find(cumulees.begin(), cumulees.end(), ANom);
    if (cumulees.empty() || position == cumulees.end()) return 0;
    if (fiche.GetCumulsSelonMarques()) return int32_t(position - cumulees.begin()) + 1;
    return ALigne <= fiche.GetNombreCumuls() && ALigne <= int32_t(cumulees.size()) ? ALigne : 0;
}

void TInfoColonneChoixColonne::DessinerCellule(int32_t /*ACol*/, int32_t ARow, TRect& ARect,
                                               TListOrmelDrawState AState) {
    auto* grille = dynamic_cast<TKorvaListe*>(OrmelStringList);
    if (!grille || !FFicheCPChoixColonne) return;
    IFicheCPChoixColonne& fiche = *FFicheCPChoixColonne;
    // The title rows (two with a column group) come before the first line.
    const int32_t ligne = ARow - grille->FixedRows() + 1;
    const String nom = fiche.GetNomColonneALaLigne(FZone, ligne);
    const auto& descriptifs = fiche.GetDescriptifs();
    const auto trouve = descriptifs.find(nom);
    TListOrmelDrawState etat = AState;
    etat.Inclure(gdNotEditable);
    TPeintresCellules& peintres = grille->Peintres();
    // Filled before the lookup result is tested, so a row without a known column still gets its
    // background.
    peintres.FillStdCell(ARect, etat);
    if (trouve == descriptifs.end()) return;
    const TypeDescriptifColonne& d = trouve->second;

    TRect r = ARect;
    // A picture takes precedence over a glyph when the descriptor has both.
    const bool avecImage = d.Image != nullptr;
    const bool avecGlyphe = !avecImage && d.InfoTessFont.Initialized();
    if (avecImage || avecGlyphe) {
        const TImageEtTexte pris =
            avecImage
                ? grille->PeintresImages().DrawPicCell(r, d.Image, etat, taLeftJustify,
                                                       taVerticalCenter, String(), taLeftJustify,
                                                       {}, clNone, bsClear)
                : grille->PeintresImages().DrawTessFontCell(r, d.InfoTessFont, etat, taLeftJustify,
                                                            taVerticalCenter, String(),
                                                            taLeftJustify, {}, clNone, bsClear);
        // The label starts after the picture; taking the maximum means the edge can never move
        // back to the left.
        r.Left = std::max(r.Left, pris.RectImage.Right);
    }

    // The short label is bold as soon as the column is grouped, whatever its level, and this
    // branch returns before any mark, swatch or badge. A palette column that is not FixedRight
    // gets no short label at all.
    if (Nom == u"1") {
        const TFontStyles style =
            std::find(fiche.GetColonnesCumulees().begin(), fiche.GetColonnesCumulees().end(),
                      nom) != fiche.GetColonnesCumulees().end()
                ? TFontStyles{fsBold}
                : TFontStyles{};
        if (d.FixedRight) {
            grille->DrawTotalCell(r, d.LibelleCourt, etat, taLeftJustify, tsDarkTotal, style);
        } else if (!d.AvecImgPaletteCouleur) {
            // Grey wins over red here.
            const TColor couleur =
                d.Cachee ? CouleurCachee : (d.ToujoursVisible ? CouleurToujoursVisible : clBlack);
            peintres.DrawStdCell(r, d.LibelleCourt, etat, taLeftJustify, style, couleur, bsClear,
                                 taVerticalCenter);
        }
        return;
    }
    if (Nom != u"2") return;

    // With a maximum of zero levels, sigma stays null and no row carries a mark or the indent
    // reserved for it.
    const int32_t niveau = NiveauCumul(nom, ligne);
    TGraphic* sigma =
        fiche.GetNombreCumulsMax() > 0 ? (niveau > 0 ? FImageSigma : FImageSigmaInactif) : nullptr;
    // Red wins over grey here.
    const TColor couleur =
        d.ToujoursVisible ? CouleurToujoursVisible : (d.Cachee ? CouleurCachee : clBlack);
    // The swatch only stands in for a missing picture or glyph, and the palette picture comes
    // before a plain colour.
    if (!avecImage && !avecGlyphe) {
        if (d.AvecImgPaletteCouleur) {
            const TImageEtTexte pris = grille->PeintresImages().DrawPicCell(
                r, FImgCouleur, etat, taLeftJustify, taVerticalCenter, String(), taLeftJustify, {},
                clNone, bsClear);
            r.Left = std::max(r.Left, pris.RectImage.Right);
        } else if (d.Couleur != SansCouleur && d.Couleur != clNone) {
            TCanvas* canevas = grille->GetCanvas();
            const int32_t largeur = grille->TailleStandardControle(0);
            // Inset by 2 pixels on each side: with a left edge of 100 and a width of 20 it spans
            // 102 to 118. A row 4 pixels high or less leaves no room and draws none.
            const TRect pastille{r.Left + 2, r.Top + 2, r.Left + largeur - 2, r.Bottom - 2};
            if (canevas && pastille.Right > pastille.Left && pastille.Bottom > pastille.Top) {
                canevas->Brush()->SetStyle(bsSolid);
                canevas->Brush()->SetColor(d.Couleur);
                canevas->Pen()->SetStyle(psSolid);
                canevas->Pen()->SetColor(clBlack);
                canevas->Rectangle(pastille);
            }
            // Advances even when the swatch could not be drawn, so the label's position does not
            // depend on it.
            r.Left += largeur + grille->MargeCellule();
        }
    }
    TRect texte = r;
    // Keeps a square as wide as the row is high free for the badge, under the same condition as
    // the drawing below; the two must change together. A level above 10 has no badge but can still
    // have the active mark and bold text.
    if (niveau >= 1 && niveau <= NombreImagesNiveaux) texte.Right -= r.Height();
    if (d.FixedRight) {
        grille->DrawTotalCell(texte, d.LibelleLong, etat, taLeftJustify, tsDarkTotal, {});
    } else if (d.Cumulable && sigma) {
        grille->PeintresImages().DrawPicCell(
            texte, sigma, etat, taLeftJustify, taVerticalCenter, d.LibelleLong, taLeftJustify,
            niveau > 0 ? TFontStyles{fsBold} : TFontStyles{}, couleur, bsClear);
    } else {
        // Labels stay aligned with the rows that carry the mark.
        if (sigma) texte.Left += sigma->Width();
        peintres.DrawStdCell(texte, d.LibelleLong, etat, taLeftJustify, {}, couleur, bsClear,
                             taVerticalCenter);
    }
    if (niveau >= 1 && niveau <= NombreImagesNiveaux) {
        // Built from ARect and not from the advanced rectangle, so badges line up at the right
        // edge: a cell 200 wide and 20 high puts it from 180 to 200.
        const TRect carre{ARect.Right - ARect.Height(), ARect.Top, ARect.Right, ARect.Bottom};
        if (TCanvas* canevas = grille->GetCanvas())
            canevas->StretchDraw(carre, ImageNiveau(niveau));
    }
}

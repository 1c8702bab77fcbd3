/*
 * Holds the colour sets and answers colour and font questions for the toolkit. Theme colours go
 * through SelonTheme or SelonThemeEtClair, which ask ModeSombre at the moment of the call, so a
 * colour already handed out does not follow a later theme change. The set names are the exception
 * to the constant data: Initialiser fills them from resource strings and has to run before they
 * are read. The font helpers share InitialiserPolice, and one of them also depends on the
 * process-wide size level.
 */
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"

#include "platform/vcl/Canevas.h"
#include "serialization/options/OptionsLibrairies.h"

#include <algorithm>

namespace KtJeuxCouleurs {

KT_CHAINE_RESSOURCE(RS_KtConstantesCouleurFramboise, u"Framboise");
KT_CHAINE_RESSOURCE(RS_KtConstantesCouleurFraise, u"Fraise");
KT_CHAINE_RESSOURCE(RS_KtConstantesCouleurCitrouille, u"Citrouille");
KT_CHAINE_RESSOURCE(RS_KtConstantesCouleurMandarine, u"Mandarine");
KT_CHAINE_RESSOURCE(RS_KtConstantesCouleurMure, u"Mûre");
KT_CHAINE_RESSOURCE(RS_KtConstantesCouleurLavande, u"Lavande");
KT_CHAINE_RESSOURCE(RS_KtConstantesCouleurPrune, u"Prune");
KT_CHAINE_RESSOURCE(RS_KtConstantesCouleurBleu, u"Bleu");
KT_CHAINE_RESSOURCE(RS_KtConstantesCouleurBleuOcean, u"Bleu océan");
KT_CHAINE_RESSOURCE(RS_KtConstantesCouleurBleuCanard, u"Bleu canard");
KT_CHAINE_RESSOURCE(RS_KtConstantesCouleurEmeraude, u"Emeraude");
KT_CHAINE_RESSOURCE(RS_KtConstantesCouleurFeuille, u"Feuille");
KT_CHAINE_RESSOURCE(RS_KtConstantesCouleurTaupe, u"Taupe");
KT_CHAINE_RESSOURCE(RS_KtConstantesCouleurChocolat, u"Chocolat");
KT_CHAINE_RESSOURCE(RS_KtConstantesCouleurOrmel, u"Ormel");

namespace {

// Read by InitialiserPoliceNiveau when it runs; fonts set up earlier keep their size until they
// are set up again.
uint8_t gNiveauTaillePolice = 0;

// Rows follow IndiceJeuCouleurs, which indexes them directly. Colours are TColor values, blue in
// the high byte and red in the low one: 0x5F33B9 is red B9, green 33, blue 5F. The table is not
// const because Initialiser writes the names left empty here.
TJeuxCouleurs gJeux[NombreJeuxCouleursPredefinis] = {
    {0xC7C7C7, 0xB3B3B3, 0x737373, 0x555555, u"GRIS"},
    {0xE2E2E2, 0xDCDBD9, 0x776E6B, 0x4B4B4B, u"NEUTRE"},
    {0xDBD5ED, 0xCDC2F8, 0x5F33B9, 0x421C91, {}},
    {0xD9D7F1, 0xB9B5FF, 0x443BC2, 0x282097, {}},
    {0xCCD7EE, 0x9DB9FA, 0x2257D0, 0x1140AC, {}},
    {0xBDDBF1, 0x80CAFF, 0x0084E1, 0x0361B9, {}},
    {0xE3D7EA, 0xD8C1E4, 0x7F449D, 0x4E176B, {}},
    {0xEEDFE9, 0xF7C5DC, 0xA35588, 0x88326A, {}},
    {0xEDD9DC, 0xF6BAC8, 0xB15C70, 0x8C3549, {}},
    {0xF2E5DA, 0xF9D6B5, 0xB57332, 0x884B11, {}},
    {0xF2E5DA, 0xF0E0AA, 0xA68102, 0x795F04, {}},
    {0xE9E9D4, 0xDCDE9E, 0x868715, 0x656609, {}},
    {0xDAE9D1, 0xC6E5A1, 0x6A9B0A, 0x547C05, {}},
    {0xC8E4DB, 0x93E8CD, 0x009A69, 0x047A54, {}},
    {0xDDDAE4, 0xC2BECC, 0x797387, 0x60596F, {}},
    {0xCDDCE2, 0x95CBDE, 0x337A93, 0x21637A, {}},
    {0x279FD3, 0x338EB5, 0x0D5C7A, 0x0D5C7A, {}},
};

// The names of sets 2 to 16, in order.
const TChaineRessource* const kNoms[] = {
    &RS_KtConstantesCouleurFramboise,  &RS_KtConstantesCouleurFraise,
    &RS_KtConstantesCouleurCitrouille, &RS_KtConstantesCouleurMandarine,
    &RS_KtConstantesCouleurMure,       &RS_KtConstantesCouleurLavande,
    &RS_KtConstantesCouleurPrune,      &RS_KtConstantesCouleurBleu,
    &RS_KtConstantesCouleurBleuOcean,  &RS_KtConstantesCouleurBleuCanard,
    &RS_KtConstantesCouleurEmeraude,   &RS_KtConstantesCouleurFeuille,
    &RS_KtConstantesCouleurTaupe,      &RS_KtConstantesCouleurChocolat,
    &RS_KtConstantesCouleurOrmel,
};
// 15 names plus the two sets named in the table make 17; a set added without its name stops the
// build.
static_assert(std::size(kNoms) + 2 == NombreJeuxCouleursPredefinis);

// Kept outside gJeux, so JeuxCouleursPredefinis does not list it and DescriptionCouleur does not
// search it.
const TJeuxCouleurs kJeuIdentite{0xDEE3C1, 0xAEBF68, 0x738600, 0x677224,
                                 u"Couleurs identitaires Korva"};

// Same order as the nuances array in DescriptionCouleur, which uses a position in one as an index
// into the other.
constexpr const Char* kNuances[] = {u"Claire", u"Moyen", u"Fonce", u"Sombre"};

struct TGrisNomme {
    TColor Couleur;
    const Char* Libelle;
};
// Greys that DescriptionCouleur tries once no set has matched. Entry 3 of the scale, 0xE2E2E2,
// needs no name here since it is the pale shade of the neutral set.
constexpr TGrisNomme kGrisNommes[] = {{GrisNeutres[0], u"Light"},
                                      {GrisNeutres[1], u"Legere"},
                                      {GrisNeutres[2], u"Legere2"},
                                      {GrisNeutres[4], u"Moyen1"},
                                      {GrisNeutres[5], u"Moyen2"}};

// The light theme's answer, or the dark one's.
TColor SelonTheme(TColor AClair, TColor ASombre) {
    return ModeSombre() ? ASombre : AClair;
}

// The hue's strong or pale form; the dark theme always gives the pale one.
TColor SelonThemeEtClair(bool AClair, TColor AForte, TColor APale) {
    // The condition groups as (ModeSombre() || AClair), since || binds tighter than the
    // conditional operator.
    return ModeSombre() || AClair ? APale : AForte;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Fonts

uint8_t GetNiveauTaillePolice() {
    return gNiveauTaillePolice;
}

void SetNiveauTaillePolice(uint8_t ANiveau) {
    // Stored without a range check; TaillePolice copes with a level past the table.
    gNiveauTaillePolice = ANiveau;
}

int32_t TaillePolice(uint8_t ANiveau, TypeFontName AType) {
    // A level beyond the table adds nothing rather than reading past it.
    const int32_t increment = ANiveau < IncrementsNiveau.size() ? IncrementsNiveau[ANiveau] : 0;
    // Level 2 for fontSmall gives 7 + 2 = 9 points; level 5 gives the plain 7.
    return TaillesParType[AType] + increment;
}

uint8_t NiveauPourTaille(int32_t ATaille, TypeFontName AType) {
    // The inverse of TaillePolice: 10 points in fontDefault is 8 + 2, so level 2. A result of 0
    // means either the base size or a size no level gives, such as 12.
    for (uint8_t niveau = 0; niveau < IncrementsNiveau.size(); ++niveau)
        if (TaillesParType[AType] + IncrementsNiveau[niveau] == ATaille) return niveau;
    return 0;
}

void InitialiserPolice(TFont* AFont, TFontStyles AStyle, int32_t ASize, TColor AColor) {
    // This test also covers the four helpers below, which pass their font on unchecked.
    if (AFont == nullptr) return;
    AFont->SetName(String(PolicesParType[fontDefault]));
    AFont->SetSize(ASize);
    AFont->SetStyle(AStyle);
    AFont->SetColor(AColor);
    AFont->SetCharset(DEFAULT_CHARSET);
}

void InitialiserPoliceDefaut(TFont* AFont) {
    InitialiserPolice(AFont, {}, TaillesParType[fontDefault], CouleurTexte(true));
}

void InitialiserPoliceGras(TFont* AFont, TColor AColor) {
    // clWindowText stands for "the normal text colour" here: it becomes white in the dark theme
    // and stays itself in the light one. Other colours pass through untouched.
    InitialiserPolice(AFont, {fsBold}, TaillesParType[fontDefault],
                      AColor == clWindowText ? CouleurTexte(true) : AColor);
}

void InitialiserPoliceMoyenne(TFont* AFont) {
    InitialiserPolice(AFont, {}, TaillesParType[fontDefault] + 1, clWindowText);
}

void InitialiserPoliceNiveau(TFont* AFont) {
    InitialiserPolice(AFont, {}, TaillePolice(gNiveauTaillePolice, fontDefault),
                      CouleurTexte(true));
}

// ---------------------------------------------------------------------------------------------
// Constant tables

TColor CouleurEtatCellule(TGridDrawState AEtat, const TCouleursEtatsCellule& ATable) {
    using namespace EtatsDessinGrille;
    // The order of the tests is the priority: pressed beats everything, then fixed, row selected
    // and focused. Hot tracking only picks the half of the table, so a hot focused cell reads
    // entry 0 + 2 and a plain row-selected one entry 4 + 1.
    if (AEtat.Contient(gdPressed)) return ATable[8];
    const size_t base = AEtat.Contient(gdHotTrack) ? 0 : 4;
    if (AEtat.Contient(gdFixed)) return ATable[base];
    if (AEtat.Contient(gdRowSelected)) return ATable[base + 1];
    if (AEtat.Contient(gdFocused)) return ATable[base + 2];
    return ATable[base + 3];
}

// ---------------------------------------------------------------------------------------------
// Colour sets

const TJeuxCouleurs& JeuCouleurs(IndiceJeuCouleurs AIndice) {
    // A reference into the live table, so names filled later by Initialiser show through it. The
    // index is not checked.
    return gJeux[AIndice];
}

std::vector<TJeuxCouleurs> JeuxCouleursPredefinis() {
    // These copies are detached: taken before Initialiser, they keep empty names for sets 2 to 16.
    return {std::begin(gJeux), std::end(gJeux)};
}

const TJeuxCouleurs& JeuCouleursNeutre() {
    return gJeux[jcNeutre];
}

const TJeuxCouleurs& JeuCouleursIdentite() {
    return kJeuIdentite;
}

String DescriptionCouleur(TColor AColor) {
    String detail;
    for (const TJeuxCouleurs& jeu : gJeux) {
        const TColor nuances[] = {jeu.CouleurClaire, jeu.CouleurMoyen, jeu.CouleurFoncee,
                                  jeu.CouleurSombre};
        // The first match wins, by set and then by shade. 0xF2E5DA is the pale shade of both
        // jcBleu and jcBleuOcean and is reported as jcBleu; 0x0D5C7A is both dark shades of
        // jcOrmel and is reported as "Fonce".
        const auto trouvee = std::find(std::begin(nuances), std::end(nuances), AColor);
        if (trouvee != std::end(nuances)) {
            detail = u"[JC" + jeu.Nom + u"] " + kNuances[trouvee - std::begin(nuances)];
            break;
        }
    }
    // A match always leaves at least the "[JC" prefix, even while the set's name is empty, so an
    // empty text means that no set matched.
    if (detail.empty()) {
        for (const TGrisNomme& gris : kGrisNommes)
            if (gris.Couleur == AColor) {
                detail = String(u"[JCNeutre] ") + gris.Libelle;
                break;
            }
    }
    return ColorToString(AColor) + u" " + detail;
}

void Initialiser() {
    // The offset skips the two sets named in the table: kNoms[0] goes to gJeux[2], jcFramboise.
    for (size_t i = 0; i < std::size(kNoms); ++i)
        gJeux[i + 2].Nom = kNoms[i]->Texte();
}

// ---------------------------------------------------------------------------------------------
// Theme colours

bool ModeSombre() {
    return OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre;
}

TColor CouleurFondSaisie(bool ANonModifiable) {
    return ANonModifiable ? SelonTheme(0xEDEDED, 0x776E6B) : SelonTheme(0xFFFFFF, 0x000000);
}

TColor CouleurTexte(bool AActif) {
    // The active light colour is a system colour, not a fixed RGB value; the others are fixed.
    return AActif ? SelonTheme(clWindowText, 0xFFFFFF) : SelonTheme(0x776E6B, 0x808080);
}

TColor CouleurPictogramme(bool AActif) {
    return AActif ? SelonTheme(0x4B4B4B, 0xFFFFFF) : SelonTheme(0xC5C5C5, 0x776E6B);
}

TColor CouleurLien() {
    return SelonTheme(0xD25214, 0xEF8958);
}

TColor CouleurGrisee(bool AClair) {
    return SelonThemeEtClair(AClair, 0x776E6B, 0xDCDBD9);
}

TColor CouleurOrange(bool AClair) {
    return SelonThemeEtClair(AClair, 0x00A5FF, 0x507FFF);
}

TColor CouleurRouge(bool AClair) {
    return SelonThemeEtClair(AClair, 0x1E00DC, 0x918BF5);
}

TColor CouleurVerte(bool AClair) {
    return SelonThemeEtClair(AClair, 0x008000, 0xC0DCC0);
}

TColor CouleurBleue(bool AClair) {
    return SelonThemeEtClair(AClair, 0xFF0000, 0xFACE87);
}

TColor CouleurBleuClair(bool AClair) {
    return SelonThemeEtClair(AClair, 0xD5780E, 0xE6D8AD);
}

TColor CouleurSurlignageRecherche() {
    // Runs the opposite way to SelonThemeEtClair, strong in the dark theme and pale in the light
    // one, so that helper cannot serve. The two values are those of CouleurBleuClair.
    return ModeSombre() ? 0xD5780E : 0xE6D8AD;
}

TColor CouleurSelection() {
    // The same in both themes, as are CouleurTexteSelection and CouleurFondMenu.
    return 0xE47501;
}

TColor CouleurTexteSelection() {
    return clHighlightText;
}

TColor CouleurTexteSecondaire() {
    return SelonTheme(0x776E6B, 0xF6F6F6);
}

TColor CouleurFondMenu() {
    return 0xF9F9F9;
}

TColor CouleurTrait() {
    return SelonTheme(0xC5C5C5, 0xFFFFFF);
}

TColor CouleurNoire() {
    // The exact reverse of CouleurFond: black on white turns into white on black, so the name
    // holds for the light theme only.
    return SelonTheme(0x000000, 0xFFFFFF);
}

TColor CouleurFond() {
    return SelonTheme(0xFFFFFF, 0x000000);
}

TColor CouleurFondSecondaire() {
    // Equal to CouleurFond in the light theme; the two part only in the dark one, grey against
    // black.
    return SelonTheme(0xFFFFFF, 0x776E6B);
}

TColor CouleurGrisMoyen() {
    return SelonTheme(0xE2E2E2, 0x4B4B4B);
}

TColor CouleurFondPanneau() {
    return SelonTheme(0xF8F8F8, 0x000000);
}

} // namespace KtJeuxCouleurs

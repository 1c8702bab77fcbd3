#pragma once
// The toolkit's colours and fonts: the built-in colour sets, the theme colours (the dark
// theme option read at every call), the toolkit fonts and their size level, and the constant
// tables that controls copy.

#include "foundation/declarations/TypeJeuCouleur.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Controles.h"
#include "platform/vcl/EtatsDessinGrille.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

class TFont;

namespace KtJeuxCouleurs {

// ---------------------------------------------------------------------------------------------
// Fonts

enum TypeFontName : uint8_t { fontDefault, fontSmall, fontChasseFixe };

inline constexpr std::array<std::u16string_view, 3> PolicesParType = {u"Arial", u"Small Fonts",
                                                                      u"Courier New"};
inline constexpr std::array<int32_t, 3> TaillesParType = {8, 7, 8};
// Points added at each size level 0..3.
inline constexpr std::array<int32_t, 4> IncrementsNiveau = {0, 1, 2, 3};

// The process-wide size level, 0..3, initially 0.
uint8_t GetNiveauTaillePolice();
void SetNiveauTaillePolice(uint8_t ANiveau);
int32_t TaillePolice(uint8_t ANiveau, TypeFontName AType);
// The first level giving that size for the kind; 0 when none does.
uint8_t NiveauPourTaille(int32_t ATaille, TypeFontName AType);

// A null font is left alone by each of these.
// Arial, then the size, style, colour and DEFAULT_CHARSET, in this order.
void InitialiserPolice(TFont* AFont, TFontStyles AStyle, int32_t ASize, TColor AColor);
// Arial, regular, 8 points, CouleurTexte(true).
void InitialiserPoliceDefaut(TFont* AFont);
// Arial, bold, 8 points, AColor (clWindowText becomes CouleurTexte(true)).
void InitialiserPoliceGras(TFont* AFont, TColor AColor);
// Arial, regular, 9 points, clWindowText.
void InitialiserPoliceMoyenne(TFont* AFont);
// Arial, regular, 8 points plus the current level's increment, CouleurTexte(true).
void InitialiserPoliceNiveau(TFont* AFont);

// ---------------------------------------------------------------------------------------------
// Constant tables

// The theme grey scale.
inline constexpr std::array<TColor, 9> GrisNeutres = {
    0xF8F8F8, 0xF6F6F6, 0xEDEDED, 0xE2E2E2, 0xDCDBD9, 0xC5C5C5, 0x949494, 0x776E6B, 0x4B4B4B};

// Grid-cell colours by draw state: hot-tracked fixed, row selected, focused, other; then
// fixed, row selected, focused, other; then pressed.
using TCouleursEtatsCellule = std::array<TColor, 9>;
inline constexpr TCouleursEtatsCellule CouleursEtatsCelluleClair = {
    0xE2E2E2, 0xEDEDED, 0xE2E2E2, 0xEDEDED, 0xF8F8F8, 0xFFFFFF, 0xE2E2E2, 0xFFFFFF, 0x949494};
inline constexpr TCouleursEtatsCellule CouleursEtatsCelluleSombre = {
    0x4B4B4B, 0x776E6B, 0x4B4B4B, 0x776E6B, 0x9C9C9C, 0x000000, 0x4B4B4B, 0x000000, 0xC5C5C5};
// The entry of ATable for that state (gdSelected is not looked at).
TColor CouleurEtatCellule(TGridDrawState AEtat, const TCouleursEtatsCellule& ATable);

// What the toolkit's constructors give to StyleElements.
inline constexpr TStyleElements StyleElementsBordure{seBorder};
inline constexpr TStyleElements StyleElementsFondBordure{seClient, seBorder};
inline constexpr TStyleElements StyleElementsTous{seFont, seClient, seBorder};
inline constexpr TStyleElements StyleElementsAucun{};

// ---------------------------------------------------------------------------------------------
// Colour sets

// The built-in sets, in their fixed order.
enum IndiceJeuCouleurs : uint8_t {
    jcGris,
    jcNeutre,
    jcFramboise,
    jcFraise,
    jcCitrouille,
    jcMandarine,
    jcMure,
    jcLavande,
    jcPrune,
    jcBleu,
    jcBleuOcean,
    jcBleuCanard,
    jcEmeraude,
    jcFeuille,
    jcTaupe,
    jcChocolat,
    jcOrmel
};
inline constexpr int32_t NombreJeuxCouleursPredefinis = 17;

extern const TChaineRessource RS_KtConstantesCouleurFramboise;
extern const TChaineRessource RS_KtConstantesCouleurFraise;
extern const TChaineRessource RS_KtConstantesCouleurCitrouille;
extern const TChaineRessource RS_KtConstantesCouleurMandarine;
extern const TChaineRessource RS_KtConstantesCouleurMure;
extern const TChaineRessource RS_KtConstantesCouleurLavande;
extern const TChaineRessource RS_KtConstantesCouleurPrune;
extern const TChaineRessource RS_KtConstantesCouleurBleu;
extern const TChaineRessource RS_KtConstantesCouleurBleuOcean;
extern const TChaineRessource RS_KtConstantesCouleurBleuCanard;
extern const TChaineRessource RS_KtConstantesCouleurEmeraude;
extern const TChaineRessource RS_KtConstantesCouleurFeuille;
extern const TChaineRessource RS_KtConstantesCouleurTaupe;
extern const TChaineRessource RS_KtConstantesCouleurChocolat;
extern const TChaineRessource RS_KtConstantesCouleurOrmel;

// One built-in set; the names of sets 2 to 16 are empty until the unit is initialised.
const TJeuxCouleurs& JeuCouleurs(IndiceJeuCouleurs AIndice);
// A new array holding copies of the 17 built-in sets, in order.
std::vector<TJeuxCouleurs> JeuxCouleursPredefinis();
// "NEUTRE", the default wherever a set is needed.
const TJeuxCouleurs& JeuCouleursNeutre();
// The product identity set.
const TJeuxCouleurs& JeuCouleursIdentite();

// "<colour text> [JC<set>] <shade>" for a shade of a built-in set or a named grey; the
// colour text and a blank otherwise. For debugging.
String DescriptionCouleur(TColor AColor);

// Puts the resource strings' texts into the sets' names (unit initialisation).
void Initialiser();

// ---------------------------------------------------------------------------------------------
// Theme colours: each reads the dark theme option at each call. AClair asks for the pale
// form, which the dark theme always gives.

bool ModeSombre();
TColor CouleurFondSaisie(bool ANonModifiable);
TColor CouleurTexte(bool AActif);
TColor CouleurPictogramme(bool AActif);
TColor CouleurLien();
TColor CouleurGrisee(bool AClair);
TColor CouleurOrange(bool AClair);
TColor CouleurRouge(bool AClair);
TColor CouleurVerte(bool AClair);
TColor CouleurBleue(bool AClair);
TColor CouleurBleuClair(bool AClair);
// The fill under a searched word: the light blue, and in the dark theme its strong form, on
// which the theme's light text stays readable.
TColor CouleurSurlignageRecherche();
TColor CouleurSelection();
TColor CouleurTexteSelection();
TColor CouleurTexteSecondaire();
TColor CouleurFondMenu();
TColor CouleurTrait();
TColor CouleurNoire();
TColor CouleurFond();
TColor CouleurFondSecondaire();
TColor CouleurGrisMoyen();
TColor CouleurFondPanneau();

} // namespace KtJeuxCouleurs

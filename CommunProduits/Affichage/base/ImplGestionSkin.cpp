/*
 * Serves the colour sets and the skin data that controls are given, both addressed by an integer
 * kind. The constructor works in a fixed order: style, the two lists of sets, skin data for kinds
 * 0 and 1, then their first sets, because setting a kind's set needs its skin data to exist. Later
 * a set reaches the skin data by two paths: SetJeuCouleursGenre, which also records it for the
 * kind, and the window event, which touches the skin data of kind 1 alone. Animation settings are
 * kept here and copied into the skin data present at the time of the call.
 */
#include "CommunProduits/Affichage/base/ImplGestionSkin.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleursContrastes.h"
#include "CommunProduits/Affichage/base/KtSkinData.h"
#include "CommunProduits/Affichage/base/KtSkinnable.h"
#include "communication/InvocateurMultiple.h"
#include "platform/rtl/ComparaisonLocale.h"
#include "platform/rtl/FluxRessource.h"
#include "platform/rtl/Format.h"
#include "platform/system/JournalEvenements.h"
#include "platform/system/ObjetsNommes.h"
#include "platform/vcl/Themes.h"
#include "serialization/options/OptionsLibrairies.h"

#include <algorithm>

KT_CHAINE_RESSOURCE(RS_ArgumentHorsLimites, u"Argument hors limites");
KT_CHAINE_RESSOURCE(RS_ThemeNonCharge, u"Le thème « %0:s » n'a pas pu être chargé (%1:s) : "
                                       u"l'apparence intégrée est utilisée.");

namespace {

constexpr const Char* kTypeStyle = u"VCLSTYLE";
constexpr const Char* kStyleClair = u"THEME_KT";
constexpr const Char* kStyleSombre = u"THEME_KTSOMBRE";
// The kind that follows the window colour-set event; the constructor registers its skin data along
// with kind 0.
constexpr int32_t kGenreOrdinaire = 1;

// Refuses negative indices alone; an index past the end is left to the callers, which answer it
// with a fallback value.
void VerifierIndice(int32_t AIndice) {
    if (AIndice < 0) throw EArgumentOutOfRangeException(RS_ArgumentHorsLimites);
}

// In a list of 7 sets, index 6 gives the last name, 7 gives an empty string and -1 raises.
String NomA(const std::vector<TJeuxCouleurs>& AListe, int32_t AIndice) {
    VerifierIndice(AIndice);
    return AIndice < static_cast<int32_t>(AListe.size()) ? AListe[AIndice].Nom : String();
}

// Same index rule as NomA, except that an index past the end gives ADefaut. The set is returned by
// value, so the caller may change it without touching the list.
TJeuxCouleurs JeuA(const std::vector<TJeuxCouleurs>& AListe, int32_t AIndice,
                   const TJeuxCouleurs& ADefaut) {
    VerifierIndice(AIndice);
    return AIndice < static_cast<int32_t>(AListe.size()) ? AListe[AIndice] : ADefaut;
}

bool Chercher(const std::vector<TJeuxCouleurs>& AListe, const String& ANom,
              TJeuxCouleurs& AJeuxCouleurs) {
    // Emptied before the search so that a miss also shows in the set itself. Its other fields keep
    // what the caller passed in. When several names match, ignoring case, the first in list order
    // wins.
    AJeuxCouleurs.Nom.clear();
    for (const TJeuxCouleurs& jeu : AListe)
        if (plateforme::ComparerChainesLocaleSansCasse(jeu.Nom, ANom) == 0) {
            AJeuxCouleurs = jeu;
            return true;
        }
    return false;
}

std::vector<TJeuxCouleurs> JeuxOrdinaires() {
    const std::vector<TJeuxCouleurs> predefinis = KtJeuxCouleurs::JeuxCouleursPredefinis();
    // The constants serve as positions in the predefined list, so the two must keep the same
    // order. The + 1 makes jcChocolat part of the range, since the end iterator is exclusive.
    std::vector<TJeuxCouleurs> jeux(predefinis.begin() + KtJeuxCouleurs::jcFramboise,
                                    predefinis.begin() + KtJeuxCouleurs::jcChocolat + 1);
    // From here an index means a position in name order, no longer a KtJeuxCouleurs constant.
    std::sort(jeux.begin(), jeux.end(), TComparerJeuxCouleurs());
    return jeux;
}

std::vector<TJeuxCouleurs> JeuxContrastes() {
    using namespace KtJeuxCouleursContrastes;
    std::vector<TJeuxCouleurs> jeux;
    for (IndiceJeuContraste i : {jcBordeaux, jcJaune, jcBleu, jcTurquoise, jcVert, jcViolet})
        jeux.push_back(JeuContraste(i));
    std::sort(jeux.begin(), jeux.end(), TComparerJeuxCouleurs());
    // Inserted after the sort, so this set stays at index 0 whatever its name; the six sorted ones
    // take indices 1 to 6.
    jeux.insert(jeux.begin(), JeuContraste(jcCorail));
    return jeux;
}

// --- the style -------------------------------------------------------------------------------

// What the options ask for; raises when it cannot be loaded.
TStyleServicesHandle ChargerStyleDemande(const TypeOptionsLibrairies_GestionThemesVCL& AOptions,
                                         String& ASource) {
    if (AOptions.chargementdepuisfichier) {
        // ASource is filled before the load in both branches: if the load raises, ChargerStyle
        // still has the name to put in its journal note.
        ASource = AOptions.fichier;
        return TStyleManager::LoadFromFile(AOptions.fichier);
    }
    ASource = AOptions.ModeSombre ? kStyleSombre : kStyleClair;
    // The names and the type are the ones EnregistrerStylesIntegres registers, so a change to
    // either must be made through the shared constants.
    return TStyleManager::LoadFromResource(plateforme::HandleProgramme(), ASource, kTypeStyle);
}

// The built-in text of the light or dark look; the system's own when even it cannot load.
TStyleServicesHandle StyleIntegre(bool ASombre) {
    const std::string_view texte =
        ASombre ? plateforme::TexteStyleSombre() : plateforme::TexteStyleClair();
    try {
        TBytesStream flux(TBytes(texte.begin(), texte.end()));
        return TStyleManager::LoadFromStream(flux);
    } catch (const Exception&) {
        // The null passes through ChargerStyle and reaches SetStyle without a further test.
        return nullptr;
    }
}

// A style that cannot be loaded never stops the start: the built-in look, and the reason
// noted once in the event journal.
TStyleServicesHandle ChargerStyle(const TypeOptionsLibrairies_GestionThemesVCL& AOptions) {
    String source;
    try {
        return ChargerStyleDemande(AOptions, source);
    } catch (const Exception& e) {
        plateforme::NoterUneFois(plateforme::EVENTLOG_WARNING_TYPE,
                                 Format(RS_ThemeNonCharge, {source, e.Message}));
    }
    // The fallback follows ModeSombre even when the style that failed came from a file: a broken
    // file with ModeSombre set gives the dark built-in look.
    return StyleIntegre(AOptions.ModeSombre);
}

void AppliquerStyle() {
    const TypeOptionsLibrairies_GestionThemesVCL& options =
        OptionsLibrairiesCourantes.GestionThemesVCL;
    // With themes switched off nothing below runs, so the system hooks stay as they were too.
    if (!options.themeactif) return;
    // The classes are compared for equality, so an engine of a derived class also leaves the style
    // and the hooks alone.
    if (TStyleManager::Engine()->ClassType() != TStyleEngine::ClassInfo()) return;
    TStyleManager::SetStyle(ChargerStyle(options));
    // The system dialogs and popup menus keep the native look.
    TSystemHooks crochets = TStyleManager::SystemHooks();
    // crochets is a local copy; the exclusion has no effect until SetSystemHooks writes it back.
    crochets.Exclure(shDialogs);
    TStyleManager::SetSystemHooks(crochets);
    // "#32768" is the window class Windows uses for popup menus; without its hook they are drawn
    // by the system.
    TCustomStyleEngine::UnRegisterSysStyleHook(u"#32768", TSysPopupStyleHook::ClassInfo());
}

} // namespace

// Names that differ in case alone are distinct for this order, whereas Chercher treats them as
// equal.
int TComparerJeuxCouleurs::Compare(const TJeuxCouleurs& AC1, const TJeuxCouleurs& AC2) const {
    return plateforme::ComparerChainesLocale(AC1.Nom, AC2.Nom);
}

// --- TGestionSkin -----------------------------------------------------------------------------

KT_DEFINIR_CLASSE(TGestionSkin, TObjetInterfacable, IGestionSkin)

TGestionSkin::TGestionSkin(TGestionnaireInvocateursMultiples* AGestionnaireInvocateurs)
    : TObjetInterfacable(true) {
    AppliquerStyle();
    FJeuxCouleurs = JeuxOrdinaires();
    FJeuxCouleursContrastes = JeuxContrastes();
    // Must come before the two SetJeuCouleursGenre calls, which go through GetSkinData and would
    // raise for a kind not yet registered.
    EnregistrerSkinData(0, new TKtSkinData(nullptr));
    EnregistrerSkinData(1, new TKtSkinData(nullptr));
    SetJeuCouleursGenre(0, KtJeuxCouleurs::JeuCouleurs(KtJeuxCouleurs::jcCitrouille));
    SetJeuCouleursGenre(1, KtJeuxCouleurs::JeuCouleursNeutre());
    // Without a manager FInvocateur stays empty, which is what the destructor tests; the rest of
    // the service works, but window events do not reach it.
    if (AGestionnaireInvocateurs == nullptr) return;
    FInvocateur = AGestionnaireInvocateurs->GetInvocateur<TJeuCouleursFenetreChangeEvent>();
    FInvocateur->Abonner(
        TJeuCouleursFenetreChangeEvent::De<&TGestionSkin::SurChangementJeuCouleursFenetre>(this),
        false);
}

TGestionSkin::~TGestionSkin() {
    // Names the same method and object as the subscription. Without it the invoker could still
    // call into a destroyed service.
    if (FInvocateur)
        FInvocateur->Desabonner(
            TJeuCouleursFenetreChangeEvent::De<&TGestionSkin::SurChangementJeuCouleursFenetre>(
                this));
}

void TGestionSkin::EnregistrerSkinData(int32_t AGenre, TKtSkinData* ASkinData) {
    // Ownership is taken at once, so the object is freed if a later step raises.
    std::unique_ptr<TKtSkinData> skinData(ASkinData);
    skinData->SetJeuxCouleurs(KtJeuxCouleurs::JeuCouleursNeutre());
    // Growing the vector can leave empty places: registering kind 3 when two exist gives size 4
    // with a null at 2, which GetSkinData refuses. Registering a kind again destroys its former
    // skin data.
    if (static_cast<int32_t>(FSkinDatas.size()) <= AGenre) FSkinDatas.resize(AGenre + 1);
    FSkinDatas[AGenre] = std::move(skinData);
}

// The pointer remains owned by the service and dies with it or when the kind is registered again.
// Negative, too large and unfilled kinds raise the same exception.
TKtSkinData* TGestionSkin::GetSkinData(int32_t AGenre) {
    if (AGenre < 0 || AGenre >= static_cast<int32_t>(FSkinDatas.size()) ||
        FSkinDatas[AGenre] == nullptr)
        throw EArgumentOutOfRangeException(RS_ArgumentHorsLimites);
    return FSkinDatas[AGenre].get();
}

void TGestionSkin::AppliquerSkin(TComponent* AComposant, int32_t AGenre) {
    ISkinnable* skinnable = plateforme::InterfaceDeclaree<ISkinnable>(AComposant);
    if (skinnable == nullptr) throw EIntfCastError(plateforme::RS_InterfaceNonSupportee);
    // The component gets the address of the service's own skin data, not a copy, so components of
    // one kind share a single object.
    skinnable->SetKtSkinData(GetSkinData(AGenre));
}

// Reads the set held by the skin data, which for kind 1 may come from the last window event.
// GetJeuCouleursGenre instead gives the set last recorded by SetJeuCouleursGenre, so the two can
// differ.
TJeuxCouleurs TGestionSkin::GetJeuCouleursSkin(int32_t AGenre) {
    return GetSkinData(AGenre)->JeuxCouleurs;
}

TJeuxCouleurs TGestionSkin::GetJeuCouleursGenre(int32_t AGenre) {
    const auto place = FJeuxParGenre.find(AGenre);
    // The map is searched with find because operator[] would add an empty set for an unknown kind.
    // The exception type differs from the one GetSkinData raises.
    if (place == FJeuxParGenre.end()) throw EListError(RS_ElementIntrouvable);
    return place->second;
}

void TGestionSkin::SetJeuCouleursGenre(int32_t AGenre, const TJeuxCouleurs& AJeuxCouleurs) {
    // The kind is checked first: a refused call records nothing.
    TKtSkinData* skinData = GetSkinData(AGenre);
    FJeuxParGenre[AGenre] = AJeuxCouleurs;
    skinData->SetJeuxCouleurs(AJeuxCouleurs);
}

int32_t TGestionSkin::NombreJeuxCouleurs() {
    return static_cast<int32_t>(FJeuxCouleurs.size());
}

String TGestionSkin::NomJeuCouleurs(int32_t AIndice) {
    return NomA(FJeuxCouleurs, AIndice);
}

bool TGestionSkin::ChercherJeuCouleurs(const String& ANom, TJeuxCouleurs& AJeuxCouleurs) {
    return Chercher(FJeuxCouleurs, ANom, AJeuxCouleurs);
}

// An index past the end gives the neutral set, so a stored index that has become too large still
// yields colours; a negative one raises.
TJeuxCouleurs TGestionSkin::GetJeuCouleurs(int32_t AIndice) {
    return JeuA(FJeuxCouleurs, AIndice, KtJeuxCouleurs::JeuCouleursNeutre());
}

int32_t TGestionSkin::NombreJeuxCouleursContrastes() {
    return static_cast<int32_t>(FJeuxCouleursContrastes.size());
}

String TGestionSkin::NomJeuCouleursContrastes(int32_t AIndice) {
    return NomA(FJeuxCouleursContrastes, AIndice);
}

bool TGestionSkin::ChercherJeuCouleursContrastes(const String& ANom, TJeuxCouleurs& AJeuxCouleurs) {
    return Chercher(FJeuxCouleursContrastes, ANom, AJeuxCouleurs);
}

// Past the end the answer is the jcBleu contrast set rather than the neutral one.
TJeuxCouleurs TGestionSkin::GetJeuCouleursContrastes(int32_t AIndice) {
    return JeuA(FJeuxCouleursContrastes, AIndice,
                KtJeuxCouleursContrastes::JeuContraste(KtJeuxCouleursContrastes::jcBleu));
}

TJeuxCouleurs TGestionSkin::GetJeuCouleursAnimation() {
    return FJeuCouleursAnimation;
}

void TGestionSkin::SetJeuCouleursAnimation(const TJeuxCouleurs& AJeuxCouleurs) {
    FJeuCouleursAnimation = AJeuxCouleurs;
    // Empty places left by EnregistrerSkinData are skipped. A skin data registered after this call
    // does not receive the set from here.
    for (const auto& skinData : FSkinDatas)
        if (skinData) skinData->JeuxCouleursAnimation = AJeuxCouleurs;
}

TProgressionAnimation TGestionSkin::GetTypeAnimation() {
    return FTypeAnimation;
}

void TGestionSkin::SetTypeAnimation(TProgressionAnimation ATypeAnimation) {
    FTypeAnimation = ATypeAnimation;
    for (const auto& skinData : FSkinDatas)
        if (skinData) skinData->TypeAnimation = ATypeAnimation;
}

// Tests the place itself instead of calling GetSkinData, so a missing kind makes the event a no-op
// rather than an exception thrown into the invoker. FJeuxParGenre is left alone, hence
// GetJeuCouleursGenre(1) keeps the recorded set.
void TGestionSkin::SurChangementJeuCouleursFenetre(const TJeuxCouleurs& AJeuxCouleurs) {
    if (kGenreOrdinaire < static_cast<int32_t>(FSkinDatas.size()) &&
        FSkinDatas[kGenreOrdinaire] != nullptr)
        FSkinDatas[kGenreOrdinaire]->SetJeuxCouleurs(AJeuxCouleurs);
}

namespace ImplGestionSkin {

void EnregistrerStylesIntegres() {
    // The size is passed along because a string_view need not end with a null character.
    const auto enregistrer = [](const Char* ANom, std::string_view ATexte) {
        plateforme::EnregistrerRessource(
            ANom, kTypeStyle, reinterpret_cast<const uint8_t*>(ATexte.data()), ATexte.size());
    };
    enregistrer(kStyleClair, plateforme::TexteStyleClair());
    enregistrer(kStyleSombre, plateforme::TexteStyleSombre());
}

} // namespace ImplGestionSkin

/*
 * Builds list columns by five routes that differ in where the titles and the width come from and
 * in whether the column joins a grid. The three routes that receive a skinned list take its grid,
 * read the screen's object map, let the base class set the fields and register the column last.
 * CreateUtil and CreateIO leave the registration to their caller. The grid pointer is set before
 * RecupererObjets, which searches the map only for a column that has no grid yet.
 */
#include "lists/selection/KtInfoColonneClientGraphique.h"

#include "lists/data/I_UtilitaireAffichageColonne.h"
#include "lists/grid/KorvaListe.h"
#include "lists/grid/KtSkinListe.h"

KT_DEFINIR_CLASSE(TKtInfoColonneClientGraphique, TAbstractInfoColonne)

TKtInfoColonneClientGraphique::TKtInfoColonneClientGraphique() = default;
TKtInfoColonneClientGraphique::~TKtInfoColonneClientGraphique() = default;

void TKtInfoColonneClientGraphique::RecupererObjets(std::map<TClass, TObject*>& AObjets) {
    inherited::RecupererObjets(AObjets);
    if (OrmelStringList != nullptr) return;
    // A find and not operator[], which would insert a null entry in the caller's map for a screen
    // without a skinned list.
    const auto it = AObjets.find(TKtSkinListe::ClassInfo());
    TKtSkinListe* liste = nullptr;
    if (it != AObjets.end() && EssayerConvertirObjet(it->second, liste) && liste->Liste())
        OrmelStringList = liste->Liste();
}

void TKtInfoColonneClientGraphique::RecupererInterfaces(const TypeInterfacesColonne& AInterfaces) {
    if (AInterfaces.empty()) return;
    const auto it = AInterfaces.find(IUtilitaireAffichageColonneStr::IID);
    if (it == AInterfaces.end()) return;
    Ref<IUtilitaireAffichageColonneStr> service;
    // An entry that does not answer to the interface leaves the service already held in place.
    if (Supports(it->second, service)) FUtilColStr = service;
}

void TKtInfoColonneClientGraphique::Enregistrer(TKtSkinListe* AListe) {
    // The grid numbers the column and gives it its default width at the screen's density
    // unless persistence gave one.
    AListe->AjouterColonne(this);
}

void TKtInfoColonneClientGraphique::CreateNom(TKtSkinListe* AListe, TypeObjetsColonne& AObjets,
                                              const String& ANom, int32_t ALargeur,
                                              const String& ADefaultHintCelluleTitre) {
    OrmelStringList = AListe->Liste();
    RecupererObjets(AObjets);
    TAbstractInfoColonneBase::CreateNom(ANom, ALargeur, ADefaultHintCelluleTitre);
    // Last, so that the list receives a column whose name, width and hint are already set.
    Enregistrer(AListe);
}

void TKtInfoColonneClientGraphique::CreateTitre(TKtSkinListe* AListe, TypeObjetsColonne& AObjets,
                                                const String& ANom, const String& ATitreCourt,
                                                const String& ATitreLong, int32_t ALargeur,
                                                const String& ADefaultHintCelluleTitre,
                                                bool AToujoursVisible, TGraphic* AImage) {
    OrmelStringList = AListe->Liste();
    RecupererObjets(AObjets);
    TAbstractInfoColonneBase::CreateTitre(ANom, ATitreCourt, ATitreLong, ALargeur,
                                          ADefaultHintCelluleTitre, AToujoursVisible, AImage);
    Enregistrer(AListe);
}

void TKtInfoColonneClientGraphique::CreateNbChr(TKtSkinListe* AListe, TypeObjetsColonne& AObjets,
                                                const String& ANom, const String& ATitreCourt,
                                                const String& ATitreLong,
                                                const String& ADefaultHintCelluleTitre,
                                                int32_t ANombreDefaultChar, bool AToujoursVisible,
                                                TGraphic* AImage) {
    OrmelStringList = AListe->Liste();
    RecupererObjets(AObjets);
    TAbstractInfoColonneBase::CreateNbChr(ANom, ATitreCourt, ATitreLong, ADefaultHintCelluleTitre,
                                          ANombreDefaultChar, AToujoursVisible, AImage);
    Enregistrer(AListe);
}

// AUtilitaireColonne is dereferenced without a test, so the caller has to pass one.
void TKtInfoColonneClientGraphique::CreateUtil(TKorvaListe* AListe, const String& ANom,
                                               IUtilitaireAffichageColonneStr* AUtilitaireColonne,
                                               TypeObjetsColonne& AObjets) {
    OrmelStringList = AListe;
    RecupererObjets(AObjets);
    IUtilitaireAffichageColonneStr& u = *AUtilitaireColonne;
    TAbstractInfoColonneBase::CreateTitre(ANom, u.GetTitreCourt(ANom), u.GetTitreLong(ANom),
                                          u.GetLargeurDPI96(ANom), u.GetHintTitre(ANom),
                                          u.GetToujoursVisible(ANom), u.GetImageTitre(ANom));
    ChaineLargeurInitialeUC = u.GetChaineLargeurInitiale(ANom);
}

void TKtInfoColonneClientGraphique::CreateIO(const String& ANom, TypeObjetsColonne& AObjets,
                                             const TypeInterfacesColonne& AInterfaces) {
    RecupererObjets(AObjets);
    RecupererInterfaces(AInterfaces);
    // Defaults first: the lines below overwrite some of them, and the early return leaves a column
    // without service in exactly that state.
    InitialiserDefauts();
    Nom = ANom;
    // Without the service the column is neither allowed nor editable until a screen says so.
    Autorisee = false;
    SetEditable(false);
    Largeur = 0;
    FLargeurDefautDPI96 = 0;
    if (!FUtilColStr) return;
    IUtilitaireAffichageColonneStr& u = *FUtilColStr;
    AffecterTitres(u.GetTitreCourt(ANom), u.GetTitreLong(ANom));
    Largeur = u.GetLargeurDPI96(ANom);
    // Kept apart from Largeur, so that LargeurDefautDPI96 still gives the service's figure after
    // the column has been resized.
    FLargeurDefautDPI96 = Largeur;
    FDefaultHintCelluleTitre = u.GetHintTitre(ANom);
    Autorisee = true;
    SetEditable(u.GetEditable(ANom));
    ToujoursVisible = u.GetToujoursVisible(ANom);
    SetImage(u.GetImageTitre(ANom));
    ChaineLargeurInitialeUC = u.GetChaineLargeurInitiale(ANom);
}

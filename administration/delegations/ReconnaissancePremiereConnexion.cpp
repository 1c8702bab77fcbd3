#include "administration/delegations/ReconnaissancePremiereConnexion.h"

#include "foundation/declarations/I_Formatter.h"
#include "platform/rtl/DomXml.h"
#include "serialization/xml/XMLUtils.h"

#include <algorithm>

KT_CHAINE_RESSOURCE(RS_ValeurDefautAttrLogin, u"login");
KT_CHAINE_RESSOURCE(RS_ValeurDefautAttrCategories, u"categories");
KT_CHAINE_RESSOURCE(RS_ValeurDefautAttrNom, u"nom");
KT_CHAINE_RESSOURCE(RS_ValeurDefautAttrPrenom, u"prenom");
KT_CHAINE_RESSOURCE(RS_ValeurDefautAttrDateNaissance, u"dateNaissance");
KT_CHAINE_RESSOURCE(RS_ValeurDefautAttrCodePostal, u"codePostal");
KT_CHAINE_RESSOURCE(RS_ValeurDefautAttrIDVellary, u"idVellary");

KT_DEFINIR_CLASSE(TReconnaissancePremiereConnexion, TObjetInterfacable, IFSTout,
                  IReconnaissancePremiereConnexion)

namespace {

const char16_t* const KTextesModes[] = {u"ChercherParIdentite", u"ChercherParIdProduit",
                                        u"DoubleAuth", u"RefuserAcces"};

const char16_t* const KElementsNoms[KNombreAttributsUtilisateur] = {
    u"NomAttributLogin",    u"NomAttributCategories",    u"NomAttributNom",
    u"NomAttributPrenom",   u"NomAttributDateNaissance", u"NomAttributCodePostal",
    u"NomAttributIdProduit"};

const char16_t* const KTextesIntegrateurs[] = {u"Aucun", u"Kosmos"};

// Exact comparison, case included; an unknown text is the first mode.
TypeModePremiereConnexion ModeDeTexte(const String& ATexte) {
    for (size_t i = 0; i < std::size(KTextesModes); ++i)
        if (ATexte == KTextesModes[i]) return static_cast<TypeModePremiereConnexion>(i);
    return mpcChercherParIdentite;
}

uint8_t IntegrateurDeTexte(const String& ATexte) {
    return ATexte == KTextesIntegrateurs[1] ? 1 : 0;
}

String TexteIntegrateur(uint8_t AIdentifiant) {
    return KTextesIntegrateurs[AIdentifiant == 1 ? 1 : 0];
}

String NomParDefaut(size_t AAttribut) {
    static const TChaineRessource* const defauts[KNombreAttributsUtilisateur] = {
        &RS_ValeurDefautAttrLogin,         &RS_ValeurDefautAttrCategories,
        &RS_ValeurDefautAttrNom,           &RS_ValeurDefautAttrPrenom,
        &RS_ValeurDefautAttrDateNaissance, &RS_ValeurDefautAttrCodePostal,
        &RS_ValeurDefautAttrIDVellary};
    return *defauts[AAttribut];
}

} // namespace

TReconnaissancePremiereConnexion::TReconnaissancePremiereConnexion()
    : TObjetInterfacable(true), FNomsAttributs(NomsAttributsParDefaut()),
      FFiltresCategories(FiltresCategoriesParDefaut()) {}

Ref<IReconnaissancePremiereConnexion>
TReconnaissancePremiereConnexion::Cloner(IReconnaissancePremiereConnexion* ASource) {
    if (ASource == nullptr) return nullptr;
    Ref<TReconnaissancePremiereConnexion> copie(Creer<TReconnaissancePremiereConnexion>());
    // The fields themselves: the setter would give an empty name its default.
    copie->FModePremiereConnexion = ASource->GetModePremiereConnexion();
    copie->FNomsAttributs = ASource->GetNomsAttributs();
    copie->FFiltresCategories = ASource->GetFiltresCategories();
    copie->FIdentifiantIntegrateur = ASource->GetIdentifiantIntegrateur();
    return Interroger<IReconnaissancePremiereConnexion>(
        static_cast<IReconnaissancePremiereConnexion*>(copie.Get()));
}

TypeNomsAttributs TReconnaissancePremiereConnexion::NomsAttributsParDefaut() {
    TypeNomsAttributs r;
    for (size_t i = 0; i < r.size(); ++i)
        r[i] = NomParDefaut(i);
    return r;
}

TypeFiltresCategories TReconnaissancePremiereConnexion::FiltresCategoriesParDefaut() {
    TypeFiltresCategories r;
    r[puProfesseurs].Valeurs = {u"National_3"};
    r[puEleves].Valeurs = {u"National_1"};
    r[puParents].Valeurs = {u"National_2"};
    r[puInspecteurs].Valeurs = {u"National_7"};
    r[puPersonnelsAdministratifs].Valeurs =
        UtilitaireAuthentification::ChaineEnValeurs(u"National_4;National_5;National_6");
    return r;
}

TypeModePremiereConnexion TReconnaissancePremiereConnexion::GetModePremiereConnexion() {
    return FModePremiereConnexion;
}

void TReconnaissancePremiereConnexion::SetModePremiereConnexion(TypeModePremiereConnexion AMode) {
    FModePremiereConnexion = AMode;
}

TypeNomsAttributs TReconnaissancePremiereConnexion::GetNomsAttributs() {
    return FNomsAttributs;
}

void TReconnaissancePremiereConnexion::SetNomsAttributs(const TypeNomsAttributs& ANoms) {
    FNomsAttributs = ANoms;
    for (size_t i = 0; i < FNomsAttributs.size(); ++i)
        if (FNomsAttributs[i].empty()) FNomsAttributs[i] = NomParDefaut(i);
}

TypeFiltresCategories TReconnaissancePremiereConnexion::GetFiltresCategories() {
    return FFiltresCategories;
}

void TReconnaissancePremiereConnexion::SetFiltresCategories(const TypeFiltresCategories& AFiltres) {
    FFiltresCategories = AFiltres;
}

uint8_t TReconnaissancePremiereConnexion::GetIdentifiantIntegrateur() {
    return FIdentifiantIntegrateur;
}

void TReconnaissancePremiereConnexion::SetIdentifiantIntegrateur(uint8_t AIdentifiant) {
    FIdentifiantIntegrateur = AIdentifiant;
}

void TReconnaissancePremiereConnexion::SerialiserDansXml(const Ref<IElementXml>& AParent) {
    TXMLUtils::AjouterNoeudTexte(AParent, u"ModePremiereConnexion",
                                 KTextesModes[FModePremiereConnexion]);
    for (size_t i = 0; i < FNomsAttributs.size(); ++i)
        TXMLUtils::AjouterNoeudTexte(AParent, KElementsNoms[i], FNomsAttributs[i]);
    for (size_t i = 0; i < FFiltresCategories.size(); ++i)
        UtilitaireAuthentification::AjouterElementFiltre(
            AParent.Get(), static_cast<TypeProfilUtilisateur>(i), FFiltresCategories[i].Valeurs);
    TXMLUtils::AjouterNoeudTexte(AParent, u"IdentifiantIntegrateur",
                                 TexteIntegrateur(FIdentifiantIntegrateur));
}

void TReconnaissancePremiereConnexion::DeserialiserDepuisXml(const Ref<IElementXml>& AElement) {
    FModePremiereConnexion =
        ModeDeTexte(TXMLUtils::ValeurTexte(AElement, u"ModePremiereConnexion"));
    for (size_t i = 0; i < FNomsAttributs.size(); ++i)
        FNomsAttributs[i] = TXMLUtils::ValeurTexte(AElement, KElementsNoms[i], NomParDefaut(i));
    for (size_t i = 0; i < FFiltresCategories.size(); ++i)
        FFiltresCategories[i].Valeurs = UtilitaireAuthentification::ValeursElementFiltre(
            AElement.Get(), static_cast<TypeProfilUtilisateur>(i));
    FIdentifiantIntegrateur =
        IntegrateurDeTexte(TXMLUtils::ValeurTexte(AElement, u"IdentifiantIntegrateur"));
}

bool TReconnaissancePremiereConnexion::EstEgal(IReconnaissancePremiereConnexion* AAutre) {
    if (AAutre == nullptr) return false;
    if (FModePremiereConnexion != AAutre->GetModePremiereConnexion() ||
        FIdentifiantIntegrateur != AAutre->GetIdentifiantIntegrateur() ||
        FNomsAttributs != AAutre->GetNomsAttributs())
        return false;
    const TypeFiltresCategories autres = AAutre->GetFiltresCategories();
    for (size_t i = 0; i < FFiltresCategories.size(); ++i) {
        const std::vector<String>& miens = FFiltresCategories[i].Valeurs;
        const std::vector<String>& siens = autres[i].Valeurs;
        if (miens.size() != siens.size()) return false;
        for (const String& v : miens)
            if (std::find(siens.begin(), siens.end(), v) == siens.end()) return false;
    }
    return true;
}

std::unique_ptr<TypeCategoriesVersProfils>
TReconnaissancePremiereConnexion::CategoriesVersProfils() {
    auto r = std::make_unique<TypeCategoriesVersProfils>();
    for (size_t i = 0; i < FFiltresCategories.size(); ++i)
        for (const String& valeur : FFiltresCategories[i].Valeurs)
            (*r)[valeur].Inclure(static_cast<TypeProfilUtilisateur>(i));
    return r;
}

void TReconnaissancePremiereConnexion::Serialiser(IFormatter* AFormateur,
                                                  TypeClasseFormatSerialisation) {
    EcrireValeurTypee(AFormateur, FModePremiereConnexion);
    for (const String& nom : FNomsAttributs)
        AFormateur->EcrireString(nom);
    for (const TypeFiltreValeursAttribut& filtre : FFiltresCategories) {
        AFormateur->EcrireInteger(static_cast<int32_t>(filtre.Valeurs.size()));
        for (const String& valeur : filtre.Valeurs)
            AFormateur->EcrireString(valeur);
    }
    AFormateur->EcrireString(TexteIntegrateur(FIdentifiantIntegrateur));
}

void TReconnaissancePremiereConnexion::Deserialiser(IFormatter* AFormateur,
                                                    TypeClasseFormatSerialisation) {
    FModePremiereConnexion = LireValeurTypee<TypeModePremiereConnexion>(AFormateur);
    for (String& nom : FNomsAttributs)
        nom = AFormateur->LireString();
    for (TypeFiltreValeursAttribut& filtre : FFiltresCategories) {
        const int32_t nombre = AFormateur->LireInteger();
        // No room is reserved from the count: a corrupt one ends at the stream's end.
        filtre.Valeurs.clear();
        for (int32_t n = 0; n < nombre; ++n)
            filtre.Valeurs.push_back(AFormateur->LireString());
    }
    FIdentifiantIntegrateur = IntegrateurDeTexte(AFormateur->LireString());
}

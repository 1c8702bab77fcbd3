#include "administration/servers/ImplListeServeursAdministresADistance.h"

#include "communication/InvocateurMultiple.h"
#include "communication/UtilitairesWinsock.h"
#include "foundation/text/KtFactoryGUID.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "serialization/parameters/PersistanceParametresApplicatif.h"

#include <utility>

KT_CHAINE_RESSOURCE(RS_ServeurAdministreADistanceIntrouvable,
                    u"Serveur administre à distance introuvable");
KT_CHAINE_RESSOURCE(RS_PortServeurADistanceHorsLimites_S,
                    u"Le port « %s » n'est pas compris entre 0 et 65535.");

KT_DEFINIR_CLASSE(TListeServeursAdministresADistance, TObjetInterfacable,
                  IListeServeursAdministresADistance)
KT_DEFINIR_CLASSE(TTraitementDiffereSuppressionServeur, TTraitementDiffere)
KT_DEFINIR_CLASSE(TTraitementDiffereAjoutServeur, TTraitementDiffere)

const Char* const TListeServeursAdministresADistance::NomElement = u"LISTESERVEURSADMINADISTANCE";

namespace {

constexpr int32_t kVersionElement = 1;
constexpr const Char* kActive = u"ACTIVE";
constexpr const Char* kServeurs = u"SERVEURS";
constexpr const Char* kServeur = u"SERVEUR";
constexpr const Char* kNomDomaine = u"NOMDOMAINE";
constexpr const Char* kPortTcp = u"PORTTCP";
constexpr const Char* kNom = u"NOM";
constexpr const Char* kDescription = u"DESCRIPTION";
constexpr const Char* kFamille = u"FAMILLEADRESSERETENUE";
constexpr const Char* kAdresse = u"ADRESSERETENUE";
// The IPv6 family number of the system the file format was first written on; read as this
// platform's IPv6.
constexpr int32_t kFamilleIPv6Historique = 23;

// The text of the child element, false when it has none.
bool LireTexte(const Ref<INoeudXml>& ANoeud, const Char* AFils, String& ATexte) {
    Ref<INoeudXml> texte = ANoeud->SelectionnerNoeud(String(AFils) + u"/text()");
    if (!texte) return false;
    ATexte = texte->ValeurNoeud();
    return true;
}

// A port beyond 16 bits is refused rather than wrapped onto another server's port.
uint16_t LirePort(const String& ATexte) {
    const int32_t valeur = StrToInt(ATexte);
    if (valeur < 0 || valeur > 0xFFFF)
        throw EConvertError(Format(RS_PortServeurADistanceHorsLimites_S, {ATexte}));
    return static_cast<uint16_t>(valeur);
}

TypeServeurAdministreADistance LireServeur(const Ref<INoeudXml>& ANoeud) {
    TypeServeurAdministreADistance serveur;
    serveur.Identifiant = TKtFactoryGUID::CreateGUID();
    String texte;
    if (LireTexte(ANoeud, kNomDomaine, texte)) serveur.AdresseServeur = texte;
    if (LireTexte(ANoeud, kPortTcp, texte)) serveur.PortServeur = LirePort(texte);
    if (LireTexte(ANoeud, kNom, texte)) serveur.Nom = texte;
    if (LireTexte(ANoeud, kDescription, texte)) serveur.Description = texte;
    if (LireTexte(ANoeud, kFamille, texte)) {
        int32_t famille = StrToInt(texte);
        if (famille == kFamilleIPv6Historique) famille = AF_INET6;
        if (famille != 0 && LireTexte(ANoeud, kAdresse, texte))
            serveur.AdresseIPRetenue = UtilitairesWinsock::ChaineVersAdresse(famille, texte);
    }
    return serveur;
}

void AjouterTexte(const Ref<IDocumentXml>& ADocument, const Ref<INoeudXml>& AParent,
                  const Char* ANom, const String& ATexte) {
    Ref<IElementXml> element = ADocument->CreerElement(ANom);
    element->AjouterFils(ADocument->CreerNoeudTexte(ATexte));
    AParent->AjouterFils(Ref<INoeudXml>(element));
}

} // namespace

TListeServeursAdministresADistance::TListeServeursAdministresADistance(
    IPersistanceParametresApplicatif* APersistance,
    IGestionTraitementDiffere* AGestionTraitementDiffere, std::span<const uint16_t> APortsInterdits)
    : TObjetInterfacable(true), FPersistance(APersistance),
      FPortsInterdits(APortsInterdits.begin(), APortsInterdits.end()),
      FInvocateur(
          TInvocateurMultiple::Creer<IAbonneListeServeursAdministresADistance>(geiPoursuivre)),
      FGestionTraitementDiffere(AGestionTraitementDiffere) {
    ChargerListe();
}

TListeServeursAdministresADistance::~TListeServeursAdministresADistance() = default;

Ref<IInvocateurMultiple<IAbonneListeServeursAdministresADistance>>
TListeServeursAdministresADistance::GetInvocateurAbonnes() {
    return FInvocateur;
}

int32_t TListeServeursAdministresADistance::Indice(const String& AIdentifiant) const {
    for (size_t i = 0; i < FServeurs.size(); ++i)
        if (FServeurs[i].Identifiant == AIdentifiant) return static_cast<int32_t>(i);
    return -1;
}

TypeServeurAdministreADistance
TListeServeursAdministresADistance::GetServeur(const String& AIdentifiant) {
    const int32_t i = Indice(AIdentifiant);
    if (i < 0) throw Exception(String(RS_ServeurAdministreADistanceIntrouvable));
    return FServeurs[static_cast<size_t>(i)];
}

String
TListeServeursAdministresADistance::AjouterServeur(const TypeServeurAdministreADistance& AServeur) {
    TypeServeurAdministreADistance serveur = AServeur;
    serveur.Identifiant = TKtFactoryGUID::CreateGUID();
    const String identifiant = serveur.Identifiant;
    FServeurs.push_back(std::move(serveur));
    EnregistrerListe();
    FInvocateur->Invocateur()->SurAjoutServeurAdministreADistance(identifiant);
    return identifiant;
}

void TListeServeursAdministresADistance::ModifierServeur(
    const String& AIdentifiant, const TypeServeurAdministreADistance& AServeur) {
    const int32_t i = Indice(AIdentifiant);
    if (i < 0) return;
    TypeServeurAdministreADistance& entree = FServeurs[static_cast<size_t>(i)];
    if (AServeur.AdresseServeur != entree.AdresseServeur ||
        AServeur.PortServeur != entree.PortServeur) {
        // Whoever is connected to the old address must let it go before the new one comes:
        // the subscribers see a removal, then an addition, from the main loop.
        Ref<ITraitementDiffere> suppression(
            Creer<TTraitementDiffereSuppressionServeur>(this, AIdentifiant));
        Ref<ITraitementDiffere> ajout(Creer<TTraitementDiffereAjoutServeur>(this, AServeur));
        if (FGestionTraitementDiffere) {
            FGestionTraitementDiffere->AjouterTraitement(suppression.Get(), true);
            FGestionTraitementDiffere->AjouterTraitement(ajout.Get(), true);
        } else {
            // Without a main-loop queue the change would be lost: the move is made now.
            suppression->Executer();
            ajout->Executer();
        }
        return;
    }
    entree.Nom = AServeur.Nom;
    entree.AdresseServeur = AServeur.AdresseServeur;
    entree.PortServeur = AServeur.PortServeur;
    entree.Description = AServeur.Description;
    EnregistrerListe();
    FInvocateur->Invocateur()->SurModificationServeurAdministreADistance(AIdentifiant);
}

void TListeServeursAdministresADistance::SupprimerServeur(const String& AIdentifiant) {
    const int32_t i = Indice(AIdentifiant);
    if (i < 0) return;
    // The caller's text may be the entry's own: it must outlive the erase.
    const String identifiant = AIdentifiant;
    FServeurs.erase(FServeurs.begin() + i);
    EnregistrerListe();
    FInvocateur->Invocateur()->SurSuppressionServeurAdministreADistance(identifiant);
}

void TListeServeursAdministresADistance::SetActive(bool AActive) {
    if (AActive == FActive) return;
    FActive = AActive;
    EnregistrerListe();
}

void TListeServeursAdministresADistance::ChargerListe() {
    Ref<INoeudXml> element;
    bool cree = false;
    int32_t version = 0;
    if (!FPersistance || !FPersistance->AtteindreNoeud(NomElement, element, cree, version) ||
        !element)
        return;
    String texte;
    if (LireTexte(element, kActive, texte)) FActive = texte == u"true";
    Ref<IListeNoeudsXml> noeuds =
        element->SelectionnerNoeuds(String(kServeurs) + u"/" + String(kServeur));
    const int32_t nombre = noeuds ? noeuds->Nombre() : 0;
    FServeurs.reserve(static_cast<size_t>(nombre));
    bool omis = false;
    for (int32_t i = 0; i < nombre; ++i) {
        try {
            FServeurs.push_back(LireServeur(noeuds->Noeud(i)));
        } catch (const Exception&) {
            omis = true;
        }
    }
    // The file loses the entries nobody could use.
    if (omis) EnregistrerListe();
}

void TListeServeursAdministresADistance::EnregistrerListe() {
    if (!FPersistance) return;
    Ref<INoeudXml> element = FPersistance->AjouterNoeud(NomElement, kVersionElement, true);
    Ref<IDocumentXml> document = element ? element->DocumentProprietaire() : Ref<IDocumentXml>();
    if (document) {
        AjouterTexte(document, element, kActive, FActive ? u"true" : u"false");
        Ref<INoeudXml> serveurs(document->CreerElement(kServeurs));
        for (const TypeServeurAdministreADistance& s : FServeurs) {
            Ref<INoeudXml> serveur(document->CreerElement(kServeur));
            const int32_t famille = s.AdresseIPRetenue.ss_family;
            AjouterTexte(document, serveur, kNomDomaine, s.AdresseServeur);
            AjouterTexte(document, serveur, kPortTcp, IntToStr(s.PortServeur));
            AjouterTexte(document, serveur, kNom, s.Nom);
            AjouterTexte(document, serveur, kDescription, s.Description);
            AjouterTexte(document, serveur, kFamille, IntToStr(famille));
            AjouterTexte(document, serveur, kAdresse,
                         famille == 0 ? String()
                                      : UtilitairesWinsock::AdresseVersChaine(s.AdresseIPRetenue));
            serveurs->AjouterFils(serveur);
        }
        element->AjouterFils(serveurs);
    }
    FPersistance->EcrireFichier();
}

// --- the two halves of a move -------------------------------------------------------------

TTraitementDiffereSuppressionServeur::TTraitementDiffereSuppressionServeur(
    IListeServeursAdministresADistance* AListe, String AIdentifiant)
    : FListe(AListe), FIdentifiant(std::move(AIdentifiant)) {}

bool TTraitementDiffereSuppressionServeur::Executer() {
    FListe->SupprimerServeur(FIdentifiant);
    return true;
}

TTraitementDiffereAjoutServeur::TTraitementDiffereAjoutServeur(
    IListeServeursAdministresADistance* AListe, const TypeServeurAdministreADistance& AServeur)
    : FListe(AListe), FServeur(AServeur) {}

bool TTraitementDiffereAjoutServeur::Executer() {
    FListe->AjouterServeur(FServeur);
    return true;
}

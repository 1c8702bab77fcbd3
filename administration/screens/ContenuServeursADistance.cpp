/*
 * Shows the remotely administered servers in an editable four-column list and carries each change
 * back to the server list, FListe. The display table and the content both take FListe from the
 * same entity: the table copies its servers into rows, the content adds, modifies and deletes in
 * it. Rows are known to the grid by a number and to FListe by a text identifier, and ReferenceDe
 * links the two. An edit changes FListe first and the displayed row after, so a change that raises
 * there does not reach the row.
 */
#include "administration/screens/ContenuServeursADistance.h"

#include "CommunProduits/Affichage/controls/SaisieEnPlace.h"
#include "administration/servers/EntiteAdministrableListeServeursADistance.h"
#include "administration/servers/I_EntiteAdministrable.h"
#include "administration/servers/I_GestionServeursAdministres.h"
#include "administration/servers/I_ListeServeursAdministresADistance.h"
#include "application/GestionSaisies.h"
#include "application/I_MessageSimple.h"
#include "communication/InvocateurMultiple.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/text/ChainesStd.h"
#include "foundation/text/Comparaisons_TypesCommuns.h"
#include "lists/grid/KorvaListe.h"
#include "lists/grid/KtSkinListe.h"
#include "lists/grid/SaisieCelluleListe.h"
#include "lists/grid/VclSaisiePort.h"
#include "lists/selection/KtListeSelec.h"
#include "serialization/formats/ExceptionSerialisable.h"

KT_DEFINIR_CLASSE(TContenuServeursADistance, TContenuSelec)

namespace {

KT_CHAINE_RESSOURCE(RS_Nom, u"Nom");
KT_CHAINE_RESSOURCE(RS_NomDomaine, u"Nom domaine");
KT_CHAINE_RESSOURCE(RS_Port, u"Port");
KT_CHAINE_RESSOURCE(RS_Description, u"Description");
KT_CHAINE_RESSOURCE(RS_NomDejaUtilise, u"Ce nom est déjà utilisé dans la liste !");
KT_CHAINE_RESSOURCE(RS_ConfirmezSuppressionDuServeurAdministreADistance,
                    u"Confirmez-vous la suppression de l'administration à distance de ce "
                    u"serveur ?");

constexpr int32_t kLongueurNom = 100;
constexpr int32_t kLongueurAdresse = 255;
constexpr int32_t kLongueurDescription = 255;

// The grid of the list, where the in-cell editors open.
TWinControl* Grille(TListeSelec* AListe) {
    return AListe && AListe->ListeChoix ? AListe->ListeChoix->Liste() : nullptr;
}

} // namespace

// --- the display table -------------------------------------------------------------------------

TTableAffServeurADistance::TTableAffServeurADistance(
    TEntiteAdministrableListeServeursADistance* AEntite)
    : TTableAff<TypeAffServeurADistance>(u"FValeurTri", String(), String(), String(), String(),
                                         {u"IdentifiantUnique"}),
      FServeurs(TSingletonDictionnaireExtensions::Get<IGestionServeursAdministres>()),
      FEntite(AEntite), FListe(AEntite->Liste()) {}

TTableAffServeurADistance::~TTableAffServeurADistance() = default;

// Numbers identifiers in order of first request: the first gets 1, the second 2, and asking again
// for the first gives 1. Zero is kept for an empty identifier. Both maps must grow together and
// nothing may be erased from them, because the next number comes from the size: after an erasure,
// size + 1 could give a number already in use.
Cardinal TTableAffServeurADistance::ReferenceDe(const String& AIdentifiant) {
    if (AIdentifiant.empty()) return 0;
    const auto it = FReferences.find(AIdentifiant);
    if (it != FReferences.end()) return it->second;
    const Cardinal reference = Cardinal(FReferences.size()) + 1;
    FReferences.emplace(AIdentifiant, reference);
    FIdentifiants.emplace(reference, AIdentifiant);
    return reference;
}

// A row without a reference gets one from its identifier; AContenu is const, so the number is
// returned without being stored in the row.
Cardinal TTableAffServeurADistance::GetRef(const TypeAffServeurADistance& AContenu) {
    return AContenu.Reference != 0 ? AContenu.Reference : ReferenceDe(AContenu.IdentifiantUnique);
}

// A number that ReferenceDe never gave empties the identifier, so the row does not keep that of
// another server.
void TTableAffServeurADistance::SetRef(TypeAffServeurADistance& AContenu, Cardinal AValeur) {
    AContenu.Reference = AValeur;
    const auto it = FIdentifiants.find(AValeur);
    AContenu.IdentifiantUnique = it != FIdentifiants.end() ? it->second : String();
}

// Only the names count: two servers of the same name compare equal even when their addresses or
// ports differ.
Integer TTableAffServeurADistance::ComparerContenus(const TypeAffServeurADistance& A,
                                                    const TypeAffServeurADistance& B) {
    Integer r = 0;
    Comparaisons_TypesCommuns::ComparerChainesSansCasse(A.Nom, B.Nom, r);
    return r;
}

// The column numbers 1 to 4 are shared with GetTexteTitre, ModifierColonne and
// EditerCelluleArticle; moving or adding a column means changing all four.
String TTableAffServeurADistance::GetTexteCellule(const TypeAffServeurADistance& AContenu,
                                                  Integer AColonne) {
    switch (AColonne) {
    case 1:
        return AContenu.Nom;
    case 2:
        return AContenu.NomDomaine;
    case 3:
        return IntToStr(AContenu.Port);
    case 4:
        return AContenu.Description;
    default:
        return String();
    }
}

TypeAffServeurADistance TTableAffServeurADistance::LigneDeServeur(const String& AIdentifiant,
                                                                  const String& ANom,
                                                                  const String& AAdresse,
                                                                  uint16_t APort,
                                                                  const String& ADescription) {
    TypeAffServeurADistance ligne;
    ligne.FValeurTri = 0;
    ligne.Nom = ANom;
    ligne.NomDomaine = AAdresse;
    ligne.Port = APort;
    ligne.Description = ADescription;
    ligne.IdentifiantUnique = AIdentifiant;
    ligne.Reference = ReferenceDe(AIdentifiant);
    return ligne;
}

// Rebuilds the rows from FListe but leaves the two reference maps alone, so a server keeps its
// number from one reload to the next.
void TTableAffServeurADistance::RechargerServeurs() {
    Table().Vider();
    for (const TypeServeurAdministreADistance& s : FListe->GetServeurs())
        Table().AjouterLigne(
            LigneDeServeur(s.Identifiant, s.Nom, s.AdresseServeur, s.PortServeur, s.Description));
}

// --- the in-cell inputs ------------------------------------------------------------------------

namespace ContenuServeursADistance {

bool SaisirTexte(TWinControl* AGrille, int32_t AMaxLength, bool ARequis, String& ATexte) {
    TypeToucheDeValidation touche = tvAucune;
    // Edited on a copy: ATexte keeps its value when the input is cancelled or refused.
    String texte = ATexte;
    if (!SaisieCelluleListe::EditerCellule(AGrille, AMaxLength, true, ARequis,
                                           &SaisieEnPlace::ValiderParEntreeOuTab, touche, texte,
                                           nullptr))
        return false;
    texte = String(Trim(texte));
    // Checked again after the trim: an input of three spaces is not empty until it is trimmed.
    if (ARequis && texte.empty()) return false;
    ATexte = texte;
    return true;
}

bool SaisirPort(TWinControl* AGrille, uint16_t& APort, const std::vector<uint16_t>& AInterdits) {
    TypeToucheDeValidation touche = tvAucune;
    // Port 0 is no port: refused as empty.
    return VclSaisiePort::SaisirPortDansCellule(APort, AGrille, touche, true, AInterdits);
}

} // namespace ContenuServeursADistance

// --- the content -------------------------------------------------------------------------------

TContenuServeursADistance::TContenuServeursADistance(
    TTableAffServeurADistance* ATable, TEntiteAdministrableListeServeursADistance* AEntite,
    uint16_t APortDefaut)
    : TContenuSelecAff<TypeAffServeurADistance>(ATable,
                                                TMethodeSaisieCustom<TypeAffServeurADistance>()),
      FEntite(AEntite), FListe(AEntite->Liste()), FPortDefaut(APortDefaut) {}

TContenuServeursADistance::~TContenuServeursADistance() = default;

// The cast holds because the constructor accepts no other type of table.
TTableAffServeurADistance* TContenuServeursADistance::GetTableAff() const {
    return static_cast<TTableAffServeurADistance*>(&TableAff());
}

// EResultatAnnulation is reported as a name already in use, whatever the request; False leaves any
// other exception to the caller.
bool TContenuServeursADistance::GererExceptionRequete(uint8_t, Exception& E) {
    if (!dynamic_cast<EResultatAnnulation*>(&E)) return false;
    I_MessageSimple::MessageAvecTitre(RS_NomDejaUtilise, RS_CreationImpossible);
    return true;
}

// Succeeds for exactly one selected row with a non-zero number that the table can still read.
// ALigne is to be used only after True.
bool TContenuServeursADistance::LigneChoisie(TListeSelec*, const TypeLignesSelec& ALignes,
                                             TypeAffServeurADistance& ALigne) {
    if (ALignes.size() != 1) return false;
    const Cardinal numero = NumeroDeLigne(ALignes.front());
    return numero != 0 && Xi().LireLigne(numero, ALigne);
}

// False on every path, even after a Yes: the deletion is carried out here, in FListe, and the
// table is reloaded from it, so no row is left for the caller to remove.
bool TContenuServeursADistance::ConfirmerSuppression(TListeSelec* AListe,
                                                     const TypeLignesSelec& ALignes) {
    TypeAffServeurADistance ligne;
    if (!LigneChoisie(AListe, ALignes, ligne)) return false;
    if (I_MessageSimple::MessageConfirmation(RS_ConfirmezSuppressionDuServeurAdministreADistance,
                                             String()) != 6)
        return false;
    FListe->SupprimerServeur(ligne.IdentifiantUnique);
    GetTableAff()->RechargerServeurs();
    // The table is refilled before the list is refreshed; in the other order the list would still
    // show the deleted server.
    if (AListe) AListe->Actualiser(true);
    return false;
}

bool TContenuServeursADistance::AutoriserSuppression(TListeSelec*, const TypeLignesSelec& ALignes,
                                                     String& AMessage) {
    if (ALignes.size() != 1) return false;
    const Cardinal numero = NumeroDeLigne(ALignes.front());
    TypeAffServeurADistance ligne;
    if (numero == 0 || !Xi().LireLigne(numero, ligne)) return false;
    // The name comes from FListe and not from the row, so the message carries the server's current
    // name. An empty name refuses the deletion.
    AMessage = FListe->GetServeur(ligne.IdentifiantUnique).Nom;
    return !AMessage.empty();
}

String TContenuServeursADistance::GetTexteTitre(TListeSelec*, int32_t AColonne, TypeLigneTitre) {
    switch (AColonne) {
    case 1:
        return RS_Nom;
    case 2:
        return RS_NomDomaine;
    case 3:
        return RS_Port;
    case 4:
        return RS_Description;
    default:
        return String();
    }
}

void TContenuServeursADistance::InitialiserNouveau(TypeAffServeurADistance& AContenu) {
    TContenuSelecAff<TypeAffServeurADistance>::InitialiserNouveau(AContenu);
    // Set after the inherited initialisation, which could otherwise overwrite the default port.
    AContenu.Port = FPortDefaut;
}

void TContenuServeursADistance::CreerArticle(const TypeAffServeurADistance& AContenu,
                                             Cardinal& ANumero) {
    TypeServeurAdministreADistance serveur;
    serveur.AdresseServeur = AContenu.NomDomaine;
    serveur.PortServeur = AContenu.Port;
    serveur.Nom = AContenu.Nom;
    serveur.Description = AContenu.Description;
    // The server is added first because FListe supplies the identifier that the row needs. If this
    // raises, no row is created.
    const String identifiant = FListe->AjouterServeur(serveur);
    TypeAffServeurADistance ligne = AContenu;
    ligne.IdentifiantUnique = identifiant;
    // Registers the new identifier at once, so the row enters the table with the number that a
    // later reload will give it again.
    ligne.Reference = GetTableAff()->ReferenceDe(identifiant);
    TContenuSelecAff<TypeAffServeurADistance>::CreerArticle(ligne, ANumero);
}

void TContenuServeursADistance::ModifierColonne(Cardinal ANumero,
                                                const TypeAffServeurADistance& AContenu,
                                                int32_t AColonne) {
    // Starts from the server as FListe holds it and replaces one field: for column 3 with port
    // 8443, only PortServeur changes, and the name, address and description are written back as
    // they were read. Copying the whole row instead could restore old values in the other fields.
    TypeServeurAdministreADistance serveur = FListe->GetServeur(AContenu.IdentifiantUnique);
    switch (AColonne) {
    case 1:
        serveur.Nom = AContenu.Nom;
        break;
    case 2:
        serveur.AdresseServeur = AContenu.NomDomaine;
        break;
    case 3:
        serveur.PortServeur = AContenu.Port;
        break;
    case 4:
        serveur.Description = AContenu.Description;
        break;
    default:
        break;
    }
    FListe->ModifierServeur(AContenu.IdentifiantUnique, serveur);
    Xi().ModifierLigne(ANumero, AContenu);
}

// Writes the input straight into the field of AContenu for that column; False means that nothing
// was accepted. Name and address are required, while the description may be emptied.
bool TContenuServeursADistance::EditerCelluleArticle(TListeSelec* AListe, TypeModeEditionSelec,
                                                     int32_t AColonne, int32_t&,
                                                     TypeAffServeurADistance& AContenu) {
    using namespace ContenuServeursADistance;
    TWinControl* grille = Grille(AListe);
    switch (AColonne) {
    case 1:
        return SaisirTexte(grille, kLongueurNom, true, AContenu.Nom);
    case 2:
        return SaisirTexte(grille, kLongueurAdresse, true, AContenu.NomDomaine);
    case 3:
        // The forbidden ports are asked for at each input, so the check follows the list's current
        // state.
        return SaisirPort(grille, AContenu.Port, FListe->GetPortsInterdits());
    case 4:
        return SaisirTexte(grille, kLongueurDescription, false, AContenu.Description);
    default:
        return false;
    }
}

// Does nothing unless exactly one row is current. Subscribers receive the server's identifier, not
// the row number, which has meaning only within this table.
void TContenuServeursADistance::Administrer(
    TListeSelec* AListe,
    IInvocateurMultiple<IAbonneDemandeActionSurEntiteAdministrable>* AInvocateur) {
    if (!AListe || !AInvocateur) return;
    TypeAffServeurADistance ligne;
    if (!LigneChoisie(AListe, AListe->GetNumerosCourants(), ligne)) return;
    AInvocateur->Invocateur()->BasculerVers(ligne.IdentifiantUnique);
}

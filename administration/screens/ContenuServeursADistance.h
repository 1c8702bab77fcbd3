#pragma once
// What the remote-server list screen shows: one line a server of the remote-server list, its
// display table (sorted by name without regard to case) and the content that creates, edits
// and removes servers of the list through the list's creation row and in-cell inputs.

#include "lists/data/KtTableAff.h"
#include "lists/selection/KtSelecAff.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>
#include <map>
#include <vector>

class IAbonneDemandeActionSurEntiteAdministrable;
class IGestionServeursAdministres;
class IListeServeursAdministresADistance;
class TEntiteAdministrableListeServeursADistance;
class TListeSelec;
class TWinControl;
template <class T>
class IInvocateurMultiple;

// One line: a server of the remote-server list.
struct TypeAffServeurADistance {
    // The sort value the table computes.
    Integer FValeurTri = 0;
    String Nom;
    // The server's host.
    String NomDomaine;
    uint16_t Port = 0;
    String Description;
    // The server's identifier in the remote-server list.
    String IdentifiantUnique;
    // The line's reference: the same for the same identifier as long as the table lives, so
    // that a choice kept by reference survives a reload.
    Cardinal Reference = 0;
};
KT_INFOS_RECORD(TypeAffServeurADistance, KT_AUCUN_ATTRIBUT, KT_CHAMP(FValeurTri), KT_CHAMP(Nom),
                KT_CHAMP(NomDomaine), KT_CHAMP(Port), KT_CHAMP(Description),
                KT_CHAMP(IdentifiantUnique), KT_CHAMP(Reference))

class TTableAffServeurADistance : public TTableAff<TypeAffServeurADistance> {
public:
    // The administered-servers set must be registered.
    explicit TTableAffServeurADistance(TEntiteAdministrableListeServeursADistance* AEntite);
    ~TTableAffServeurADistance() override;

    bool EstLigneAffichee(Cardinal) override { return true; }
    // The reference of the line's identifier (made on first sight), not the sort value.
    Cardinal GetRef(const TypeAffServeurADistance& AContenu) override;
    // The reference with its identifier, so that the key finds the line again.
    void SetRef(TypeAffServeurADistance& AContenu, Cardinal AValeur) override;
    // Names without regard to case, in the user's locale.
    Integer ComparerContenus(const TypeAffServeurADistance& A,
                             const TypeAffServeurADistance& B) override;
    String GetTexteCellule(const TypeAffServeurADistance& AContenu, Integer AColonne) override;
    bool RecalculerColonne(TypeAffServeurADistance&, Integer) override { return false; }

    // The Xi table emptied, then one line a server of the remote list, in list order.
    void RechargerServeurs();
    // The reference of an identifier, made when it has none yet; 0 for an empty identifier.
    Cardinal ReferenceDe(const String& AIdentifiant);
    // The line of a server of the remote list.
    TypeAffServeurADistance LigneDeServeur(const String& AIdentifiant, const String& ANom,
                                           const String& AAdresse, uint16_t APort,
                                           const String& ADescription);

    TEntiteAdministrableListeServeursADistance* Entite() const { return FEntite; }
    IListeServeursAdministresADistance* Liste() const { return FListe.Get(); }
    IGestionServeursAdministres* Serveurs() const { return FServeurs.Get(); }

private:
    Ref<IGestionServeursAdministres> FServeurs;
    TEntiteAdministrableListeServeursADistance* FEntite;
    Ref<IListeServeursAdministresADistance> FListe;
    std::map<String, Cardinal> FReferences;
    std::map<Cardinal, String> FIdentifiants;
};

// The in-cell inputs of the screen, over the grid's current cell.
namespace ContenuServeursADistance {

// Columns 1, 2 and 4: the text of at most AMaxLength characters, trimmed of blanks and control
// characters; True when validated and, for a required column, not empty.
bool SaisirTexte(TWinControl* AGrille, int32_t AMaxLength, bool ARequis, String& ATexte);
// Column 3: when another input is in progress it only ends it (False). Otherwise a number or
// a service name, blanks removed, checked against the forbidden ports without the warning
// about reserved ports; a refusal shows its message (False, the port unchanged).
bool SaisirPort(TWinControl* AGrille, uint16_t& APort, const std::vector<uint16_t>& AInterdits);

} // namespace ContenuServeursADistance

class TContenuServeursADistance : public TContenuSelecAff<TypeAffServeurADistance> {
    KT_CLASSE(TContenuServeursADistance, TContenuSelecAff<TypeAffServeurADistance>)
public:
    // The table is owned by the content.
    TContenuServeursADistance(TTableAffServeurADistance* ATable,
                              TEntiteAdministrableListeServeursADistance* AEntite,
                              uint16_t APortDefaut);
    ~TContenuServeursADistance() override;

    // EResultatAnnulation (a name already used): the message, handled.
    bool GererExceptionRequete(uint8_t AGenre, Exception& E) override;
    // Exactly one chosen line with its article: asked, then removed from the remote list on
    // Yes. Always False: the list's own deletion step never runs.
    bool ConfirmerSuppression(TListeSelec* AListe, const TypeLignesSelec& ALignes) override;
    // Exactly one line, whose server's name (the ghost's title) is not empty.
    bool AutoriserSuppression(TListeSelec* AListe, const TypeLignesSelec& ALignes,
                              String& AMessage) override;
    String GetTexteTitre(TListeSelec* AListe, int32_t AColonne, TypeLigneTitre ATitre) override;
    void InitialiserNouveau(TypeAffServeurADistance& AContenu) override;
    // Added to the remote list (which saves and tells its subscribers), then to the table
    // under the identifier the list answered.
    void CreerArticle(const TypeAffServeurADistance& AContenu, Cardinal& ANumero) override;
    // The edited column copied into the list's server, which ModifierServeur applies; the
    // line written back.
    void ModifierColonne(Cardinal ANumero, const TypeAffServeurADistance& AContenu,
                         int32_t AColonne) override;
    bool EditerCelluleArticle(TListeSelec* AListe, TypeModeEditionSelec AMode, int32_t AColonne,
                              int32_t& ALigne, TypeAffServeurADistance& AContenu) override;

    TTableAffServeurADistance* GetTableAff() const;
    // With exactly one chosen line whose article exists: BasculerVers its identifier.
    void Administrer(TListeSelec* AListe,
                     IInvocateurMultiple<IAbonneDemandeActionSurEntiteAdministrable>* AInvocateur);
    // The line of a chosen list line, when its article exists.
    bool LigneChoisie(TListeSelec* AListe, const TypeLignesSelec& ALignes,
                      TypeAffServeurADistance& ALigne);

    uint16_t PortDefaut() const { return FPortDefaut; }

private:
    TEntiteAdministrableListeServeursADistance* FEntite;
    Ref<IListeServeursAdministresADistance> FListe;
    uint16_t FPortDefaut;
};

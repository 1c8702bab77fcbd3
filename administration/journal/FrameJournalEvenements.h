#pragma once
// The view of an operations journal read through a journal source: one line per event (date,
// level, category, message) between two dates, for a chosen set of categories, optionally
// grouped by category. Pages are loaded from the current one towards older ones only as far
// as the dates asked for require; an event is known by its date and its index in its page,
// so a reload stops at the first event already listed.

#include "CommunProduits/Affichage/base/KtSkinFrame.h"
#include "application/ServiceKorvaActualisation.h"
#include "foundation/declarations/DescripteurArticlePourJournal.h"
#include "foundation/values/Type_IntervalDateTime.h"
#include "lists/data/XiTableAffListe.h"
#include "lists/selection/KtInfoColonneSuppressionDefinirColonnes.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/DateHeure.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class IAttente;
class IElementXml;
class IFabriqueProgression;
class IInformationApplication;
class ISessionsClientsHttp;
class ISourceJournalEvenements;
class TKtButton;
class TKtEditDateCalendar;
class TKtFlatBoutonImage;
class TKtLabel;
class TKtSkinListe;
class TKtSkinPanel;
class TTableElargissementsColonnes;

extern const TChaineRessource RS_Du;         // "Du"
extern const TChaineRessource RS_Au;         // "Au"
extern const TChaineRessource RS_Rafraichir; // "Rafraîchir"
extern const TChaineRessource
    RS_EnvoyerJournalAssistance;                       // "Envoyer le journal des opérations ..."
extern const TChaineRessource RS_OrdonnerParCategorie; // "Ordonner par catégorie"
extern const TChaineRessource RS_Categories_S;         // "Catégories (%s)"
extern const TChaineRessource RS_Toutes;               // "Toutes"
extern const TChaineRessource RS_SelectionCategories;  // "Sélection des catégories"
extern const TChaineRessource RS_Categorie;            // "Catégorie"
extern const TChaineRessource RS_ChargementEnCours;    // "Chargement en cours ..."

enum TypeNiveauEvenement : uint8_t { neInformation, neAvertissement, neErreur, neAucun };
KT_INFOS_ENUMERATION(TypeNiveauEvenement, neInformation, neAvertissement, neErreur, neAucun)

// The column names are the enumeration names.
enum TypeColListeEvenements : uint8_t { colDate, colNiveau, colCategorie, colMessage };
KT_INFOS_ENUMERATION(TypeColListeEvenements, colDate, colNiveau, colCategorie, colMessage)

// A line of the list: an event, or the line of a category when grouped.
struct TypeAffEvenement {
    Boolean FEstUnCumul = false;
    Integer FValeurTri = 0;
    Boolean FVisible = false;
    // An event's category line.
    Cardinal FNumeroPere = 0;
    Boolean FEstDeploye = false;
    // Local.
    TDateTime Date;
    // The index of the "EVENT" element in its page.
    Integer Position = 0;
    TypeNiveauEvenement Niveau = neAucun;
    // The category's label.
    String Categorie;
    // On one line.
    String Msg;
};
KT_INFOS_RECORD(TypeAffEvenement, KT_AUCUN_ATTRIBUT, KT_CHAMP(FEstUnCumul), KT_CHAMP(FValeurTri),
                KT_CHAMP(FVisible), KT_CHAMP(FNumeroPere), KT_CHAMP(FEstDeploye), KT_CHAMP(Date),
                KT_CHAMP(Position), KT_CHAMP(Niveau), KT_CHAMP(Categorie), KT_CHAMP(Msg))

namespace FrameJournalEvenements {

// "HIST" is "Historique", ...; any other code is its own label.
String LibelleCategorie(const String& ACode);
// "0", "1", "2"; anything else is no level.
TypeNiveauEvenement NiveauDepuisStatut(const String& AStatut);
String NomColonne(TypeColListeEvenements AColonne);
bool ColonneDepuisNom(const String& ANom, TypeColListeEvenements& AColonne);
// The categories a host asks for: all of them (none given) when exactly Shift and Ctrl are
// held, else its own.
std::vector<String> CategoriesDemandees(const std::vector<String>& ACategories, TShiftState AEtat);
// The same with the keyboard's state now.
std::vector<String> CategoriesDemandeesAuClavier(const std::vector<String>& ACategories);

// The standard enumeration picker over the labels, with check boxes, the ticked ones on
// entry and on return: the modal result (1 validates).
int32_t SaisirCategories(const std::vector<String>& ALibelles, std::vector<String>& ACoches);

// The classes an event element may name in "metainfo" to be rebuilt as an object: a page
// comes from a server, so only the names registered here are made; any other event shows
// its "MESSAGE" text.
void AutoriserMetaInfoEvenement(const String& ANom);
void RetirerMetaInfoEvenement(const String& ANom);
bool MetaInfoEvenementAutorisee(const String& ANom);

} // namespace FrameJournalEvenements

// The display table of the view: the events loaded page by page, the category lines, and
// the filter by category and requested interval.
class TTableAffEvenement : public TXiTableAffListe<TypeAffEvenement> {
    KT_CLASSE(TTableAffEvenement, TXiTableAffListe<TypeAffEvenement>)
public:
    TTableAffEvenement(ISourceJournalEvenements* ASource, std::vector<String> ACategories,
                       std::optional<TypeDescripteurArticle> ADescripteurs,
                       IFabriqueProgression* AFabriqueProgression);
    ~TTableAffEvenement() override;

    // The interval asked for; older pages are read until the loaded one covers it or no
    // older page exists.
    void AfficherLesEvements(TDateTime ADu, TDateTime AAu);
    // Pages 0 and 1 at most on a fresh table.
    void AfficherLesPremiersEvenements();
    // The newer events: from page 0 until the first event already listed.
    void Raffraichir();
    // Labels, unordered.
    std::vector<String> GetCategoriesPresentes() const;
    std::vector<String> GetCategoriesSelectionnees() const;
    // The user's choice, kept from now on.
    void SetCategoriesSelectionnees(const std::vector<String>& ALibelles);
    void SetColonneTri(TypeColListeEvenements AColonne);
    TypeColListeEvenements ColonneTri() const { return FColonneTri; }
    int32_t GetNombreEvenementsAffiches();
    // Grouping by category: the category lines show, with their events under them.
    void SetRegroupement(bool ARegroupement);
    bool Regroupement() { return EstArbre(); }

    const TypeIntervalDateTime& IntervalleDemande() const { return FIntervalleDemande; }
    const TypeIntervalDateTime& IntervalleCharge() const { return FIntervalleCharge; }
    int32_t PageMaxChargee() const { return FPageMax; }
    bool ToutesPagesChargees() const { return FToutesPagesChargees; }
    bool CategoriesChoisies() const { return FCategoriesChoisies; }
    // The number of the line of an event, 0 when it is not listed.
    Cardinal NumeroEvenement(TDateTime ADate, Integer APosition) const;

    // --- loading, one step each ---
    // Whether an older page exists after page AIndice was read whole.
    bool ChargerJournal(int32_t AIndice);
    // Newest event first; stops at the first event already listed. False for a page
    // without events.
    bool AjouterEvenementsPage(const Ref<IElementXml>& APage);
    // False when the event is listed already. An event whose date cannot be read is
    // dropped, and the page goes on.
    bool AjouterEvenementXml(const Ref<IElementXml>& AEvenement, int32_t AIndex);
    Cardinal GetLigneCategorie(const String& ALibelle);

    // --- the typed display table's hooks ---
    bool FiltrerLigne(const TypeAffEvenement& ALigne) override;
    Integer ComparerLignesTypees(const TypeAffEvenement& A, const TypeAffEvenement& B) override;
    void RemplirInfoCumulLigne(TypeInfoCumul& AInfo, Cardinal ANumero,
                               const TypeAffEvenement& ALigne) override;

private:
    void ChargerJusqua(const std::function<bool()>& AArret);
    // Visibility, then order.
    void Recalculer();

    TypeIntervalDateTime FIntervalleDemande;
    std::set<String> FCategoriesPresentes;
    bool FCategoriesChoisies = false;
    std::set<String> FCategoriesAffichees;
    TypeIntervalDateTime FIntervalleCharge;
    TypeColListeEvenements FColonneTri = colDate;
    int32_t FPageMax = -1;
    // Category lines by label; event lines by (date, index in page).
    std::map<String, Cardinal> FLignesCategories;
    std::map<std::pair<double, Integer>, Cardinal> FLignesEvenements;
    Ref<IFabriqueProgression> FFabriqueProgression;
    std::vector<String> FCategories;
    std::optional<TypeDescripteurArticle> FDescripteurs;
    Ref<ISourceJournalEvenements> FSource;
    bool FToutesPagesChargees = false;
};

class TInfoColonneListeEvenements : public TKtInfoColonneSuppressionDefinirColonnesAEradiquer {
    KT_CLASSE(TInfoColonneListeEvenements, TKtInfoColonneSuppressionDefinirColonnesAEradiquer)
public:
    TInfoColonneListeEvenements(TypeColListeEvenements AColonne, TTableAffEvenement* ATable);
    bool GetInfosCell(uint32_t ANumero, TListOrmelDrawState& AState,
                      TypeInfosCell& AInfosCell) override;
    TypeColListeEvenements Colonne() const { return FColonne; }

private:
    TypeColListeEvenements FColonne;
    TTableAffEvenement* FTable; // not owned
};

class TFrameJournalDesEvenements : public TKtSkinFrame, public virtual IActualisable {
    KT_CLASSE(TFrameJournalDesEvenements, TKtSkinFrame)
public:
    // The categories dialog: the labels offered, those ticked on entry and on return; the
    // modal result (1 validates).
    using TSaisieCategories =
        std::function<int32_t(const std::vector<String>& ALibelles, std::vector<String>& ACoches)>;

    explicit TFrameJournalDesEvenements(TComponent* AOwner);
    ~TFrameJournalDesEvenements() override;

    // A component's interface: no reference counting.
    HRESULT QueryInterface(const TGUID& AIID, void** AObj) override;
    int32_t _AddRef() override { return -1; }
    int32_t _Release() override { return -1; }

    // --- the form's components ---
    TKtSkinListe* ListeEvenements = nullptr;
    TKtSkinPanel* PanelBas = nullptr;
    TKtFlatBoutonImage* BtnAssistance = nullptr;
    TKtButton* BtnRafraichir = nullptr;
    TKtSkinPanel* PanelHaut = nullptr;
    TKtLabel* LabelDu = nullptr;
    TKtEditDateCalendar* DCDu = nullptr;
    TKtLabel* LabelAu = nullptr;
    TKtEditDateCalendar* DCAu = nullptr;
    TKtSkinPanel* PanelCat = nullptr;
    TKtLabel* LabelCat = nullptr;
    TKtButton* BtnCategorie = nullptr;

    // Once, after construction.
    void Initialiser(ISourceJournalEvenements* ASource, const std::vector<String>& ACategories,
                     const std::optional<TypeDescripteurArticle>& ADescripteurs,
                     IInformationApplication* AInformationApplication,
                     ISessionsClientsHttp* ASessions, IAttente* AAttente);
    // The newer events.
    virtual void Rafraichir();
    // The listing emptied and the source let go (a host that is its own source, before it
    // goes).
    void OublierSource();
    // A host's own controls.
    virtual void CompleterFrame() {}
    // IActualisable: a forced refresh of the host brings the new events.
    void Actualiser() override { Rafraichir(); }

    // --- handlers ---
    void DCDateChange(TObject* Sender);
    void BoutonFamillesClick(TObject* Sender);
    void ListeEvenementsSurAutoriserTri(const String& ANomColonne, bool& AAccepte);
    void ListeEvenementsSurTrierColonnes(TObject* Sender);
    void BtnCategorieClick(TObject* Sender);
    void BtnAssistanceClick(TObject* Sender);
    void BtnRafraichirClick(TObject*) { Rafraichir(); }
    void KtSkinFrameResize(TObject* Sender);

    TTableAffEvenement* Table() const { return FTable; }
    // The list, the panel and the buttons follow the table.
    void ActualiserListeEvenements();

    // For tests: the progress factory used by Initialiser (a deferred wait-form factory
    // otherwise), and the categories dialog (the standard enumeration picker otherwise).
    void SetFabriqueProgression(IFabriqueProgression* AFabrique);
    static TSaisieCategories SaisieCategories;

protected:
    void InitialiserFrame() override;

private:
    void DefinirColonnes(size_t ANombreCategories);
    void Elargir();
    void MemoriserSelection();
    void RestaurerSelection();
    bool BoutonRegroupementEnfonce();

    std::unique_ptr<TTableElargissementsColonnes> FElargissements;
    TTableAffEvenement* FTable = nullptr;
    std::vector<Cardinal> FNumerosSelectionnes;
    Ref<IInformationApplication> FInformationApplication;
    Ref<ISessionsClientsHttp> FSessions;
    Ref<IAttente> FAttente;
    Ref<ISourceJournalEvenements> FSource;
    Ref<IFabriqueProgression> FFabriqueProgression;
    // While the code sets the date edits.
    bool FDatesEnMiseAJour = false;
};

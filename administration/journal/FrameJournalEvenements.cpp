/*
 * Shows a paged event journal in a list that can be filtered by date and category, sorted, and
 * grouped by category. The frame builds a table over a journal source; the table reads XML pages,
 * turns their events into rows, adds a group row per category and decides which rows are visible.
 * The column objects read their cells from that table, so the list is detached and its columns
 * emptied before the table is freed. User actions go from frame to table, then
 * ActualiserListeEvenements copies the table's state back to the controls. InitialiserFrame has to
 * run before Initialiser, which uses the widening object created there.
 */
#include "administration/journal/FrameJournalEvenements.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/controls/KtCalendar.h"
#include "CommunProduits/Affichage/controls/KtFlatBoutonImage.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "CommunProduits/Affichage/dialogs/KtFichePatience.h"
#include "administration/support/CourrierAssistanceUtile.h"
#include "administration/support/PieceJointeJournalEvenement.h"
#include "application/I_AdminJournalEvenement.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/declarations/KtPatience.h"
#include "foundation/services/AttenteBloquante.h"
#include "http/client/I_SessionsClientsHttp.h"
#include "lists/grid/AscenseursListe.h"
#include "lists/grid/KorvaListe.h"
#include "lists/grid/KtSkinListe.h"
#include "lists/selection/ElargissementColonne.h"
#include "lists/selection/KtSelec.h"
#include "lists/selection/KtSelecStd.h"
#include "platform/rtl/ComparaisonLocale.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/RessourcesIncluses.h"
#include "platform/vcl/Focus.h"
#include "platform/vcl/RessourcesFiches.h"
#include "serialization/formatters/FSSerialisationXml.h"
#include "serialization/xml/XMLUtils.h"

#include <algorithm>
#include <cmath>
#include <mutex>

// The level pictures and the support button's, linked into the program as its resources
// (drawn by scripts/images-journal.py).
#define KT_IMAGES_JOURNAL(X)                                                                       \
    X(1, "EvenementInformation")                                                                   \
    X(2, "EvenementAvertissement")                                                                 \
    X(3, "EvenementErreur")                                                                        \
    X(4, "EnvoyerJournalSav")
// The names double as lookup keys: GetInfosCell and InitialiserFrame ask for the pictures by these
// same strings, so a renamed entry has to change there and on its .png file too.
#define KT_INCLURE_IMAGE_JOURNAL(Numero, Nom)                                                      \
    KT_RESSOURCE_INCLUSE(journal_##Numero, u"" Nom, RT_RCDATA,                                     \
                         KT_DOSSIER_IMAGES_JOURNAL "/" Nom ".png")
KT_IMAGES_JOURNAL(KT_INCLURE_IMAGE_JOURNAL)

KT_DEFINIR_CLASSE(TTableAffEvenement, TXiTableAffListe<TypeAffEvenement>)
KT_DEFINIR_CLASSE(TInfoColonneListeEvenements, TKtInfoColonneSuppressionDefinirColonnesAEradiquer)
KT_DEFINIR_CLASSE(TFrameJournalDesEvenements, TKtSkinFrame, IActualisable)

KT_CHAINE_RESSOURCE(RS_Du, u"Du");
KT_CHAINE_RESSOURCE(RS_Au, u"Au");
KT_CHAINE_RESSOURCE(RS_Rafraichir, u"Rafraîchir");
KT_CHAINE_RESSOURCE(RS_EnvoyerJournalAssistance,
                    u"Envoyer le journal des opérations à l'assistance d'KORVA TESSALINE");
KT_CHAINE_RESSOURCE(RS_OrdonnerParCategorie, u"Ordonner par catégorie");
KT_CHAINE_RESSOURCE(RS_Categories_S, u"Catégories (%s)");
KT_CHAINE_RESSOURCE(RS_Toutes, u"Toutes");
KT_CHAINE_RESSOURCE(RS_SelectionCategories, u"Sélection des catégories");
KT_CHAINE_RESSOURCE(RS_Categorie, u"Catégorie");
KT_CHAINE_RESSOURCE(RS_ChargementEnCours, u"Chargement en cours ...");

namespace {

KT_CHAINE_RESSOURCE(RS_Information, u"Information");
KT_CHAINE_RESSOURCE(RS_Avertissement, u"Avertissement");
KT_CHAINE_RESSOURCE(RS_Erreur, u"Erreur");
KT_CHAINE_RESSOURCE(RS_Date, u"Date");
KT_CHAINE_RESSOURCE(RS_NiveauCourt, u"Niv.");
KT_CHAINE_RESSOURCE(RS_Niveau, u"Niveau");
KT_CHAINE_RESSOURCE(RS_Message, u"Message");

// Code is compared with the text of an event's CATEGORIE element; Libelle is what the rows, the
// group lines and the category filter then work with.
struct TLibelleCategorie {
    const Char* Code;
    const Char* Libelle;
};

// The match is exact and case-sensitive, as "RlBC" shows. A code with no entry is displayed as it
// stands, so a new category still gets its own group before it has a label here.
constexpr TLibelleCategorie kLibellesCategories[] = {
    {u"HIST", u"Historique"},
    {u"TRACE", u"Trace"},
    {u"RlBC", u"Remplacement base courante"},
    {u"ANTIVIRUS", u"Antivirus"},
    {u"APPLICATION", u"Application"},
    {u"ARCHIVAGE", u"Archivage"},
    {u"BASE", u"Base"},
    {u"EXPORT", u"Export"},
    {u"IMPORT", u"Import"},
    {u"SAUVEGARDE", u"Sauvegarde"},
    {u"SECURITE", u"Sécurité"},
    {u"SNAPSHOT", u"Snapshot"},
};

// Indexed by TypeColListeEvenements in both directions, so the order has to follow that
// enumeration. The names also identify the columns in the list control.
constexpr const Char* kNomsColonnes[] = {u"colDate", u"colNiveau", u"colCategorie", u"colMessage"};

// Guards the set below, which is reached only through the three functions that take this lock
// first. As local statics, both exist from their first call, so a name can be registered even
// during another unit's static initialisation.
std::mutex& VerrouMetaInfos() {
    static std::mutex verrou;
    return verrou;
}

std::set<String>& MetaInfosAutorisees() {
    static std::set<String> noms;
    return noms;
}

// Drops the time of day, which TDateTime keeps in the fraction: 45000.75, six in the evening,
// gives 45000. Intervals are compared in whole days, so an event late on the last day still
// counts.
double Jour(TDateTime ADate) {
    return std::floor(ADate.Valeur);
}

// A missing child reads as an empty text, so callers need no null test: an event without STATUT,
// for instance, ends up with the level neAucun.
String TexteFils(const Ref<IElementXml>& AElement, const String& AXPath) {
    const Ref<INoeudXml> noeud = AElement->SelectionnerNoeud(AXPath);
    return noeud ? noeud->Texte() : String();
}

// Keeps a message on one list line. Only the CR LF pair is replaced; a lone CR or LF stays.
String SurUneLigne(String ATexte) {
    size_t p = 0;
    // The search resumes on the space just written, which cannot start a new pair. "a\r\n\r\nb"
    // becomes "a", two spaces, "b".
    while ((p = ATexte.find(u"\r\n", p)) != String::npos)
        ATexte.replace(p, 2, u" ");
    return ATexte;
}

// The event's own message when its element names an allowed class that rebuilds itself and
// is an event; its "MESSAGE" text otherwise.
String MessageEvenement(const Ref<IElementXml>& AEvenement) {
    // The attribute comes from the page, so the name is checked against the registered list before
    // any object is built from it. An unregistered class falls through to the plain text.
    const String metainfo = AEvenement->LireAttribut(u"metainfo");
    if (!metainfo.empty() && FrameJournalEvenements::MetaInfoEvenementAutorisee(metainfo)) {
        try {
            const Ref<IFSSerialisableXml> objet =
                TFSSerialisationXml::DeserialiserDepuisXml(AEvenement);
            if (const Ref<IEvenementJournal> e = Interroger<IEvenementJournal>(objet))
                return e->GetTexteMessage();
        } catch (const std::exception&) {
            // A page's object that cannot be rebuilt shows its text.
        }
    }
    return TexteFils(AEvenement, u"MESSAGE");
}

} // namespace

// --- unit functions ---------------------------------------------------------------------------

String FrameJournalEvenements::LibelleCategorie(const String& ACode) {
    for (const TLibelleCategorie& l : kLibellesCategories)
        if (ACode == l.Code) return l.Libelle;
    return ACode;
}

// The source sends the level as a digit in text form. Anything but "0", "1" or "2" gives neAucun,
// for which the level cell stays blank.
TypeNiveauEvenement FrameJournalEvenements::NiveauDepuisStatut(const String& AStatut) {
    if (AStatut == u"0") return neInformation;
    if (AStatut == u"1") return neAvertissement;
    if (AStatut == u"2") return neErreur;
    return neAucun;
}

String FrameJournalEvenements::NomColonne(TypeColListeEvenements AColonne) {
    return kNomsColonnes[size_t(AColonne)];
}

// Reverse of NomColonne. AColonne is written only on success, so a caller's default survives an
// unknown name.
bool FrameJournalEvenements::ColonneDepuisNom(const String& ANom,
                                              TypeColListeEvenements& AColonne) {
    for (size_t i = 0; i < std::size(kNomsColonnes); ++i)
        if (ANom == kNomsColonnes[i]) {
            AColonne = TypeColListeEvenements(i);
            return true;
        }
    return false;
}

std::vector<String>
FrameJournalEvenements::CategoriesDemandees(const std::vector<String>& ACategories,
                                            TShiftState AEtat) {
    // An empty list stands for all categories. The comparison is on the whole set: Shift+Ctrl+Alt
    // is a different state and leaves ACategories in force.
    if (AEtat == TShiftState{ssShift, ssCtrl}) return {};
    return ACategories;
}

std::vector<String>
FrameJournalEvenements::CategoriesDemandeesAuClavier(const std::vector<String>& ACategories) {
    TShiftState etat;
    // GetKeyState returns a negative value while the key is down. Alt is read as well, otherwise
    // Shift+Ctrl+Alt could not be told apart from Shift+Ctrl.
    if (GetKeyState(VK_SHIFT) < 0) etat.Inclure(ssShift);
    if (GetKeyState(VK_CONTROL) < 0) etat.Inclure(ssCtrl);
    if (GetKeyState(VK_MENU) < 0) etat.Inclure(ssAlt);
    return CategoriesDemandees(ACategories, etat);
}

void FrameJournalEvenements::AutoriserMetaInfoEvenement(const String& ANom) {
    const std::lock_guard<std::mutex> garde(VerrouMetaInfos());
    MetaInfosAutorisees().insert(ANom);
}

void FrameJournalEvenements::RetirerMetaInfoEvenement(const String& ANom) {
    const std::lock_guard<std::mutex> garde(VerrouMetaInfos());
    MetaInfosAutorisees().erase(ANom);
}

bool FrameJournalEvenements::MetaInfoEvenementAutorisee(const String& ANom) {
    const std::lock_guard<std::mutex> garde(VerrouMetaInfos());
    return MetaInfosAutorisees().count(ANom) != 0;
}

// ACoches carries the ticked labels in and out. It is rewritten only when the dialog returns 1
// (OK); on any other result the caller's list is unchanged.
int32_t FrameJournalEvenements::SaisirCategories(const std::vector<String>& ALibelles,
                                                 std::vector<String>& ACoches) {
    std::vector<int32_t> selection;
    // The dialog works with positions in ALibelles, so the ticked labels are turned into indices
    // here and back into labels below. A ticked label absent from ALibelles is dropped.
    for (size_t i = 0; i < ALibelles.size(); ++i)
        if (std::find(ACoches.begin(), ACoches.end(), ALibelles[i]) != ACoches.end())
            selection.push_back(int32_t(i));
    int32_t resultat = 0;
    const std::vector<int32_t> cochees = TSaisieStd::SaisirEnumerationsAvecRetourModalResult(
        RS_SelectionCategories.Texte(), ALibelles, {}, {}, {}, selection, TRect{},
        TypeOptionsSelec{cSelecModale},
        TypeOptionsListeSelec{cSelecAvecCheck, cSelecSelectionVideNonValidable},
        RS_Categorie.Texte(), nullptr, resultat);
    if (resultat == 1) {
        ACoches.clear();
        for (const int32_t i : cochees)
            if (i >= 0 && size_t(i) < ALibelles.size()) ACoches.push_back(ALibelles[size_t(i)]);
    }
    return resultat;
}

// --- the display table ------------------------------------------------------------------------

TTableAffEvenement::TTableAffEvenement(ISourceJournalEvenements* ASource,
                                       std::vector<String> ACategories,
                                       std::optional<TypeDescripteurArticle> ADescripteurs,
                                       IFabriqueProgression* AFabriqueProgression)
    : FFabriqueProgression(AFabriqueProgression), FCategories(std::move(ACategories)),
      FDescripteurs(std::move(ADescripteurs)), FSource(ASource) {
    DeclarerChampTri(u"FNumeroPere", u"FEstUnCumul", u"FEstUnCumul", u"FEstDeploye", u"FValeurTri",
                     u"FVisible");
    const double aujourdhui = Jour(plateforme::MaintenantLocal());
    // A start of 0 means that no event has been read yet; AjouterEvenementXml replaces it with the
    // day of the first event. The end stays at the day the table was created.
    FIntervalleCharge = TypeIntervalDateTime::Create(0, aujourdhui);
    FIntervalleDemande = FIntervalleCharge;
}

TTableAffEvenement::~TTableAffEvenement() = default;

// An event is identified by its exact date and its position in its page, since several can share
// one moment. 0 means not loaded, as AjouterLigne also uses 0 for no row.
Cardinal TTableAffEvenement::NumeroEvenement(TDateTime ADate, Integer APosition) const {
    const auto it = FLignesEvenements.find({ADate.Valeur, APosition});
    return it == FLignesEvenements.end() ? 0 : it->second;
}

// Reads one page and tells whether another one should be asked for. False covers several cases: no
// source, no usable document, an event already loaded, an empty page, or a page that announces no
// successor.
bool TTableAffEvenement::ChargerJournal(int32_t AIndice) {
    Ref<IDocumentXml> document;
    if (!FSource) return false;
    // With descriptors the source is asked for an extraction, and neither the categories nor the
    // page index is sent to it.
    if (FDescripteurs)
        document = FSource->GetDocumentExtraction(*FDescripteurs);
    else
        document = FSource->GetDocumentJournal(FCategories, AIndice);
    const Ref<IElementXml> page = document ? document->RacineDocument() : nullptr;
    if (!page || page->NomBalise() != u"ROOT" || !AjouterEvenementsPage(page)) return false;
    // Reached only when the page was taken in to its end, so a page cut short by an already loaded
    // event does not advance FPageMax. Raffraichir relies on this.
    FPageMax = std::max(FPageMax, AIndice);
    // The page announces an older one with a JOURNALSUIVANT child whose text is exactly "true".
    return page->SelectionnerNoeud(Format(u"%s[text()=\"true\"]", {u"JOURNALSUIVANT"})) != nullptr;
}

bool TTableAffEvenement::AjouterEvenementsPage(const Ref<IElementXml>& APage) {
    const Ref<IListeNoeudsXml> noeuds =
        APage->SelectionnerNoeuds(Format(u"%s/%s", {u"EVENTS", u"EVENT"}));
    // Stays false for a page without events, which ends the loading.
    bool resultat = false;
    // Runs from the last node, the newest, to the first. If a page grew from three events to five,
    // nodes 4 and 3 are added, node 2 is found already loaded and the loop stops. Rows added
    // before the stop are kept.
    for (int32_t i = noeuds->Nombre() - 1; i >= 0; --i) {
        const Ref<IElementXml> evenement = Interroger<IElementXml>(noeuds->Noeud(i));
        resultat = evenement && AjouterEvenementXml(evenement, i);
        if (!resultat) break;
    }
    return resultat;
}

// Returns true to go on with the page and false to stop it, which is not the same as whether a row
// was added: an unreadable date adds nothing but returns true.
bool TTableAffEvenement::AjouterEvenementXml(const Ref<IElementXml>& AEvenement, int32_t AIndex) {
    TypeAffEvenement ligne;
    InitialiserLigne(ligne);
    // A date that cannot be read drops that event alone: the newer and older events of the
    // page still load.
    if (!XMLUtils::LireDateTimeXsd(TexteFils(AEvenement, u"DATE"), ligne.Date)) return true;
    ligne.Position = AIndex;
    // Meeting a known event means that the rest was read earlier. This is what lets a refresh stop
    // at the events it already has instead of going through the whole journal.
    if (NumeroEvenement(ligne.Date, ligne.Position) != 0) return false;
    ligne.Niveau = FrameJournalEvenements::NiveauDepuisStatut(TexteFils(AEvenement, u"STATUT"));
    ligne.Msg = SurUneLigne(MessageEvenement(AEvenement));
    // When an event has several CATEGORIE children, the last one counts. The row stores the label,
    // not the code, so grouping and filtering compare labels.
    ligne.Categorie =
        FrameJournalEvenements::LibelleCategorie(TexteFils(AEvenement, u"CATEGORIE[last()]"));
    // The group row has to exist first, because the event row holds its number as parent. This
    // happens in flat mode too, so switching to groups needs no reload.
    ligne.FNumeroPere = GetLigneCategorie(ligne.Categorie);
    const Cardinal numero = AjouterLigne(ligne);
    if (numero == 0) return false;
    FLignesEvenements[{ligne.Date.Valeur, ligne.Position}] = numero;
    const double jour = Jour(ligne.Date);
    // Only ever moves the start back. With a start of 45010, an event on day 45008 brings it to
    // 45008, while one on day 45012 changes nothing.
    if (FIntervalleCharge.DateDebut.Valeur == 0 || jour < FIntervalleCharge.DateDebut.Valeur)
        FIntervalleCharge.DateDebut = jour;
    return true;
}

// Finds the group row of a category or creates it at the first event that needs it, so there is
// one per label. The label is also recorded as present, which feeds the category filter.
Cardinal TTableAffEvenement::GetLigneCategorie(const String& ALibelle) {
    if (const auto it = FLignesCategories.find(ALibelle); it != FLignesCategories.end())
        return it->second;
    TypeAffEvenement ligne;
    InitialiserLigne(ligne);
    ligne.FEstUnCumul = true;
    // New groups start open, so grouping the list does not hide the events.
    ligne.FEstDeploye = true;
    ligne.Categorie = ALibelle;
    const Cardinal numero = AjouterLigne(ligne);
    // A failed addition is not remembered, so the next event of the category tries again.
    if (numero != 0) FLignesCategories[ALibelle] = numero;
    FCategoriesPresentes.insert(ALibelle);
    return numero;
}

// Loads pages one after the other, starting after FPageMax, until the source has no more, AArret
// returns true or the user interrupts. An empty AArret means no stop condition. Rows change here
// but the display order does not: callers finish with Recalculer.
void TTableAffEvenement::ChargerJusqua(const std::function<bool()>& AArret) {
    Ref<IProgression> progression;
    if (FFabriqueProgression) {
        TKtPatienceOptions options{KtPOAvecInterruption, KtPOInfinie};
        progression = FFabriqueProgression->CreerProgression(*options.Octets(), String());
        progression->SetTexte(RS_ChargementEnCours.Texte());
        progression->Afficher();
    }
    bool suite = false;
    try {
        // The conditions are tested after the page, so at least one page is requested even if
        // AArret would already be true.
        do {
            suite = ChargerJournal(FPageMax + 1);
        } while (suite && !(AArret && AArret()) && !(progression && progression->EstInterrompu()));
    } catch (...) {
        // A source whose call failed: the progress goes, the failure passes on.
        if (progression) progression->Masquer();
        throw;
    }
    if (progression) progression->Masquer();
    progression = nullptr;
    // Until the user has chosen categories, newly found ones are shown automatically. After a
    // choice they are only recorded as present, so a refresh does not alter the selection.
    if (!FCategoriesChoisies)
        FCategoriesAffichees.insert(FCategoriesPresentes.begin(), FCategoriesPresentes.end());
    // Still false when AArret or the user stopped the loop while a further page was announced. The
    // frame uses this to decide how far back its date fields may go.
    FToutesPagesChargees = !suite;
}

// Has to follow any change to the rows, the date interval, the chosen categories or the sort
// column, since those fields alone do not update the display.
void TTableAffEvenement::Recalculer() {
    RecalculerChampBool();
    RecalculerTri();
}

void TTableAffEvenement::AfficherLesPremiersEvenements() {
    // From -1, page 0 brings FPageMax to 0 and the loop goes on, then page 1 brings it to 1 and
    // stops: two pages for the first display, fewer if the journal is shorter.
    if (FPageMax < 2) ChargerJusqua([this] { return FPageMax > 0; });
    // If no page was taken in, the interval set by the constructor remains.
    if (FPageMax >= 0) FIntervalleDemande = FIntervalleCharge;
    Recalculer();
}

// Reads older pages only if the interval asked for is not yet covered; narrowing the dates
// therefore filters the rows in memory without calling the source.
void TTableAffEvenement::AfficherLesEvements(TDateTime ADu, TDateTime AAu) {
    FIntervalleDemande = TypeIntervalDateTime::Create(ADu, AAu);
    if (!FIntervalleCharge.Inclut(FIntervalleDemande))
        ChargerJusqua([this] { return FIntervalleCharge.Inclut(FIntervalleDemande); });
    // The journal may begin after the day asked for. With the oldest loaded event on day 45010, a
    // request from 45000 is shown from 45010, and the frame then displays that start.
    FIntervalleDemande.DateDebut =
        std::max(FIntervalleCharge.DateDebut.Valeur, FIntervalleDemande.DateDebut.Valeur);
    Recalculer();
}

// Reads again from page 0 and stops at the first event already loaded, so older rows and the
// current date interval are kept.
void TTableAffEvenement::Raffraichir() {
    const int32_t ancienne = FPageMax;
    // The refresh only reads newer events: whether older pages remain is what it was.
    const bool toutesChargees = FToutesPagesChargees;
    FPageMax = -1;
    ChargerJusqua(nullptr);
    // Nothing had been loaded before, so this was in fact a first load and the interval follows
    // what was found.
    if (ancienne < 0 && FPageMax >= 0) {
        FIntervalleDemande = FIntervalleCharge;
    } else {
        // A refresh that meets a known event on page 0 leaves FPageMax at -1. Taking back the
        // former value, say 4, makes the next load of older events ask for page 5 instead of page
        // 0.
        FPageMax = std::max(FPageMax, ancienne);
        if (ancienne >= 0) FToutesPagesChargees = toutesChargees;
    }
    Recalculer();
}

std::vector<String> TTableAffEvenement::GetCategoriesPresentes() const {
    return {FCategoriesPresentes.begin(), FCategoriesPresentes.end()};
}

std::vector<String> TTableAffEvenement::GetCategoriesSelectionnees() const {
    return {FCategoriesAffichees.begin(), FCategoriesAffichees.end()};
}

// From here on the choice is the user's: ChargerJusqua stops adding new categories to the
// displayed set.
void TTableAffEvenement::SetCategoriesSelectionnees(const std::vector<String>& ALibelles) {
    FCategoriesAffichees = std::set<String>(ALibelles.begin(), ALibelles.end());
    FCategoriesChoisies = true;
    Recalculer();
}

void TTableAffEvenement::SetColonneTri(TypeColListeEvenements AColonne) {
    FColonneTri = AColonne;
    Recalculer();
}

void TTableAffEvenement::SetRegroupement(bool ARegroupement) {
    SetArbre(ARegroupement);
}

// Counts the events on visible lines, leaving out the group rows. Lines are numbered from 1.
int32_t TTableAffEvenement::GetNombreEvenementsAffiches() {
    int32_t n = 0;
    for (Integer l = 1; l <= GetNombreLignes(); ++l)
        if (const TypeAffEvenement* ligne = Contenu(GetNumeroALaLigne(l)))
            if (!ligne->FEstUnCumul) ++n;
    return n;
}

// Decides whether a row is shown. The category test comes first and applies to both kinds of row,
// so hiding a category removes its group line along with its events.
bool TTableAffEvenement::FiltrerLigne(const TypeAffEvenement& ALigne) {
    if (FCategoriesAffichees.count(ALigne.Categorie) == 0) return false;
    // Group rows carry no date and are shown only in tree mode; the interval test below is for
    // events.
    if (ALigne.FEstUnCumul) return EstArbre();
    return FIntervalleDemande.Contient(Jour(ALigne.Date));
}

Integer TTableAffEvenement::ComparerLignesTypees(const TypeAffEvenement& A,
                                                 const TypeAffEvenement& B) {
    // Groups are ordered by name and return before the sort direction is applied, so they stay
    // alphabetical whatever column or direction the user picks.
    if (A.FEstUnCumul && B.FEstUnCumul)
        return plateforme::ComparerChainesLocale(A.Categorie, B.Categorie);
    // Newest first.
    auto dates = [&] { return A.Date.Valeur > B.Date.Valeur ? -1 : A.Date.Valeur < B.Date.Valeur; };
    Integer r = 0;
    switch (FColonneTri) {
    case colDate:
        r = dates();
        break;
    case colNiveau:
        r = A.Niveau < B.Niveau ? -1 : A.Niveau > B.Niveau;
        break;
    case colCategorie:
        r = plateforme::ComparerChainesLocale(A.Categorie, B.Categorie);
        break;
    // Leaves 0, so the date decides. The frame also refuses a sort on this column.
    case colMessage:
        break;
    }
    // The direction is applied before the tie-breaks. Sorted by level either way, events of one
    // level still run from newest to oldest.
    r *= GetSensTri(1);
    if (r == 0) r = dates();
    // The same moment: the later in its page is the newer.
    if (r == 0) r = A.Position > B.Position ? -1 : A.Position < B.Position;
    return r;
}

void TTableAffEvenement::RemplirInfoCumulLigne(TypeInfoCumul& AInfo, Cardinal,
                                               const TypeAffEvenement& ALigne) {
    // Drawn across the line: the custom per-cell kind would repeat the label in every
    // column, since no column of this view draws a custom group cell.
    AInfo = TypeInfoCumul::CreateLigneSeule(ALigne.FEstDeploye, dcLigne);
    AInfo.Texte = ALigne.Categorie;
}

// --- the column info --------------------------------------------------------------------------

TInfoColonneListeEvenements::TInfoColonneListeEvenements(TypeColListeEvenements AColonne,
                                                         TTableAffEvenement* ATable)
    : FColonne(AColonne), FTable(ATable) {}

bool TInfoColonneListeEvenements::GetInfosCell(uint32_t ANumero, TListOrmelDrawState&,
                                               TypeInfosCell& AInfosCell) {
    const TypeAffEvenement* ligne = FTable ? FTable->Contenu(ANumero) : nullptr;
    // False leaves the cell without content, here because the number has no row, and below for an
    // event without a recognised level.
    if (ligne == nullptr) return false;
    switch (FColonne) {
    case colDate:
        AInfosCell.CreateDate(ligne->Date, TypeDateTimeFormat{dfAnnee4Digits, dfAvecHeures}, 0);
        return true;
    case colNiveau:
        switch (ligne->Niveau) {
        case neInformation:
            AInfosCell.CreateImage(u"EvenementInformation", taCenter, RS_Information.Texte(),
                                   taVerticalCenter);
            return true;
        case neAvertissement:
            AInfosCell.CreateImage(u"EvenementAvertissement", taCenter, RS_Avertissement.Texte(),
                                   taVerticalCenter);
            return true;
        case neErreur:
            AInfosCell.CreateImage(u"EvenementErreur", taCenter, RS_Erreur.Texte(),
                                   taVerticalCenter);
            return true;
        case neAucun:
            return false;
        }
        return false;
    case colCategorie:
        AInfosCell.CreateStd(ligne->Categorie, taLeftJustify, {});
        return true;
    case colMessage:
        AInfosCell.CreateStd(ligne->Msg, taLeftJustify, {});
        return true;
    }
    return false;
}

// --- the frame --------------------------------------------------------------------------------

TFrameJournalDesEvenements::TSaisieCategories TFrameJournalDesEvenements::SaisieCategories;

namespace {

template <class C>
C* Enfant(TFrameJournalDesEvenements& AFrame, TWinControl* AParent, const Char* ANom,
          TAlign AAlign) {
    return plateforme::EnfantFiche<C>(AFrame, AParent, ANom, AAlign);
}

// Its design at 96 dpi.
void RessourceFrameJournalDesEvenements(TFrameJournalDesEvenements& F) {
    OuvrirFiche(F, {.Size = TSize{760, 420}, .TabStop = true});
    F.PanelHaut = Enfant<TKtSkinPanel>(F, &F, u"PanelHaut", alTop);
    F.PanelHaut->SetHeight(32);
    // The border is taken off on both sides: 32 - 2 x 4 leaves 24 for the controls. The bottom
    // panel arrives at the same figure with 34 - 2 x 5.
    F.PanelHaut->SetBorderWidth(4);
    F.PanelBas = Enfant<TKtSkinPanel>(F, &F, u"PanelBas", alBottom);
    F.PanelBas->SetHeight(34);
    F.PanelBas->SetBorderWidth(5);
    F.ListeEvenements = Enfant<TKtSkinListe>(F, &F, u"ListeEvenements", alClient);

    F.LabelDu = Enfant<TKtLabel>(F, F.PanelHaut, u"LabelDu", alLeft);
    F.LabelDu->SetLayout(tlCenter);
    F.LabelDu->SetAlignWithMargins(true);
    F.DCDu = Enfant<TKtEditDateCalendar>(F, F.PanelHaut, u"DCDu", alLeft);
    F.DCDu->SetWidth(100);
    F.LabelAu = Enfant<TKtLabel>(F, F.PanelHaut, u"LabelAu", alLeft);
    F.LabelAu->SetLayout(tlCenter);
    F.LabelAu->SetAlignWithMargins(true);
    F.DCAu = Enfant<TKtEditDateCalendar>(F, F.PanelHaut, u"DCAu", alLeft);
    F.DCAu->SetWidth(100);
    F.PanelCat = Enfant<TKtSkinPanel>(F, F.PanelHaut, u"PanelCat", alLeft);
    F.PanelCat->SetWidth(220);
    F.PanelCat->SetAlignWithMargins(true);
    F.PanelCat->Margins()->SetLeft(12);
    F.PanelCat->Margins()->SetTop(0);
    F.PanelCat->Margins()->SetBottom(0);
    F.PanelCat->SetShowHint(true);
    // A plain button: its caption keeps its contrast in both themes.
    F.BtnCategorie = Enfant<TKtButton>(F, F.PanelCat, u"BtnCategorie", alLeft);
    F.BtnCategorie->SetWidth(26);
    F.BtnCategorie->SetCaption(u"...");
    F.LabelCat = Enfant<TKtLabel>(F, F.PanelCat, u"LabelCat", alLeft);
    F.LabelCat->SetLayout(tlCenter);
    F.LabelCat->SetAlignWithMargins(true);
    F.LabelCat->Margins()->SetTop(0);
    F.LabelCat->Margins()->SetBottom(0);
    // Only a design-time text: ActualiserListeEvenements replaces it with the translated caption
    // and the current count.
    F.LabelCat->SetCaption(u"Catégories (Toutes)");

    F.BtnRafraichir = Enfant<TKtButton>(F, F.PanelBas, u"BtnRafraichir", alLeft);
    F.BtnRafraichir->SetWidth(90);
    F.BtnAssistance = Enfant<TKtFlatBoutonImage>(F, F.PanelBas, u"BtnAssistance", alLeft);
    F.BtnAssistance->SetWidth(28);
    F.BtnAssistance->SetAlignWithMargins(true);
    F.BtnAssistance->Margins()->SetTop(0);
    F.BtnAssistance->Margins()->SetBottom(0);
    F.BtnAssistance->SetShowHint(true);
    // One picture for every state.
    F.BtnAssistance->SetButtonStates(bs1Etat);

    TKtSkinListe* l = F.ListeEvenements;
    l->SetScrollBars(ssVertical);
    l->SetAvecBoutonRecherche(true);
    l->SetShowHintTitre(true);
    l->LibelleSelection()->SetVisible(false);
    // The automatic text is off because ActualiserListeEvenements writes the number of displayed
    // events into this label itself.
    l->LibelleExtraction()->SetAutomatique(false);
    l->LibelleExtraction()->SetAlignment(taCenter);
    l->LibelleExtraction()->SetVisible(true);
}

} // namespace

KT_RESSOURCE_FICHE(TFrameJournalDesEvenements, RessourceFrameJournalDesEvenements)

TFrameJournalDesEvenements::TFrameJournalDesEvenements(TComponent* AOwner) : TKtSkinFrame(AOwner) {}

TFrameJournalDesEvenements::~TFrameJournalDesEvenements() {
    if (ListeEvenements) {
        ListeEvenements->SetInterfaceur(nullptr);
        // The columns read the table: they go before it.
        ListeEvenements->ViderColonnes();
    }
    if (FTable) FTable->Free();
}

HRESULT TFrameJournalDesEvenements::QueryInterface(const TGUID& AIID, void** AObj) {
    const TEntreeInterface* entree = ClassType()->ChercherEntreeInterface(AIID);
    *AObj = entree ? entree->Convertir(this) : nullptr;
    return entree ? S_OK : E_NOINTERFACE;
}

void TFrameJournalDesEvenements::InitialiserFrame() {
    TKtSkinFrame::InitialiserFrame();
    // Created before the handlers are attached, and needed by DefinirColonnes, which uses it
    // without testing for null.
    FElargissements = std::make_unique<TTableElargissementsColonnes>();
    BtnRafraichir->SetCaption(RS_Rafraichir.Texte());
    BtnRafraichir->OnClick = [this](TObject* S) { BtnRafraichirClick(S); };
    BtnAssistance->SetHint(RS_EnvoyerJournalAssistance.Texte());
    BtnAssistance->SetImageRessource(u"EnvoyerJournalSav");
    BtnAssistance->OnClick = [this](TObject* S) { BtnAssistanceClick(S); };
    BtnCategorie->OnClick = [this](TObject* S) { BtnCategorieClick(S); };
    CompleterFrame();
    LabelDu->SetCaption(RS_Du.Texte());
    LabelAu->SetCaption(RS_Au.Texte());
    {
        // These controls share the same left alignment inside their panel, so their sequence has
        // to be stated. Each array lists the controls of one panel in the order wanted.
        TControl* haut[] = {LabelDu, DCDu, LabelAu, DCAu, PanelCat};
        OrdonnerControlesAlignes(haut);
        TControl* cat[] = {BtnCategorie, LabelCat};
        OrdonnerControlesAlignes(cat);
        TControl* bas[] = {BtnRafraichir, BtnAssistance};
        OrdonnerControlesAlignes(bas);
    }
    ListeEvenements->SetAvecBoutonFamilles(true);
    ListeEvenements->SetAvecBoutonDeploiement(true);
    ListeEvenements->GetBoutonInterne(bCumulEnListe)->SetHint(RS_OrdonnerParCategorie.Texte());
    ListeEvenements->OnBoutonFamillesClick = [this](TObject* S) { BoutonFamillesClick(S); };
    ListeEvenements->SurAutoriserTri = [this](TObject*, int32_t, int32_t, const String& ANom,
                                              bool& AAccepte) {
        ListeEvenementsSurAutoriserTri(ANom, AAccepte);
    };
    ListeEvenements->SurTrierColonnes = [this](TObject* S, const TypeTrisChanges&) {
        ListeEvenementsSurTrierColonnes(S);
    };
    for (TKtEditDateCalendar* d : {DCDu, DCAu}) {
        d->SetModeAffichageMois(MAM_AnneeCivile);
        d->OnDateChange = [this](TObject* S) { DCDateChange(S); };
    }
    OnResize = [this](TObject* S) { KtSkinFrameResize(S); };
    FNumerosSelectionnes.clear();
    const TDateTime aujourdhui = Jour(plateforme::MaintenantLocal());
    // No event is looked for after today. ActualiserListeEvenements later tightens the limit of
    // DCDu to the end of the interval displayed.
    DCDu->SetDateMax(aujourdhui);
    DCAu->SetDateMax(aujourdhui);
}

// Lets go of the source while the frame lives on. The list is detached and its columns emptied
// before the table goes, because both read it. Without a table the refresh, date, sort, grouping
// and category handlers return at once, until Initialiser is called again.
void TFrameJournalDesEvenements::OublierSource() {
    if (FTable) {
        ListeEvenements->SetInterfaceur(nullptr);
        ListeEvenements->ViderColonnes();
        FreeAndNil(FTable);
    }
    FSource = nullptr;
}

// The table receives the factory when it is created, so this takes effect only if called before
// Initialiser, which then keeps it instead of making the default one.
void TFrameJournalDesEvenements::SetFabriqueProgression(IFabriqueProgression* AFabrique) {
    FFabriqueProgression = AFabrique;
}

// Can be called again with another source: the former table is taken down and a new one built, so
// loaded rows and chosen categories do not carry over. The first pages are read before it returns.
void TFrameJournalDesEvenements::Initialiser(
    ISourceJournalEvenements* ASource, const std::vector<String>& ACategories,
    const std::optional<TypeDescripteurArticle>& ADescripteurs,
    IInformationApplication* AInformationApplication, ISessionsClientsHttp* ASessions,
    IAttente* AAttente) {
    if (!FFabriqueProgression)
        FFabriqueProgression = KtFichePatience::CreerFabriqueMerePatience(true);
    if (FTable) {
        ListeEvenements->SetInterfaceur(nullptr);
        ListeEvenements->ViderColonnes();
        FreeAndNil(FTable);
    }
    FTable =
        Creer<TTableAffEvenement>(ASource, ACategories, ADescripteurs, FFabriqueProgression.Get());
    // The list has to be connected to the new table before the columns are defined, and the
    // columns before the first events are shown.
    ListeEvenements->SetInterfaceur(FTable->Interfaceur());
    FTable->SetRegroupement(false);
    DefinirColonnes(ACategories.size());
    FSource = ASource;
    FInformationApplication = AInformationApplication;
    FSessions = ASessions;
    FAttente = AAttente;
    FTable->AfficherLesPremiersEvenements();
    ActualiserListeEvenements();
}

// Builds the columns over the current FTable, so they have to be rebuilt whenever the table is
// replaced. An event list of one requested category gets three columns, otherwise four.
void TFrameJournalDesEvenements::DefinirColonnes(size_t ANombreCategories) {
    ListeEvenements->ViderColonnes();
    ListeEvenements->SetFixedRows(1);
    struct TDefinition {
        TypeColListeEvenements Colonne;
        const TChaineRessource* Court;
        const TChaineRessource* Long;
        int32_t Largeur;
        bool ToujoursVisible;
    };
    // Only the category column may be hidden; ActualiserListeEvenements does so when the rows are
    // grouped or share one category.
    const TDefinition definitions[] = {
        {colDate, &RS_Date, &RS_Date, 120, true},
        {colNiveau, &RS_NiveauCourt, &RS_Niveau, 30, true},
        {colCategorie, &RS_Categorie, &RS_Categorie, 95, false},
        {colMessage, &RS_Message, &RS_Message, 500, true},
    };
    TypeObjetsColonne objets;
    for (const TDefinition& d : definitions) {
        // With exactly one requested category the column would repeat one label on every line. An
        // empty request means all categories, so 0 keeps the column.
        if (d.Colonne == colCategorie && ANombreCategories == 1) continue;
        auto* c = ConstruireColonne(
            Creer<TInfoColonneListeEvenements>(d.Colonne, FTable),
            [&](TInfoColonneListeEvenements& AColonne) {
                AColonne.CreateTitre(
                    ListeEvenements, objets, FrameJournalEvenements::NomColonne(d.Colonne),
                    d.Court->Texte(), d.Long->Texte(), d.Largeur, {}, d.ToujoursVisible, nullptr);
            });
        c->SetEditable(false);
    }
    FElargissements->Clear();
    // The message column is the only one registered for widening, so it alone takes the room that
    // Elargir hands out.
    FElargissements->DefinirElargissement(FrameJournalEvenements::NomColonne(colMessage), 1, 0);
    ListeEvenements->SetNombreTris(1);
    ListeEvenements->SetNomColonneTri(1, FrameJournalEvenements::NomColonne(colDate));
}

// The button may be missing from the list; that counts as not grouped.
bool TFrameJournalDesEvenements::BoutonRegroupementEnfonce() {
    TKtSkinListeBoutonImage* b = ListeEvenements->GetBoutonInterne(bCumulEnListe);
    return b && b->EstEnfonce();
}

// Hands the message column the gap between the real and the ideal width of the list: 900 available
// for 745 wanted gives 155. The figure is negative when the list is too narrow.
void TFrameJournalDesEvenements::Elargir() {
    if (!FElargissements || !ListeEvenements) return;
    FElargissements->Elargir(ListeEvenements->Liste(),
                             ListeEvenements->Width() - ListeEvenements->GetLargeurIdeale());
}

// Brings the controls into line with the table. It has to follow each change made to the table and
// come before RestaurerSelection, which needs the new line count.
void TFrameJournalDesEvenements::ActualiserListeEvenements() {
    if (!FTable) return;
    ListeEvenements->SetNombreLignes(FTable->GetNombreLignes(), 1);
    std::vector<String> presentes = FTable->GetCategoriesPresentes();
    std::vector<String> affichees = FTable->GetCategoriesSelectionnees();
    // With one category or none, filtering and grouping have no use, so the category panel and
    // both list buttons are hidden.
    const bool plusieurs = presentes.size() > 1;
    PanelCat->SetVisible(plusieurs);
    ListeEvenements->SetAvecBoutonFamilles(plusieurs);
    ListeEvenements->SetAvecBoutonDeploiement(plusieurs);
    // Shows "Toutes" when the two counts agree, otherwise a fraction such as 3/12. After a choice
    // of all three categories, a refresh that brings a fourth changes the caption from "Toutes" to
    // 3/4.
    LabelCat->SetCaption(
        Format(RS_Categories_S,
               {presentes.size() == affichees.size()
                    ? RS_Toutes.Texte()
                    : Format(u"%d/%d", {int32_t(affichees.size()), int32_t(presentes.size())})}));
    // The tooltip lists the displayed categories one per line; an empty label is skipped so that
    // it leaves no blank line.
    std::sort(affichees.begin(), affichees.end());
    String bulle;
    for (const String& l : affichees) {
        if (l.empty()) continue;
        if (!bulle.empty()) bulle += u"\r\n";
        bulle += l;
    }
    PanelCat->SetHint(bulle);
    const bool regroupe = BoutonRegroupementEnfonce();
    // Opening and closing groups makes sense only while the rows are grouped.
    if (TKtSkinListeBoutonImage* d = ListeEvenements->GetBoutonInterne(bDeploiement))
        d->SetEnabled(regroupe);
    // The column does not exist when a single category was requested, hence the test. When grouped
    // it is hidden, since the group line already carries the label.
    if (ListeEvenements->GetColonneParNom(FrameJournalEvenements::NomColonne(colCategorie)))
        ListeEvenements->SetColonneVisible(FrameJournalEvenements::NomColonne(colCategorie),
                                           plusieurs && !regroupe);
    ListeEvenements->LibelleExtraction()->SetCaption(
        IntToStr(FTable->GetNombreEvenementsAffiches()));
    Elargir();

    const TypeIntervalDateTime& demande = FTable->IntervalleDemande();
    // Writing the dates below can fire OnDateChange, and DCDateChange would then query the table
    // and come back here. The flag makes it ignore these changes, and it is cleared on failure
    // too, otherwise the date fields would stop responding.
    FDatesEnMiseAJour = true;
    try {
        // The oldest loaded day is a lower limit only once the whole journal is read. Before that,
        // an earlier date has to remain selectable, because choosing it is what loads the older
        // pages.
        if (FTable->ToutesPagesChargees()) {
            DCDu->SetDateMin(FTable->IntervalleCharge().DateDebut);
            DCAu->SetDateMin(FTable->IntervalleCharge().DateDebut);
        }
        // Each field is bounded by the other's date, which keeps the start from passing the end.
        // The limits are moved before the dates are written.
        DCDu->SetDateMax(demande.DateFin);
        DCAu->SetDateMin(demande.DateDebut);
        DCDu->SetDate(demande.DateDebut);
        DCAu->SetDate(demande.DateFin);
    } catch (...) {
        FDatesEnMiseAJour = false;
        throw;
    }
    FDatesEnMiseAJour = false;
    const bool avecLignes = FTable->GetNombreArticles() > 0;
    DCDu->SetEnabled(avecLignes);
    DCAu->SetEnabled(avecLignes);
}

// Keeps record numbers, not line positions: a sort, a filter or a refresh moves the lines, while
// the number goes on naming the same row. Call it before changing the table.
void TFrameJournalDesEvenements::MemoriserSelection() {
    FNumerosSelectionnes.clear();
    if (!FTable) return;
    for (Cardinal ligne : ListeEvenements->GetTableauSelection())
        if (const Cardinal n = FTable->GetNumeroALaLigne(Integer(ligne)))
            FNumerosSelectionnes.push_back(n);
}

// A remembered row that is now filtered out has no line and is skipped, so the selection can come
// back smaller.
void TFrameJournalDesEvenements::RestaurerSelection() {
    ListeEvenements->ViderSelection();
    if (!FTable) return;
    for (Cardinal n : FNumerosSelectionnes)
        if (const Integer ligne = FTable->GetLigneDuNumero(n); ligne > 0)
            ListeEvenements->SelectionnerLigne(Cardinal(ligne));
}

// The order matters: numbers saved from the old lines, newer events read, the list resized to the
// new line count, then the selection put back.
void TFrameJournalDesEvenements::Rafraichir() {
    if (!FTable) return;
    MemoriserSelection();
    FTable->Raffraichir();
    ActualiserListeEvenements();
    RestaurerSelection();
}

// Runs only for a change made by the user. The table may shorten the interval to what the journal
// holds, and the update then writes the corrected start back into DCDu.
void TFrameJournalDesEvenements::DCDateChange(TObject*) {
    if (FDatesEnMiseAJour || !FTable) return;
    FTable->AfficherLesEvements(DCDu->Date(), DCAu->Date());
    ActualiserListeEvenements();
}

void TFrameJournalDesEvenements::BoutonFamillesClick(TObject*) {
    if (!FTable) return;
    MemoriserSelection();
    // The button has already changed state when the click arrives, so its state is the mode
    // wanted.
    FTable->SetRegroupement(BoutonRegroupementEnfonce());
    ActualiserListeEvenements();
    RestaurerSelection();
}

// Dates, levels and categories can be sorted; free message text cannot, and TTableAffEvenement has
// no comparison for it.
void TFrameJournalDesEvenements::ListeEvenementsSurAutoriserTri(const String& ANomColonne,
                                                                bool& AAccepte) {
    AAccepte = ANomColonne != FrameJournalEvenements::NomColonne(colMessage);
}

// Passes only the column to the table; the direction is read by the row comparison through
// GetSensTri. A name that is not one of this view's columns leaves the order as it was.
void TFrameJournalDesEvenements::ListeEvenementsSurTrierColonnes(TObject*) {
    if (!FTable) return;
    TypeColListeEvenements colonne = colDate;
    if (!FrameJournalEvenements::ColonneDepuisNom(ListeEvenements->GetNomColonneTri(1), colonne))
        return;
    MemoriserSelection();
    FTable->SetColonneTri(colonne);
    ActualiserListeEvenements();
    RestaurerSelection();
}

void TFrameJournalDesEvenements::BtnCategorieClick(TObject*) {
    if (!FTable) return;
    std::vector<String> presentes = FTable->GetCategoriesPresentes();
    std::sort(presentes.begin(), presentes.end());
    std::vector<String> coches = FTable->GetCategoriesSelectionnees();
    // SaisieCategories, when set, replaces the dialog. It has to follow the same contract: ticked
    // labels passed in and out, and 1 returned to accept.
    const int32_t resultat = SaisieCategories
                                 ? SaisieCategories(presentes, coches)
                                 : FrameJournalEvenements::SaisirCategories(presentes, coches);
    // Any other result leaves the table untouched, so the automatic display of new categories also
    // goes on.
    if (resultat != 1) return;
    MemoriserSelection();
    FTable->SetCategoriesSelectionnees(coches);
    ActualiserListeEvenements();
    RestaurerSelection();
}

void TFrameJournalDesEvenements::BtnAssistanceClick(TObject*) {
    TypePiecesJointesAssistance pieces;
    // The attachment is built on the journal source, not on the table: the dates and categories
    // chosen in the view are not passed to it.
    pieces.emplace_back(Creer<TPieceJointeJournalEvenement>(FSource.Get()));
    TCourrierAssistanceUtile::Lancer(FInformationApplication.Get(), FSessions.Get(), FAttente.Get(),
                                     nullptr, nullptr, pieces, 0, false);
}

void TFrameJournalDesEvenements::KtSkinFrameResize(TObject*) {
    Elargir();
}

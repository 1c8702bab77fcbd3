/*
 * Supplies the default behaviour of a content provider for a selection list, so that a concrete
 * provider only has to answer what differs. Most methods give a neutral reply or do nothing; the
 * others reach the list's frame through Cadre, which returns it only for the list currently
 * linked. LierCadre must therefore have run before counts, heights, options or checks mean
 * anything, and each of these methods has a fallback for the unlinked case. The one long
 * computation works out which lines a click on the general check should leave checked.
 * TContenuSelecSimple adds the answers of a read-only provider that accepts any choice.
 */
#include "lists/selection/ContenuSelec.h"

#include "application/I_MessageSimple.h"
#include "platform/rtl/ChainesRessource.h"

#include <algorithm>

KT_CHAINE_RESSOURCE(RS_MessageParDefautSuppressionArticleNonSupprimable,
                    u"La sélection ne peut pas être supprimée.");
KT_CHAINE_RESSOURCE(RS_SuppressionImpossible, u"Suppression impossible !");

KT_DEFINIR_CLASSE(TContenuSelec, TObjetInterfacable)
KT_DEFINIR_CLASSE(TContenuSelecSimple, TContenuSelec)

namespace {

// The check states that count as checked when the general check keeps a locked line.
const TypeEtatsCoche kEtatsCoches{cEtatCoche, cEtatMixte, cEtatPseudoCoche, cEtatPseudoMixte};

// Sorting has to come first, since unique only removes duplicates that are next to each other: 4,
// 1, 4 becomes 1, 4.
void Ordonner(TypeLignesSelec& ALignes) {
    std::sort(ALignes.begin(), ALignes.end());
    ALignes.erase(std::unique(ALignes.begin(), ALignes.end()), ALignes.end());
}

} // namespace

TContenuSelec::TContenuSelec(bool ALibererAZero) : TObjetInterfacable(ALibererAZero) {}

TContenuSelec::~TContenuSelec() = default;

// One link is held at a time: a new call replaces the previous list and frame. Both are plain
// pointers that this class never frees, so the frame has to be unlinked before it goes away.
void TContenuSelec::LierCadre(TListeSelec* AListe, ICadreContenuSelec* ACadre) {
    FListe = AListe;
    // Without a list the frame is dropped too, so a frame is never kept without the list that
    // gives access to it.
    FCadre = AListe ? ACadre : nullptr;
}

void TContenuSelec::DelierCadre(TListeSelec* AListe) {
    // Another frame letting go of a provider it no longer shows leaves the current link.
    if (AListe != FListe) return;
    FListe = nullptr;
    FCadre = nullptr;
}

// The gate to the frame. It answers null for a null list and for any list other than the linked
// one, so every caller must test the result.
ICadreContenuSelec* TContenuSelec::Cadre(TListeSelec* AListe) const {
    return AListe && AListe == FListe ? FCadre : nullptr;
}

Ref<IInterfaceurListe> TContenuSelec::GetInterfaceur() {
    return nullptr;
}

void TContenuSelec::AvantChangementRegroupement(TListeSelec*) {}

void TContenuSelec::ApresChangementRegroupement(TListeSelec*) {}

bool TContenuSelec::EstLigneCumul(TListeSelec*, int32_t) {
    return false;
}

void TContenuSelec::GetGenreSelectionCellule(TListeSelec*, int32_t, int32_t,
                                             TypeCellSelectKind& AGenre) {
    AGenre = ctkRow;
}

// An unlinked list counts as empty, so a loop over its lines simply does not run.
int32_t TContenuSelec::GetNombreLignes(TListeSelec* AListe) {
    ICadreContenuSelec* cadre = Cadre(AListe);
    return cadre ? cadre->GetNombreLignes() : 0;
}

void TContenuSelec::SurAffectation(TListeSelec*) {}

// Leaves the flag as the caller set it, so by default the answer of EstSelectionnable stands.
void TContenuSelec::AutoriserSelection(TListeSelec*, int32_t, int32_t, bool&) {}

bool TContenuSelec::EstSelectionnable(TListeSelec*, int32_t, int32_t) {
    return true;
}

void TContenuSelec::AppliquerEtatCoche(TListeSelec* AListe, uint8_t AEtat,
                                       const TypeLignesSelec& ALignes) {
    for (const int32_t ligne : ALignes) {
        // The first answer seeds the flag and AutoriserSelection may overturn it either way, so
        // the order of the two calls matters. Column -1 asks about the line as a whole rather than
        // about one cell.
        bool selectionnable = EstSelectionnable(AListe, ligne, -1);
        AutoriserSelection(AListe, ligne, -1, selectionnable);
        // A refused line is skipped and the following ones are still handled.
        if (!selectionnable) continue;
        // Asked again for each line: setting a check may unlink the provider from its frame.
        if (ICadreContenuSelec* cadre = Cadre(AListe)) cadre->SetEtatCoche(ligne, AEtat, 1, true);
    }
}

bool TContenuSelec::GetLigneDeNumero(int32_t, int32_t& ALigne) {
    // The output is set even on failure, but 0 is also the first line's index, so only the
    // returned value tells whether a line was found.
    ALigne = 0;
    return false;
}

bool TContenuSelec::GetNumeroArticle(int32_t, int32_t& AArticle) {
    AArticle = 0;
    return false;
}

bool TContenuSelec::CompleterSelection(TListeSelec*, bool, bool, TypeLignesSelec&,
                                       TypeLignesSelec&) {
    return false;
}

// A line is linked at least to itself, so callers always get one number back.
TypeLignesSelec TContenuSelec::GetNumerosLies(int32_t ALigne) {
    return {ALigne};
}

void TContenuSelec::ApresConstruction(TListeSelec*) {}

bool TContenuSelec::VerifierSelection(TListeSelec*, TypeLignesSelec&, TypeLignesSelec&) {
    return false;
}

TypeEtatCoche TContenuSelec::GetEtatCoche(TListeSelec*, int32_t) {
    return cEtatDecoche;
}

// The frame's own computation by default; an unlinked list reads as unchecked.
TypeEtatCoche TContenuSelec::GetEtatCocheGenerale(TListeSelec* AListe) {
    ICadreContenuSelec* cadre = Cadre(AListe);
    return cadre ? cadre->GetEtatCocheGeneraleStd() : cEtatDecoche;
}

bool TContenuSelec::EstLigneAvecCoche(int32_t) {
    return true;
}

bool TContenuSelec::EstCocheDiscrete(int32_t) {
    return false;
}

// Combines the two other answers, so a line without a check box counts as not modifiable, just
// like a locked one. The general check relies on this to leave both kinds alone.
bool TContenuSelec::EstCocheModifiable(int32_t ALigne) {
    return EstLigneAvecCoche(ALigne) && !EstCocheVerrouillee(ALigne);
}

// Works out the lines that should be checked after a click on the general check, given its state
// before the click. It sets no check itself. On False, ALignes is left as it was.
bool TContenuSelec::GetLignesCocheGenerale(TListeSelec* AListe, TypeEtatCoche AEtatGeneral,
                                           TypeLignesSelec& ALignes) {
    ICadreContenuSelec* cadre = Cadre(AListe);
    if (!cadre) return false;
    // Line -1 is no data row, as rows start at 0: a provider that answers no for it refuses the
    // general check as a whole.
    if (cadre->GetOptions().Contient(cSelecSansCocheGenerale) || !EstLigneAvecCoche(-1))
        return false;

    // Checked lines whose check may not change stay checked whatever the click does.
    TypeLignesSelec verrouillees;
    for (const int32_t ligne : cadre->GetLignesDEtatsCoches(kEtatsCoches))
        if (!EstCocheModifiable(ligne)) verrouillees.push_back(ligne);
    const auto toutCocher = [&] {
        TypeLignesSelec lignes = verrouillees;
        const int32_t nombre = cadre->GetNombreLignes();
        for (int32_t ligne = 0; ligne < nombre; ++ligne)
            if (EstCocheModifiable(ligne)) lignes.push_back(ligne);
        return lignes;
    };

    TypeLignesSelec lignes;
    switch (AEtatGeneral) {
    case cEtatDecoche:
        // Back to the provider's own checks; with none, the whole list.
        lignes = cadre->GetLignesDEtatCocheInitial(cEtatCoche);
        if (lignes.empty()) lignes = toutCocher();
        break;
    // Everything was checked, so the click clears all but the locked lines.
    case cEtatCoche:
        lignes = verrouillees;
        break;
    // Any other state, a mixed one for instance, goes to everything checked.
    default:
        lignes = toutCocher();
        break;
    }
    // Needed because the locked lines come first in the list built above, out of row order.
    Ordonner(lignes);
    // Filtering comes last so that it applies to whichever list the switch produced. While a
    // search is shown, the result is therefore limited to what the frame's filter keeps.
    if (cadre->RechercheVisible()) lignes = cadre->FiltrerVisibles(lignes);
    ALignes = std::move(lignes);
    return true;
}

bool TContenuSelec::SurDessinCoche(TListeSelec*, int32_t, const TRect&, TypeEtatCoche, TCanvas*) {
    return true;
}

void TContenuSelec::AvantDecochage(TListeSelec*, int32_t) {}

void TContenuSelec::Deployer(TListeSelec* AListe, TObject*, bool ADeployer) {
    ICadreContenuSelec* cadre = Cadre(AListe);
    // Only a collapse in cell selection mode empties the selected cells; expanding leaves them
    // alone.
    if (cadre && !ADeployer && cadre->GetOptions().Contient(cSelecSelectionCellule))
        cadre->ViderCellulesSelectionnees();
}

void TContenuSelec::SurBoutonDeploiement(TListeSelec*, int32_t) {}

void TContenuSelec::SurBoutonCumul(TListeSelec*, int32_t, TypeBoutonCumul, const TRect&) {}

String TContenuSelec::GetHintBoutonCumul(TListeSelec*, int32_t, TypeBoutonCumul) {
    return {};
}

void TContenuSelec::SurClicTitre(TListeSelec*, TypeLigneTitre, int32_t, const TPoint&) {}

void TContenuSelec::SurChangementSelection(TListeSelec*) {}

void TContenuSelec::SurClicCellule(TListeSelec*, int32_t, int32_t, TShiftState, const TPoint&) {}

void TContenuSelec::SurToucheEnfoncee(TListeSelec*, uint16_t&, TShiftState) {}

bool TContenuSelec::Editer(TListeSelec*, TypeModeEditionSelec, int32_t, int32_t&) {
    return false;
}

bool TContenuSelec::SurEditionLigne(TListeSelec*, TypeEtatValidation, int32_t&) {
    return false;
}

bool TContenuSelec::AutoriserCreation(TListeSelec*, TListCoord) {
    return true;
}

void TContenuSelec::SurFinRequete(TListeSelec*, TypeEtatValidation) {}

bool TContenuSelec::GererExceptionRequete(uint8_t, Exception&) {
    return false;
}

void TContenuSelec::SignalerSuppressionImpossible(TListeSelec*, const TypeLignesSelec&) {
    I_MessageSimple::MessageInformation(String(RS_MessageParDefautSuppressionArticleNonSupprimable),
                                        String(RS_SuppressionImpossible));
}

// A double click validates only when the outcome is a single line: one selected and none
// deselected. One line selected together with another deselected is not enough.
bool TContenuSelec::ValidationParDoubleClic(TListeSelec* AListe) {
    ICadreContenuSelec* cadre = Cadre(AListe);
    return cadre && cadre->GetSelection().size() == 1 && cadre->GetDeselection().empty();
}

bool TContenuSelec::ConfirmerSuppression(TListeSelec*, const TypeLignesSelec&) {
    return false;
}

// Removes nothing by default. AutoriserSuppression may still answer true from the options alone,
// so a provider whose lines can be deleted has to do the removal itself.
void TContenuSelec::Supprimer(TListeSelec*, const TypeLignesSelec&) {}

bool TContenuSelec::AutoriserSuppression(TListeSelec* AListe, const TypeLignesSelec&,
                                         String& AMessage) {
    // Cleared before any exit, so a refusal from here carries no explanation and no text from an
    // earlier call remains.
    AMessage.clear();
    ICadreContenuSelec* cadre = Cadre(AListe);
    if (!cadre) return false;
    const TypeOptionsListeSelec options = cadre->GetOptions();
    // One of the three deletion options is enough. The lines themselves are not examined, so a
    // provider with lines that must stay has to check them itself.
    return options.Contient(cSelecSupprPoubelle) || options.Contient(cSelecSupprAvecInfoFantome) ||
           options.Contient(cSelecSupprSansInfoFantome);
}

bool TContenuSelec::AutoriserGlisser(TListeSelec* AListe, TObject*, TypeCoordListeSelec) {
    ICadreContenuSelec* cadre = Cadre(AListe);
    // Of the three options that allow deletion, only this one also allows dragging.
    return cadre && cadre->GetOptions().Contient(cSelecSupprAvecInfoFantome);
}

void TContenuSelec::SurGlisser(TListeSelec*, int32_t, int32_t, TypeCoordListeSelec,
                               TypeCoordListeSelec) {}

String TContenuSelec::GetTitreGlisser(TListeSelec*, TypeCoordListeSelec) {
    return {};
}

void TContenuSelec::SurDeposer(TListeSelec*, int32_t, TDropTargetInfo, TypeCoordListeSelec,
                               TypeCoordListeSelec) {}

bool TContenuSelec::AccepterDepot(TListeSelec*, TypeCoordListeSelec, TypeCoordListeSelec, bool) {
    return true;
}

int32_t TContenuSelec::Deplacer(TListeSelec*, TypeCoordListeSelec, TypeCoordListeSelec) {
    return -1;
}

void TContenuSelec::GetVoisins(TListeSelec*, int32_t ALigne, int32_t& APrecedent,
                               int32_t& ASuivant) {
    APrecedent = ALigne - 1;
    ASuivant = ALigne + 1;
}

int32_t TContenuSelec::ChercherLigne(TListeSelec*, const String&) {
    // The answer is -2, not the -1 that other methods here use for a line or column that is not a
    // real one; the two should not be mixed up.
    return -2;
}

String TContenuSelec::GetTexteRecherche(TListeSelec* AListe, int32_t AColonne, int32_t ALigne) {
    // Search reads the text of the cell, so what is found matches what is displayed unless a
    // provider answers the two separately.
    return GetTexteCellule(AListe, AColonne, ALigne);
}

void TContenuSelec::Trier(TListeSelec*, int32_t, int32_t) {}

bool TContenuSelec::AutoriserTri(TListeSelec*, int32_t, const TPoint&) {
    return true;
}

bool TContenuSelec::AutoriserCoSelection(TListeSelec*, int32_t, int32_t) {
    return true;
}

String TContenuSelec::GetTexteCellule(TListeSelec*, int32_t, int32_t) {
    return {};
}

bool TContenuSelec::GetOptionsAffichageCellule(TListeSelec*, int32_t, int32_t,
                                               TypeOptionsAffichageCellule&) {
    // The options are left exactly as the caller filled them in.
    return true;
}

String TContenuSelec::GetTexteLigneBas(TListeSelec*, int32_t, int32_t) {
    return {};
}

TGraphic* TContenuSelec::GetImageCellule(TListeSelec*, int32_t, int32_t,
                                         TypeOptionsAffichageImageCellule&) {
    return nullptr;
}

TypeInfoChar TContenuSelec::GetInfoCharCellule(TListeSelec*, int32_t, int32_t,
                                               TypeOptionsAffichageImageCellule&) {
    return TypeInfoChar();
}

TGraphic* TContenuSelec::GetImageLigneBas(TListeSelec*, int32_t, int32_t,
                                          TypeOptionsAffichageImageCellule&) {
    return nullptr;
}

THtmlDocument* TContenuSelec::GetDocumentHtmlCellule(TListeSelec*, int32_t, int32_t) {
    return nullptr;
}

void TContenuSelec::ApresDessinCellule(TListeSelec*, int32_t, int32_t,
                                       const TypeOptionsAffichageCellule&, TCanvas*, const TRect&) {
}

void TContenuSelec::DessinerLigneBas(TListeSelec*, int32_t, int32_t,
                                     const TypeOptionsAffichageCellule&, TCanvas*, const TRect&) {}

void TContenuSelec::DessinerOverlay(TListeSelec*, int32_t, int32_t, const TRect&, TCanvas*, bool,
                                    bool) {}

String TContenuSelec::GetTexteTitre(TListeSelec*, int32_t, TypeLigneTitre) {
    return {};
}

String TContenuSelec::GetTexteTitreComplementaire(TListeSelec*, int32_t, TypeLigneTitre) {
    return {};
}

TGraphic* TContenuSelec::GetImageTitre(TListeSelec*, int32_t, TypeLigneTitre,
                                       TypeOptionsImageTitre&) {
    return nullptr;
}

TypeInfoChar TContenuSelec::GetInfoCharTitre(TListeSelec*, int32_t, TypeLigneTitre) {
    return TypeInfoChar();
}

bool TContenuSelec::GetOptionsAffichageTitre(TListeSelec*, TypeLigneTitre, int32_t,
                                             TypeOptionsAffichageTitre&) {
    return true;
}

void TContenuSelec::DessinerTitre(TListeSelec*, TypeLigneTitre, int32_t, TCanvas*, const TRect&) {}

bool TContenuSelec::EstLectureSeule(TListeSelec*, int32_t, int32_t) {
    return false;
}

bool TContenuSelec::EstCocheVerrouillee(int32_t) {
    return false;
}

// Chooses the hint from the position: nothing for column -1, the title's text for a negative line,
// else the cell's own text. An empty text from either source means an empty hint.
String TContenuSelec::GetHintCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                                     bool& AForce) {
    AForce = false;
    // Tested before the line, so column -1 has no hint on the title lines either.
    if (AColonne == -1) return {};
    // Negative line numbers stand for title lines and are handed on unchanged: line -1 asks for
    // the text of title line -1.
    if (ALigne < 0) return GetTexteTitre(AListe, AColonne, ALigne);
    return GetTexteCellule(AListe, AColonne, ALigne);
}

String TContenuSelec::GetHintLigneBas(TListeSelec*, int32_t, int32_t) {
    return {};
}

String TContenuSelec::GetHintTitre(TListeSelec*, int32_t, TypeLigneTitre) {
    return {};
}

void TContenuSelec::SurDoubleClicLigneBas(TListeSelec*, int32_t, int32_t) {}

int32_t TContenuSelec::GetHauteurLigne(TListeSelec* AListe, int32_t) {
    ICadreContenuSelec* cadre = Cadre(AListe);
    // The height is 0 for an unlinked list, so it must not be used as a divisor without a test.
    return cadre ? cadre->GetHauteurLigneDefaut() : 0;
}

bool TContenuSelec::AutoriserLargeurAuto(int32_t) {
    return true;
}

bool TContenuSelec::EstValidableContenu(TListeSelec*, const TypeLignesSelec& AChoix,
                                        const TypeLignesSelec& ADecoches) {
    // Unchecking alone is a valid outcome: with no line chosen and one unchecked, the answer is
    // true. Only a selection with no change at all is refused.
    return !AChoix.empty() || !ADecoches.empty();
}

bool TContenuSelec::EstLigneRecherchable(TListeSelec*, int32_t) {
    return true;
}

void TContenuSelec::SurLigneTrouvee(TListeSelec*, int32_t) {}

void TContenuSelec::SurHtmlNodeMouseUp(TListeSelec*, int32_t, int32_t, TAbstractInfoColonne*,
                                       const std::vector<THtmlBlock*>&,
                                       const std::vector<THtmlInLine*>&) {}

void TContenuSelec::SurHtmlBeforeBrowse(TListeSelec*, int32_t, int32_t, const String&, bool&) {}

void TContenuSelec::SurDefilement(TListeSelec*) {}

// Accepts any choice without looking at it and stores nothing.
bool TContenuSelecSimple::Valider(TListeSelec*, const TypeLignesSelec&, const TypeLignesSelec&) {
    return true;
}

// Reports success without touching its outputs, so the selection stays as the caller prepared it.
bool TContenuSelecSimple::Remplir(TListeSelec*, TypeLignesSelec&, TypeLignesSelec&, int32_t&,
                                  bool) {
    return true;
}

// The opposite of the base class, where every cell may be edited: a simple provider is read-only
// throughout.
bool TContenuSelecSimple::EstLectureSeule(TListeSelec*, int32_t, int32_t) {
    return true;
}

/*
 * Routes the display table's questions about lines to a model object and gives that model the
 * shared helpers it answers with. A question enters by a virtual method of the table and goes to
 * the model. The model may hand it back through one of the Base methods, which name the inherited
 * version explicitly and so end the round trip. The two objects point at each other: SetTableAff
 * sets the table's side, DeclarerChamps the model's side and its special fields. Until each is
 * called, that side answers with its fallback.
 */
#include "lists/data/KtTableAff.h"

#include "lists/data/Type_ListeSelec.h"

KT_DEFINIR_CLASSE(TXiTableAffListeSelec_, TXiTableAffListe_)
KT_DEFINIR_CLASSE(TTableAff_, TObject)

// --- the display table ------------------------------------------------------------------------

TXiTableAffListeSelec_::TXiTableAffListeSelec_(const TDescriptionContenuXi& ADescription)
    : TXiTableAffListe_(ADescription) {}

// The flag stays set when a null model is given later, although the questions then go to the
// inherited answers again.
void TXiTableAffListeSelec_::SetTableAff(TTableAff_* ATableAff) {
    FTableAff = ATableAff;
    FSansFilsParCumul = true;
}

bool TXiTableAffListeSelec_::EstLigneAffichee(Cardinal ANumero) {
    return FTableAff ? FTableAff->EstLigneAffichee(ANumero) : EstLigneAfficheeBase(ANumero);
}

// Without a model every record passes.
bool TXiTableAffListeSelec_::FiltrerArticle(const void* AContenu) {
    return !FTableAff || FTableAff->FiltrerArticle(AContenu);
}

Integer TXiTableAffListeSelec_::ComparerArticles(const void* A, const void* B) {
    return FTableAff ? FTableAff->ComparerArticles(A, B) : ComparerLignes(A, B);
}

bool TXiTableAffListeSelec_::AFils(Cardinal ANumero, const void* AContenu) {
    return FTableAff ? FTableAff->AFils(ANumero, AContenu) : AFilsBase(ANumero, AContenu);
}

void TXiTableAffListeSelec_::ApresDeploiement(Cardinal ANumero, const void* AContenu,
                                              bool ADeploye) {
    if (FTableAff) FTableAff->ApresDeploiement(ANumero, AContenu, ADeploye);
}

void TXiTableAffListeSelec_::RemplirInfoCumul(TypeInfoCumul& AInfo, Cardinal ANumero,
                                              const void* AContenu) {
    if (FTableAff)
        FTableAff->RemplirInfoCumul(AInfo, ANumero, AContenu);
    else
        AInfo = TypeInfoCumul{};
}

bool TXiTableAffListeSelec_::GetInfoCumul(Cardinal ANumero, TypeInfoCumul& AInfo) {
    if (AvecCumul() || !FTableAff) return inherited::GetInfoCumul(ANumero, AInfo);
    return FTableAff->GetInfoCumul(ANumero, AInfo);
}

bool TXiTableAffListeSelec_::DeployerTout(bool ADeploye, void* AContexte,
                                          std::vector<Cardinal>& ANumeros) {
    // The model's ToutDeployer keeps its numbers in a local list, so with a model the caller gets
    // an empty list even when lines were expanded.
    ANumeros.clear();
    if (!FTableAff) return DeployerToutBase(ADeploye, AContexte, ANumeros);
    return FTableAff->ToutDeployer(ADeploye);
}

bool TXiTableAffListeSelec_::EstToutDeploye() {
    return FTableAff ? FTableAff->EstToutDeploye() : EstToutDeployeBase();
}

bool TXiTableAffListeSelec_::ComparerSurColonne(const void*, const void*, Integer,
                                                Integer& AResultat) {
    AResultat = 0;
    return false;
}

void TXiTableAffListeSelec_::Vider() {
    // The flag is raised only once the inherited emptying has returned, so an exception there
    // leaves it unchanged.
    inherited::Vider();
    FVidee = true;
}

bool TXiTableAffListeSelec_::EstLigneAfficheeBase(Cardinal ANumero) {
    return inherited::EstLigneAffichee(ANumero);
}

bool TXiTableAffListeSelec_::AFilsBase(Cardinal ANumero, const void* AContenu) {
    return inherited::AFils(ANumero, AContenu);
}

bool TXiTableAffListeSelec_::EstToutDeployeBase() {
    return inherited::EstToutDeploye();
}

bool TXiTableAffListeSelec_::DeployerToutBase(bool ADeploye, void* AContexte,
                                              std::vector<Cardinal>& ANumeros) {
    return inherited::DeployerTout(ADeploye, AContexte, ANumeros);
}

// --- the model --------------------------------------------------------------------------------

namespace {

// A null AType accepts a field of any type. Otherwise the type infos must be the same pointer: an
// Integer field asked for as Cardinal gives null.
TInfoChamp* ChampDeType(const TXiTableAffListeSelec_* AXi, const String& ANom, PTypeInfo AType) {
    if (!AXi || ANom.empty()) return nullptr;
    TInfoChamp* c = ChampsRTTI::GetInfoChamp(AXi->GetInfosChamps(), ANom);
    return c && (!AType || c->FTypeInfo == AType) ? c : nullptr;
}

} // namespace

bool TTableAff_::EstToutDeploye() {
    // Calling the table's virtual EstToutDeploye here would come straight back to this method and
    // never end; ToutDeployer uses a Base method for the same reason.
    return FXi && FXi->EstToutDeployeBase();
}

bool TTableAff_::ToutDeployer(bool AValeur) {
    if (!FXi) return false;
    std::vector<Cardinal> numeros;
    return FXi->DeployerToutBase(AValeur, nullptr, numeros);
}

void TTableAff_::DeclarerChamps(const String& ANomDeploiement, const std::vector<String>& ANomsRef,
                                const String& ANomPere, const String& ANomVisible,
                                TXiTableAffListeSelec_* AXi) {
    // Reset first because the last line assigns it only for a single name: on a second declaration
    // with two key names, the earlier reference would otherwise survive.
    FChampRef = nullptr;
    FXi = AXi;
    FChampDeploiement = ChampDeType(AXi, ANomDeploiement, TypeInfo<Boolean>());
    FChampVisible = ChampDeType(AXi, ANomVisible, TypeInfo<Boolean>());
    FChampParent = ChampDeType(AXi, ANomPere, TypeInfo<Cardinal>());
    if (ANomsRef.size() == 1) FChampRef = ChampDeType(AXi, ANomsRef.front(), nullptr);
}

std::vector<Cardinal> TTableAff_::GetListeFils(Cardinal ANumeroPere, bool AFilsDirects) {
    return FXi ? FXi->GetNumerosFils(ANumeroPere, AFilsDirects, false) : std::vector<Cardinal>{};
}

bool TTableAff_::EstDeploye(const void* AContenu) const {
    return FChampDeploiement && FChampDeploiement->GetBoolean(AContenu);
}

// 0 is also what an undeclared reference gives, so a caller cannot tell it from a stored 0.
Cardinal TTableAff_::GetRef(const void* AContenu) const {
    return FChampRef ? FChampRef->GetCardinal(AContenu) : 0;
}

void TTableAff_::SetRef(void* AContenu, Cardinal AValeur) const {
    if (FChampRef) FChampRef->SetCardinal(AContenu, AValeur);
}

Cardinal TTableAff_::GetPere(const void* AContenu) const {
    return FChampParent ? FChampParent->GetCardinal(AContenu) : 0;
}

void CreerInfoCumul(TXiTableAffListeSelec_& ATable, TypeInfoCumul& AInfo, Cardinal ANumero,
                    const void* AContenu, const TypeOptionsAffichageCumul& AOptions) {
    const bool avecFils = !ATable.GetNumerosFils(ANumero, true, false).empty();
    // A line whose options say expanded but which has no child in the table is shown as collapsed.
    const bool deploye = AOptions.FEstDeploye && avecFils;
    // A maximum level of 1 means no hierarchy to draw; level 1 of 2, for example, goes through
    // CreateLevel.
    if (AOptions.FNiveauMax == 1)
        AInfo = TypeInfoCumul::CreateLigneSeule(deploye, AInfo.DessinCumul);
    else
        AInfo = TypeInfoCumul::CreateLevel(deploye, AOptions.FNiveau, AOptions.FNiveauMax,
                                           AInfo.DessinCumul);
    // The branch above assigns the whole record, so the display options are copied in after it;
    // set earlier, they would be overwritten.
    AInfo.DessinCumul = AOptions.FGenreCumul;
    AInfo.AvecCouleurs = AOptions.FAvecCouleurs;
    AInfo.CustomColIndex = AOptions.FCustomColIndex;
    AInfo.CustomIndentNegatif = AOptions.FCustomIndentNegatif;
    AInfo.BoutonsCumul = AOptions.FBoutonsCumul;
    AInfo.OptionsCumul = {};
    // Both conditions count: a model whose AFils refuses a line that does have children keeps that
    // line from being expandable.
    if (avecFils && ATable.AFils(ANumero, AContenu)) AInfo.OptionsCumul.Inclure(ocDeployable);
    TTableAff_* modele = ATable.TableAff();
    // Either source is enough: a line the model's filter refuses is still selectable when its
    // options say so, and a table without a model relies on the options alone.
    if ((modele && modele->EstCumulSelectionnable(AContenu)) || AOptions.FEstSelectionnable)
        AInfo.OptionsCumul.Inclure(ocSelectionnable);
}

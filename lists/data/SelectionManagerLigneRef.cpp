/*
 * Turns line numbers of a display table into keys made of Cardinal field values, and turns the
 * kept keys back into line numbers on request. TChampsReference resolves the field names once,
 * then reads or writes keys on raw records. The manager gets its keys through the
 * TTableClesReference it was given and stores no line number, so each question about lines asks
 * the table again.
 */
#include "lists/data/SelectionManagerLigneRef.h"

#include "foundation/rtti/ChampsRTTI.h"
#include "lists/data/I_InterfaceurListe.h"
#include "lists/data/TypesListeKorva.h"
#include "platform/rtl/Format.h"

KT_CHAINE_RESSOURCE(RS_ChampReferenceIncorrect_S,
                    u"Sélection par référence : le champ \"%s\" n'existe pas ou n'est pas un "
                    u"Cardinal");

KT_DEFINIR_CLASSE(TSelectionManagerLigneRef, TObject)

TChampsReference::TChampsReference(PTypeInfo ATypeRecord, const std::vector<String>& ANoms)
    : FInfos(ChampsRTTI::ConstruireInfosChamps(ATypeRecord)) {
    // FChamps only points into the list that FInfos owns, so both must live and die together.
    Trouver(*FInfos, ANoms);
}

// FInfos stays null here: the field pointers belong to AInfos.
TChampsReference::TChampsReference(const TInfosChamps& AInfos, const std::vector<String>& ANoms) {
    Trouver(AInfos, ANoms);
}

void TChampsReference::Trouver(const TInfosChamps& AInfos, const std::vector<String>& ANoms) {
    for (const String& nom : ANoms) {
        TInfoChamp* champ = AInfos.GetInfoChamp(nom);
        // The type must be exactly Cardinal, because keys are later read and written with
        // GetCardinal and SetCardinal without another check.
        if (!champ || champ->FTypeInfo != TypeInfo<Cardinal>())
            throw EInvalidListOperation(Format(RS_ChampReferenceIncorrect_S, {nom}));
        FChamps.push_back(champ);
    }
}

// Defined here because unique_ptr needs the complete TInfosChamps to destroy it, and the header
// only declares it.
TChampsReference::~TChampsReference() = default;

TypeCleReference TChampsReference::GetCleArticle(const void* ARecord) const {
    TypeCleReference cle;
    cle.reserve(FChamps.size());
    for (const TInfoChamp* champ : FChamps)
        cle.push_back(champ->GetCardinal(ARecord));
    return cle;
}

void TChampsReference::EcrireCle(void* ARecord, const TypeCleReference& ACle) const {
    // Stops at the shorter side: a key of 2 values over 3 fields leaves the third field as it was.
    for (size_t i = 0; i < ACle.size() && i < FChamps.size(); ++i)
        FChamps[i]->SetCardinal(ARecord, ACle[i]);
}

TSelectionManagerLigneRef::TSelectionManagerLigneRef(TTableClesReference* ATable)
    : FTable(ATable) {}

void TSelectionManagerLigneRef::Remplacer(std::span<const Cardinal> ALignes) {
    FCles.Vider();
    AjouterLignes(ALignes);
}

void TSelectionManagerLigneRef::AjouterLignes(std::span<const Cardinal> ALignes) {
    for (const Cardinal ligne : ALignes) {
        TypeCleReference cle = FTable->GetCleALaLigne(ligne);
        if (!cle.empty()) FCles.Ajouter(cle);
    }
}

void TSelectionManagerLigneRef::RetirerLigne(Cardinal ALigne) {
    const TypeCleReference cle = FTable->GetCleALaLigne(ALigne);
    if (!cle.empty()) FCles.Remove(cle);
}

TypeEnsemble<Cardinal> TSelectionManagerLigneRef::GetLignes(int32_t AMode) {
    TypeEnsemble<Cardinal> lignes;
    // Without a bound grid, mode 0 falls through to the kept keys and, like mode 1, drops none.
    if (AMode == 0)
        if (ISelectionManagerListe* grille = FTable->SelectionGrille())
            return grille->GetLignesSelection();
    // Runs backwards so that deleting entry i shifts only entries already visited.
    for (int32_t i = FCles.Nombre() - 1; i >= 0; --i) {
        const Cardinal ligne = FTable->GetLigneDeCle(FCles[i]);
        if (ligne > 0)
            lignes.Ajouter(ligne);
        else if (AMode == 2)
            FCles.Supprimer(i);
    }
    return lignes;
}

std::vector<TypeCleReference> TSelectionManagerLigneRef::GetCles(bool AAfficheesSeulement) {
    std::vector<TypeCleReference> cles;
    for (int32_t i = 0; i < FCles.Nombre(); ++i)
        if (!AAfficheesSeulement || FTable->GetLigneDeCle(FCles[i]) > 0) cles.push_back(FCles[i]);
    return cles;
}

#pragma once
// The vocabulary of the selection-list frame that most screens show: its options, a cell's
// coordinates and buttons, check states, the display options of grouping lines, and the two
// interfaces through which a selection list and its container meet.

#include "CommunProduits/Affichage/base/KtTessFontCodes.h"
#include "CommunProduits/Affichage/base/KtTessFontCombinaisons.h"
#include "foundation/containers/GenericsEnsemble.h"
#include "lists/data/TypesListeKorva.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Persistant.h"

#include <cstdint>
#include <vector>

class TListeSelec;
class TPopupMenu;

enum TypeEtatValidation : uint8_t {
    cValidationDebut,
    cValidationEnAttente,
    cValidationAbort,
    cValidationOk
};
KT_INFOS_ENUMERATION(TypeEtatValidation, cValidationDebut, cValidationEnAttente, cValidationAbort,
                     cValidationOk)

enum TypeModeEditionSelec : uint8_t { cEditSelecCellule, cEditSelecLigne, cEditSelecNouveau };
KT_INFOS_ENUMERATION(TypeModeEditionSelec, cEditSelecCellule, cEditSelecLigne, cEditSelecNouveau)

enum TypeAffichageCellule : uint8_t {
    caa_Standard,
    caa_Shade,
    caa_Total,
    caa_Deactivated,
    caa_Cumul,
    caa_Couleur
};
KT_INFOS_ENUMERATION(TypeAffichageCellule, caa_Standard, caa_Shade, caa_Total, caa_Deactivated,
                     caa_Cumul, caa_Couleur)

enum TypeGenreBoutonCellule : uint8_t { GB_Action, GB_Parametre, GB_Popup, GB_Autre };
KT_INFOS_ENUMERATION(TypeGenreBoutonCellule, GB_Action, GB_Parametre, GB_Popup, GB_Autre)

enum TypeEtatCoche : uint8_t {
    cEtatDecoche,
    cEtatCoche,
    cEtatMixte,
    cEtatPseudoCoche,
    cEtatPseudoMixte
};
KT_INFOS_ENUMERATION(TypeEtatCoche, cEtatDecoche, cEtatCoche, cEtatMixte, cEtatPseudoCoche,
                     cEtatPseudoMixte)
using TypeEtatsCoche = Ensemble<TypeEtatCoche>;

enum TypeOptionListeSelec : uint8_t {
    cSelecAvecMultiSelection,
    cSelecAvecCheck,
    cSelecAvecLigneNouveau,
    cSelecCentrer,
    cSelecSansSeparateurColonne,
    cSelecSansParseur,
    cSelecEditableDoubleClic,
    cSelecEditableCrayon,
    cSelecEditionPure,
    cSelecSupprPoubelle,
    cSelecSupprAvecInfoFantome,
    cSelecSupprSansInfoFantome,
    cSelecDropAvecInfoFantome,
    cSelecSansColorierSelection,
    cSelecSelectionCellule,
    cSelecToujoursValidable,
    cSelecSelectionVideNonValidable,
    cSelecItererCreation,
    cSansAjusterLargeurAuto,
    cSelecLectureSeule,
    cSelecSansScrollBars,
    cSelecAvecBoutonsFleches,
    cSelecSansBoutonRecherche,
    cSelecAvecColonnesManuelles,
    cSelecAdapterHauteurLignes,
    cSelecSansCocheGenerale,
    cSelecAvecDocumentHtml,
    cSelecParseurSurColonneDeTri
};
KT_INFOS_ENUMERATION(TypeOptionListeSelec, cSelecAvecMultiSelection, cSelecAvecCheck,
                     cSelecAvecLigneNouveau, cSelecCentrer, cSelecSansSeparateurColonne,
                     cSelecSansParseur, cSelecEditableDoubleClic, cSelecEditableCrayon,
                     cSelecEditionPure, cSelecSupprPoubelle, cSelecSupprAvecInfoFantome,
                     cSelecSupprSansInfoFantome, cSelecDropAvecInfoFantome,
                     cSelecSansColorierSelection, cSelecSelectionCellule, cSelecToujoursValidable,
                     cSelecSelectionVideNonValidable, cSelecItererCreation, cSansAjusterLargeurAuto,
                     cSelecLectureSeule, cSelecSansScrollBars, cSelecAvecBoutonsFleches,
                     cSelecSansBoutonRecherche, cSelecAvecColonnesManuelles,
                     cSelecAdapterHauteurLignes, cSelecSansCocheGenerale, cSelecAvecDocumentHtml,
                     cSelecParseurSurColonneDeTri)
using TypeOptionsListeSelec = Ensemble<TypeOptionListeSelec>;

// The number of a title row.
using TypeLigneTitre = int32_t;

// A cell of a selection list: its column and its line's position.
struct TypeCoordListeSelec {
    int32_t Colonne = 0;
    int32_t Rang = 0;

    static constexpr TypeCoordListeSelec Create(int32_t AColonne, int32_t ARang) {
        return TypeCoordListeSelec{AColonne, ARang};
    }
    friend constexpr bool operator==(const TypeCoordListeSelec&,
                                     const TypeCoordListeSelec&) = default;
    // The unit's default order: the record's eight bytes as they stand.
    static int32_t Comparer(const TypeCoordListeSelec& A, const TypeCoordListeSelec& B);
};

// A button shown in a cell.
struct TypeBoutonCellule {
    String Nom;
    String Image5Etats;
    TypeGenreBoutonCellule GenreBouton = GB_Action;
    TypeInfoChar InfoChar;
    TypeCodeChar TessFont = 0;
    TPopupMenu* PopupMenu = nullptr; // not owned
    bool Btn3Pts = false;
    String Hint;
    TNotifyEvent OnClick;
    TPicTextPosition Pos = ptpLeftPicCenterTxt;
};

// The display options of a grouping line.
struct TypeOptionsAffichageCumul {
    bool FEstSelectionnable = false;
    bool FEstUnCumul = false;
    TypeDessinCumul FGenreCumul = dcLigne;
    bool FEstDeploye = false;
    int32_t FNiveau = 0;
    int32_t FNiveauMax = 0;
    int32_t FCustomIndentNegatif = 0;
    bool FAvecCouleurs = true;
    int32_t FCustomColIndex = -1;
    bool FPropagerCoche = false;
    bool FEstCheckCumul = false;
    std::vector<TypeBoutonCumul> FBoutonsCumul;

    void Initialiser();
    // A grouping line with its check box and check propagation, not selectable.
    void InitCumulLigne(bool AEstDeploye, bool APersonnaliser, int32_t ANiveau, int32_t ANiveauMax);
    void InitCumulCellule(int32_t ANiveau, int32_t ANiveauMax, bool AEstDeploye,
                          bool APersonnaliser);
    void PersonnaliserAffichage();
};

// Implemented by the selection-list frame. Lines are the provider's, from 0.
class IListeSelec : public virtual IInterface {
    KT_INTERFACE(IListeSelec, "{B3956FC4-6E94-41CB-AEAC-12AEC2F420EA}")
public:
    // The chosen lines, ascending.
    virtual std::vector<int32_t> GetNumerosSelectionnes() = 0;
    virtual void SetNumerosSelectionnes(const std::vector<int32_t>& ALignes) = 0;
    // The lines that actions apply to.
    virtual std::vector<int32_t> GetNumerosCourants() = 0;
    virtual bool ASelection() = 0;
    virtual std::vector<int32_t> GetNumerosSelectionnablesColonne() = 0;
    // Copies of the lines chosen, and unchecked, against the provider's state.
    virtual TypeEnsemble<int32_t> GetSelection() = 0;
    virtual TypeEnsemble<int32_t> GetDeselection() = 0;
    virtual std::vector<TypeCoordListeSelec> GetCellulesSelectionnees() = 0;
    virtual void SelectionnerNumeros(const std::vector<int32_t>& ALignes) = 0;
    virtual bool EstValidable() = 0;
    virtual TListeSelec* GetListeSelec() = 0;

protected:
    ~IListeSelec() = default;
};

// Implemented by the forms that hold a selection list: what the list tells them.
class IContainerListeSelec : public virtual IInterface {
    KT_INTERFACE(IContainerListeSelec, "{2A5C2E56-5A7A-4A8D-9EF5-3946E80FCB84}")
public:
    // The chosen or checked lines changed.
    virtual void SelectionModifiee(IListeSelec* AListe) = 0;
    virtual void ValidationTerminee(IListeSelec* AListe, TypeEtatValidation AEtat) = 0;
    // Kind 0 creation (line -1), 1 modification, 2 deletion and 3 move (line INT32_MIN).
    virtual void RequeteTerminee(IListeSelec* AListe, int32_t AGenre, int32_t ALigne) = 0;
    virtual void EditionEnCours(IListeSelec* AListe, bool AEnCours) = 0;
    // The list asks for a size instead of resizing itself.
    virtual void TailleDemandee(IListeSelec* AListe, int32_t ALargeur, int32_t AHauteur) = 0;

protected:
    ~IContainerListeSelec() = default;
};

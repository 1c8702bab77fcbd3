#pragma once
// The interfaces through which a grid, its display table and its drawn controls meet. The
// grid reads a display table only through its interfacer (IInterfaceurListe), which the
// display table fills with its own operations and the grid with its handlers.

#include "foundation/containers/GenericsEnsemble.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Objets.h"
#include "platform/rtl/Persistant.h"
#include "platform/rtl/PtrMethode.h"
#include "platform/rtl/TypesBase.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class TIndexComparaison_;
class TCustomXi;
class TObject;
struct TypeInfoCumul;
struct TypeInfoChar;
class TDrawControl;
class TDrawButton;
class TDrawEdit;
class TDrawZoneRects;
class TCellButton;
class TCellCheckbox;
class TCellComboBox;
class TCellGroupedButton;
class TCellImage;
class TCellRadioButton;
class TCellToggleSwitch;
class TCellZoneClick;

// The grid's manager of drawn controls: each maker creates the control for hit zone AZone
// (0 to 4), with the click cursor, names it, gives it its hint and handler, and puts it in
// the zone's layer, which owns it. Glyph codes (AGlyphe, AGlypheBas) are icon-font codes.
class IDrawControlManager : public virtual IInterface {
    KT_INTERFACE(IDrawControlManager, "{8A359B96-55B7-437C-A25D-4A513AE6C697}")
public:
    // A button showing the PNG image of a resource.
    virtual TCellButton* AjouterBouton(const String& ANom, const String& AImageRessource,
                                       const String& AHint, TNotifyEvent AOnClick,
                                       int32_t AZone) = 0;
    virtual TCellGroupedButton* AjouterBoutonGroupe(const String& ANom, TNotifyEvent AOnClick,
                                                    int32_t AZone) = 0;
    virtual TDrawZoneRects* AjouterZoneRects(TNotifyEvent AOnClick, int32_t AZone) = 0;
    // Attached to the grid's one drop-down list, made with the first combo box.
    virtual TCellComboBox* AjouterComboBox(const String& ANom, const String& AHint,
                                           std::function<void(TObject*, int32_t)> AEvenement,
                                           int32_t AZone) = 0;
    virtual TCellButton* AjouterBoutonEllipse(const String& ANom, const String& AHint,
                                              TNotifyEvent AOnClick, int32_t AZone) = 0;
    virtual TCellButton* AjouterBoutonGlyphe(const String& ANom, Char AGlyphe, const String& AHint,
                                             TNotifyEvent AOnClick, int32_t ALargeur,
                                             int32_t AHauteur, int32_t AZone) = 0;
    virtual TCellButton* AjouterBoutonGlyphes(const String& ANom, Char AGlyphe, Char AGlypheBas,
                                              const String& AHint, TNotifyEvent AOnClick,
                                              int32_t ALargeur, int32_t AHauteur,
                                              int32_t AZone) = 0;
    // A width or height of 0 takes the standard size of the up glyph's ratio class.
    virtual TCellButton* AjouterBoutonPictos(const String& ANom, const TypeInfoChar& APicto,
                                             const TypeInfoChar& APictoBas, const String& AHint,
                                             TNotifyEvent AOnClick, int32_t ALargeur,
                                             int32_t AHauteur, int32_t AZone) = 0;
    virtual TDrawButton* AjouterBoutonPicto(const String& ANom, const TypeInfoChar& APicto,
                                            const String& AHint, TNotifyEvent AOnClick,
                                            int32_t ALargeur, int32_t AHauteur, int32_t AZone) = 0;
    virtual TCellCheckbox* AjouterCaseACocher(const String& ANom, const String& ALibelle,
                                              const String& AHint, TNotifyEvent AOnClick,
                                              int32_t AZone) = 0;
    // Checking it unchecks the other radio buttons of AGroupe in every layer.
    virtual TCellRadioButton* AjouterBoutonRadio(const String& ANom, const String& ALibelle,
                                                 const String& AHint, int32_t AGroupe,
                                                 TNotifyEvent AOnClick, int32_t AZone) = 0;
    virtual TCellToggleSwitch* AjouterInterrupteur(const String& ANom, const String& ALibelleActif,
                                                   const String& ALibelleInactif,
                                                   const String& AHint, TNotifyEvent AOnClick,
                                                   int32_t AZone) = 0;
    virtual TCellImage* AjouterImageRessource(const String& ANom, const String& AImageRessource,
                                              const String& AHint, int32_t AZone) = 0;
    // Size 0: the standard size of class 1.
    virtual TCellImage* AjouterImageGlyphe(const String& ANom, const TypeInfoChar& APicto,
                                           const String& AHint, int32_t ATaille, int32_t AZone) = 0;
    virtual TCellZoneClick* AjouterZoneClic(const String& ANom, const String& AHint,
                                            TNotifyEvent AOnClick, int32_t AZone) = 0;
    virtual TDrawEdit* AjouterEdit(const String& ANom, const String& AHint, TNotifyEvent AEvenement,
                                   int32_t AZone) = 0;
    // Frees every control of the three layers and forgets the captured one.
    virtual void ViderControles() = 0;
    // Frees AControle from the first layer that holds it: its former index there, negative
    // (nothing changed) when no layer held it.
    virtual int32_t SupprimerControle(TDrawControl* AControle) = 0;
    // Frees every control of AClasse or a descendant.
    virtual void SupprimerControlesClasse(TClass AClasse) = 0;
};

// The selection of a grid as its display table sees it.
class ISelectionManagerListe : public virtual IInterface {
    KT_INTERFACE(ISelectionManagerListe, "{05BF2379-A0B4-408B-8652-9782DBBFEEA4}")
public:
    // Adds the lines to the grid's selection.
    virtual void AjouterLignesSelection(const TypeEnsemble<Cardinal>& ALignes) = 0;
    // The lines the grid holds selected.
    virtual TypeEnsemble<Cardinal> GetLignesSelection() = 0;
};

// Directions of the two sort keys (1 ascending, -1 descending) and their grid columns (-1
// none).
using TypeSensTris = std::array<int8_t, 2>;
using TypeColonnesTri = std::array<Integer, 2>;

// Kinds of a change notification: the articles added, changed, deleted, or the table emptied
// (sent while its articles are still there, with no number).
namespace GenresModificationListe {
constexpr uint8_t cAjout = 0;
constexpr uint8_t cModification = 1;
constexpr uint8_t cSuppression = 2;
constexpr uint8_t cVidage = 3;
} // namespace GenresModificationListe

KT_TYPE_PTR_METHODE(TSurModificationTableAff,
                    void(const std::vector<Cardinal>& ANumeros, uint8_t AGenre))
// The display table going away (the grid unbinds itself).
KT_TYPE_PTR_METHODE(TSurDestructionTableAff, void(TObject* ATable))
// The grid's column names, in order, after it rebuilt them.
KT_TYPE_PTR_METHODE(TSurChangementColonnes, void(const std::vector<String>& ANoms))

// The link between a grid and its display table.
class IInterfaceurListe : public virtual IInterface {
    KT_INTERFACE(IInterfaceurListe, "{8BD3F39C-2CE9-4328-ACB5-D2FEF0A30E02}")
public:
    virtual TypeSensTris GetSensTris() = 0;
    // Stored only: nothing is sorted again.
    virtual void SetSensTris(TypeSensTris ASens) = 0;
    virtual TypeColonnesTri GetColonnesTri() = 0;
    // Stored, then the display table sorts again.
    virtual void SetColonnesTri(TypeColonnesTri AColonnes) = 0;
    virtual bool GetInfoCumul(Cardinal ANumero, TypeInfoCumul& AInfo) = 0;
    // The expand operations empty ANumeros first; the display table may hand back numbers
    // for the grid there.
    virtual bool Deployer(Cardinal ANumero, bool ADeploye, void* AContexte,
                          std::vector<Cardinal>& ANumeros) = 0;
    virtual bool DeployerListe(const std::vector<Cardinal>& ALignes, bool ADeploye, void* AContexte,
                               std::vector<Cardinal>& ANumeros) = 0;
    virtual bool DeployerTout(bool ADeploye, void* AContexte, std::vector<Cardinal>& ANumeros) = 0;
    virtual bool EstToutDeploye() = 0;
    virtual std::vector<Cardinal> GetNumerosFils(Cardinal ANumero, bool ADirectsSeulement,
                                                 bool AOrdreAffichage) = 0;
    virtual Cardinal GetNumeroPere(Cardinal ANumero) = 0;
    virtual bool ExisteFils(Cardinal ANumero) = 0;
    virtual bool ArticleExiste(Cardinal ANumero) = 0;
    // The display index (not owned): line n is its n-th entry.
    virtual TIndexComparaison_* GetIndexAffichage() = 0;
    virtual void SetIndexAffichage(TIndexComparaison_* AIndex) = 0;
    virtual bool EstArbre() = 0;
    // Stored only.
    virtual void SetArbre(bool AArbre) = 0;
    virtual TSurModificationTableAff GetSurModification() = 0;
    virtual void SetSurModification(TSurModificationTableAff AHandler) = 0;
    virtual TSurDestructionTableAff GetSurDestruction() = 0;
    virtual void SetSurDestruction(TSurDestructionTableAff AHandler) = 0;
    virtual TSurChangementColonnes GetSurChangementColonnes() = 0;
    virtual void SetSurChangementColonnes(TSurChangementColonnes AHandler) = 0;
    virtual Ref<IDrawControlManager> GetDrawControlManager() = 0;
    virtual void SetDrawControlManager(IDrawControlManager* AManager) = 0;
    // The selection kept by reference line; the grid calls these only while
    // AvecSelectionParReference answers True.
    virtual void SetSelection(const std::vector<Cardinal>& ALignes) = 0;
    virtual void AjouterLigneSelection(Cardinal ALigne) = 0;
    virtual void RetirerLigneSelection(Cardinal ALigne) = 0;
    virtual void ActualiserSelection() = 0;
    virtual Ref<ISelectionManagerListe> GetSelectionManager() = 0;
    virtual void SetSelectionManager(ISelectionManagerListe* AManager) = 0;
    virtual bool AvecSelectionParReference() = 0;
    virtual String GetNomClasseTable() = 0;
};

// The table behind an interfacer.
class IGetCustomXi : public virtual IInterface {
    KT_INTERFACE(IGetCustomXi, "{2DF82A22-A2F4-48CC-B970-E753C431CCCA}")
public:
    // Null once the display table is gone.
    virtual TCustomXi* GetCustomXi() = 0;
};

#pragma once
// The selection dialog: a small skinned window holding one selection list and a row of
// buttons. It opens beside the control that asked for it (below and to the right of a
// protected screen rectangle, inside the work area of its monitor), takes the size its list
// asks for and answers a modal result: 1 validated, 2 cancelled or closed, 3 aborted (the
// content did not fill, or a refresh failed). It is the list's container.
//
//   auto* d = Creer<TKtSelec>(String(u"Choix"), AControle);  // or beside a screen rectangle
//   const int32_t r = d->Executer(AContenu, {cSelecModale}, AOptionsListe);
//   d->Free();

#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "lists/data/Type_ListeSelec.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/InfosTypes.h"

#include <cstdint>
#include <functional>
#include <vector>

class TContenuSelec;
class TContenuSelecSimple;
class TControl;
class TKtButton;
class TKtFlatBoutonImage;
class TKtSkinPanel;
class TListeSelec;
class TPanel;

enum TypeOptionSelec : uint8_t {
    cSelecModale,
    // A modeless dialog stays open when another window is activated.
    cSelecResterSurPerteFocus,
    // A modeless dialog frees itself when closed; Executer answers 0 at once.
    cSelecAutodetruire,
    // The dialog frees the list's content provider with itself.
    cSelecDetruireContenu,
    cSelecResizeable,
    // One button, "Fermer", which validates the list before closing.
    cSelecAvecBoutonFermer,
    cSelecSansAdapterHauteur,
    cSelecSansAdapterLargeur
};
KT_INFOS_ENUMERATION(TypeOptionSelec, cSelecModale, cSelecResterSurPerteFocus, cSelecAutodetruire,
                     cSelecDetruireContenu, cSelecResizeable, cSelecAvecBoutonFermer,
                     cSelecSansAdapterHauteur, cSelecSansAdapterLargeur)
using TypeOptionsSelec = Ensemble<TypeOptionSelec>;

enum TypeResultatActionCustom : uint8_t {
    cActionNeutre,
    cActionMajGarderSelection,
    cActionMajOublierSelection
};
KT_INFOS_ENUMERATION(TypeResultatActionCustom, cActionNeutre, cActionMajGarderSelection,
                     cActionMajOublierSelection)

// The custom button's action, given the client rectangle of the list's skinned list.
using TypeActionCustom = std::function<TypeResultatActionCustom(const TRect& ARect)>;

namespace KtSelec {

// The modal results the dialog answers.
constexpr int32_t ResultatValide = 1;
constexpr int32_t ResultatAnnule = 2;
constexpr int32_t ResultatAbandon = 3;
// The gap between the protected rectangle and the dialog.
constexpr int32_t EcartRectProtege = 5;
// The height a dialog pushed up against the work area's top keeps at least.
constexpr int32_t HauteurMinimalePlacee = 20;

// The bounds of a ALargeur x AHauteur window placed beside AProtege (right of it and below,
// EcartRectProtege away) inside AZone: moved back left or up by what would leave the zone;
// when both would, to the left of the rectangle when wider than tall, else above it; never
// above the zone's top (the height then shrinks, down to HauteurMinimalePlacee).
TRect PlacerPresRectangle(const TRect& AZone, const TRect& AProtege, int32_t ALargeur,
                          int32_t AHauteur);

} // namespace KtSelec

class TKtSelec : public TKtSkinForm, public virtual IContainerListeSelec {
    KT_CLASSE(TKtSelec, TKtSkinForm)
public:
    // CreateAvecRect: the owner is the reference form; ARectProtege (screen coordinates) is
    // what the dialog must not cover, empty for none (the default position then).
    TKtSelec(const String& ATitre, const TRect& ARectProtege);
    // Create: beside the control's screen rectangle, or without one for a null control.
    TKtSelec(const String& ATitre, TControl* AControle);
    ~TKtSelec() override;

    // --- published, as the form lays them out ---
    TPanel* PanelBoutons = nullptr;
    TKtButton* BoutonFermer = nullptr;
    TKtButton* BoutonValider = nullptr;
    TKtButton* BoutonCustom = nullptr;
    TKtFlatBoutonImage* BoutonAide = nullptr;
    TKtSkinPanel* PanelPrincipal = nullptr;

    // Fills the list and runs the dialog: the modal result, 3 when the content does not fill
    // (the dialog is then closed), 0 at once with a modeless self-freeing dialog.
    int32_t Executer(TContenuSelec* AContenu, TypeOptionsSelec AOptions,
                     TypeOptionsListeSelec AOptionsListe);
    // The enumeration runs take any provider whose lines the list is given (the pickers'
    // TContenuSelecEnum). Single choice among ANombre lines, ADefaut chosen: the chosen line, or
    // AAnnulation when cancelled or nothing is chosen. The list's one column is at least
    // ALargeurMin wide and wide enough for the caption.
    int32_t ExecuterEnumeration(TContenuSelecSimple* AContenu, int32_t ANombre, int32_t ADefaut,
                                int32_t AAnnulation, TypeOptionsSelec AOptions,
                                TypeOptionsListeSelec AOptionsListe, int32_t ALargeurMin);
    // Multiple choice, ASelection chosen: the chosen lines, empty when cancelled.
    std::vector<int32_t> ExecuterEnumerations(TContenuSelecSimple* AContenu, int32_t ANombre,
                                              const std::vector<int32_t>& ASelection,
                                              TypeOptionsSelec AOptions,
                                              TypeOptionsListeSelec AOptionsListe,
                                              int32_t& AModalResult);

    // The custom button shows ACaption, and only when it is not empty.
    void DefinirBoutonCustom(const String& ACaption, TypeActionCustom AAction);
    // A control shown beside the list (taken into the dialog, not owned); null resets.
    // AAppliquer aligns it now and counts its room.
    void DefinirControleParallele(TControl* AControle, TAlign AAlign, bool AAppliquer);

    // The caller may set columns, title rows and other settings before running.
    TListeSelec* Liste() const { return FListe; }
    TypeOptionsSelec Options() const { return FOptions; }
    const TRect& RectProtege() const { return FRectProtege; }
    bool Rempli() const { return FRempli; }
    bool Redimensionne() const { return FRedimensionne; }
    bool HauteurAjustee() const { return FHauteurAjustee; }
    int32_t LargeurListe() const { return FLargeurListe; }
    int32_t LargeurControleParallele() const { return FLargeurControleParallele; }
    int32_t HauteurControleParallele() const { return FHauteurControleParallele; }
    // Sets a new rectangle for the next placement.
    void SetRectProtege(const TRect& ARect) { FRectProtege = ARect; }
    // The keys are never previewed: writes are ignored.
    void SetKeyPreview(bool /*AValeur*/) {}

    // --- the room outside the list ---
    void GetMargesListe(int32_t& AHorizontale, int32_t& AVerticale);
    int32_t GetLargeurHorsListe();
    int32_t GetHauteurHorsListe();
    int32_t GetLargeurBoutons();

    // --- placement and sizes ---
    // Beside the protected rectangle, in the work area of the dialog's monitor; then the
    // rectangle is emptied. Nothing without one.
    void PlacerPresRectangle();
    // The work area the placement uses.
    TRect ZoneTravailPlacement();
    // Keeps the dialog's bottom inside the work area: true when shrinking the list (to no
    // less than AHauteurMin) was enough, else the dialog was moved up and shrunk.
    bool AjusterHauteurAEcran(int32_t AHauteurMin);
    void AjusterTaille(int32_t AAncienneHauteurListe, int32_t ALargeur, int32_t AHauteur);
    void AjusterAuContenu(bool AAppliquerParallele, bool AHauteurListe);
    // The modal result set; a modeless dialog is also closed.
    void FermerAvecResultat(int32_t AResultat);

    // --- events of the form ---
    void FormCreate(TObject* Sender);
    void KtSkinFormActivate(TObject* Sender);
    void KtSkinFormArrondieClose(TObject* Sender, TCloseAction& Action);
    void KtSkinFormArrondieDeactivate(TObject* Sender);
    void KtSkinFormArrondieShow(TObject* Sender);
    void KtSkinFormResize(TObject* Sender);
    void KtSkinFormConstrainedResize(TObject* Sender, int32_t& MinWidth, int32_t& MinHeight,
                                     int32_t& MaxWidth, int32_t& MaxHeight);
    void SelecCanResize(TObject* Sender, int32_t& NewWidth, int32_t& NewHeight, bool& Resize);
    void BoutonFermerClick(TObject* Sender);
    void BoutonValiderClick(TObject* Sender);
    void BoutonCustomClick(TObject* Sender);

    // --- form base ---
    // True exactly without a protected rectangle: the base then chooses the position.
    bool ReferenceEstModale() override;
    // Never: the dialog places itself.
    void PeutAjusterAEcran(bool& APeut) override;
    // Nothing once the dialog placed itself beside its rectangle: the base would hold it in
    // the reference form's work area, which may be another monitor's.
    void AppliquerPosition() override;

    // --- IContainerListeSelec ---
    void SelectionModifiee(IListeSelec* AListe) override;
    void ValidationTerminee(IListeSelec* AListe, TypeEtatValidation AEtat) override;
    void RequeteTerminee(IListeSelec* AListe, int32_t AGenre, int32_t ALigne) override;
    void EditionEnCours(IListeSelec* AListe, bool AEnCours) override;
    void TailleDemandee(IListeSelec* AListe, int32_t ALargeur, int32_t AHauteur) override;

    HRESULT QueryInterface(const TGUID& AIID, void** AObj) override;
    int32_t _AddRef() override { return -1; }
    int32_t _Release() override { return -1; }

protected:
    // The construction proper, once the form resource is read, before OnCreate.
    void DoCreate() override;

private:
    int32_t Afficher();
    void PlacerControleParallele();
    // The list's room for the protected rectangle, the enumeration runs' step 2.
    int32_t LargeurOfferte();
    // Detaches the can-resize check (and the resize event) while the dialog sets its bounds.
    struct TSansRedimension;

    TListeSelec* FListe = nullptr; // owned through the component tree
    TypeOptionsSelec FOptions;
    TRect FRectProtege;
    TControl* FControleParallele = nullptr; // not owned
    TAlign FAlignParallele = alNone;
    int32_t FLargeurOrigineParallele = 0;
    int32_t FHauteurOrigineParallele = 0;
    int32_t FLargeurControleParallele = 0;
    int32_t FHauteurControleParallele = 0;
    int32_t FLargeurListe = 0;
    bool FRempli = false;
    bool FRedimensionne = false;
    bool FHauteurAjustee = false;
    TypeActionCustom FActionCustom;
    String FTitre;
    // A close in progress: hiding it does not close it again.
    bool FFermetureEnCours = false;
    bool FPlaceePresRectangle = false;
};

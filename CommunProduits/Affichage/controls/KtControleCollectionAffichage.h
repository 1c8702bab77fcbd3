#pragma once
// The display tab strip: a row or a column of tabs over a collection of the navigation model.
// It keeps its tabs in step with the collection, lays them out (full or short captions, then
// proportional shrinking), activates a tab through a query-and-notify protocol, navigates to
// the display an address of identifiers names, and offers a customisation mode in which the
// user checks the displays that stay visible. A tab opens a menu of its object's sub-items
// after the mouse rested 1500 ms on it; one hover timer serves every tab.

#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Navigation/GroupesOngletsAffichages.h"
#include "platform/vcl/Minuteries.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class TGraphicTab;
class TKtControleCollectionAffichage;
class TKtFlatBoutonImage;
class TMenuItem;
class TPopupMenu;

extern const TChaineRessource RS_ModeChangeSettings;
extern const TChaineRessource RS_BtnTreeSettingsCaptionAll;
extern const TChaineRessource RS_BtnTreeSettingsShowAll;
extern const TChaineRessource RS_BtnTreeSettingsCaptionCustom;
extern const TChaineRessource RS_InfoRecallUnchecked;

enum TOrientationGraphicTab : uint8_t { OGT_Horizontal, OGT_Vertical };

using TNotifyActionObjetAffichage =
    std::function<void(TObject* ASender, TObjetAffichage* AObjetAffichage)>;
using TNotifyQueryActionObjetAffichage =
    std::function<void(TObject* ASender, TObjetAffichage* AObjetAffichage, bool& AActiver)>;
using TNotifyTreeSettings = std::function<void(TObject* ASender, TypeTreeMode AMode)>;

namespace KtControleCollectionAffichage {

// Posted to the strip with a closed drop-down menu in WParam, which it frees.
constexpr uint32_t WM_LIBERERMENU = 2304;
// The hover timer's tick and the rest that opens a tab's menu.
constexpr uint32_t IntervalleSurvol = 100;
constexpr uint32_t DelaiSurvol = 1500;
// Frees the shared hover timer.
void Finaliser();

} // namespace KtControleCollectionAffichage

// The one hover timer of all tabs: it follows at most one tab.
class TUTabTimer : public TTimer {
    KT_CLASSE(TUTabTimer, TTimer)
public:
    explicit TUTabTimer(TComponent* AOwner);
    TGraphicTab* Onglet = nullptr;
    // On the clock of platform/rtl/Horloge.h, in ms.
    uint64_t Debut = 0;
    uint32_t Delai = KtControleCollectionAffichage::DelaiSurvol;

protected:
    void Timer() override;
};

class TGraphicTab : public TGraphicControl {
    KT_CLASSE(TGraphicTab, TGraphicControl)
    KT_TABLE_MESSAGES(TGraphicTab)
public:
    TGraphicTab(TKtControleCollectionAffichage* AOwner, TObjetAffichage* AObjetAffichage);
    ~TGraphicTab() override;

    TObjetAffichage* ObjetAffichage() const { return FObjetAffichage; }
    TKtControleCollectionAffichage* Bande() const { return FBande; }
    bool AvecMenuDeroulant() const { return FAvecMenuDeroulant; }
    const String& Texte() const { return FTexte; }
    const TRect& RectCoche() const { return FRectCoche; }
    bool Survole() const { return FSurvole; }

    // The text (empty: the caption in the strip's current form) and the tab's size.
    void SetLibelle(const String& ATexte);
    // Client coordinates, or screen ones with AClient False.
    bool ContientPoint(TPoint APoint, bool AClient);
    bool EstSelectionne() const;
    // The strip is customising and the object has no glyph.
    bool AvecCaseACocher() const;
    // Also the tab's context-popup handler.
    void OuvrirMenuDeroulant(TPoint APoint, bool& AHandled);
    void BasculerCoche();
    // Under the middle of the tab, where the strip shows its toasts (screen).
    TPoint PositionInfo();
    // 0: the caption; 1: the short caption when there is one.
    String LibelleSelonForme(int32_t AForme) const;
    int32_t LargeurTexte(const String& ATexte);

    virtual void DessinerTexte();
    // Null when there is nothing to show.
    virtual TPopupMenu* CreerMenu();
    virtual bool ActivableSiSelectionne() { return false; }
    // True keeps an open drop-down menu while the mouse is at that screen point.
    virtual bool ZoneMenuEtendue(TPoint) { return false; }
    virtual void PeindreFond(TColor ACouleur);
    virtual void DessinerSeparateur();
    virtual void PeindreFondSelectionne();
    virtual void PeindreFondSurvol();
    virtual void PeindreFondNormal();
    virtual void PreparerPolice();
    virtual TRect RectTexte();
    virtual int32_t LargeurPourForme(int32_t AForme);

    // The hover timer's tick for this tab.
    void TickSurvol(TUTabTimer& ATimer);

protected:
    void Paint() override;
    // The strip places its tabs itself.
    void RequestAlign() override {}
    void MouseDown(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY) override;
    void MouseUp(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY) override;

private:
    void CMMouseEnter(TMessage& AMessage);
    void CMMouseLeave(TMessage& AMessage);
    void RemplirMenu(TPopupMenu* AMenu, TMenuItem* AParent, TCollectionAffichage* ACollection);
    void ClicMenu(TObject* ASender);
    void QuitterSurvol();

    TObjetAffichage* FObjetAffichage;
    TKtControleCollectionAffichage* FBande;
    bool FAvecMenuDeroulant = false;
    String FTexte;
    TPoint FPointAppui;
    TRect FRectCoche;
    bool FSurvole = false;
};

class TKtControleCollectionAffichage : public TKtCustomSkinPanel {
    KT_CLASSE(TKtControleCollectionAffichage, TKtCustomSkinPanel)
    KT_TABLE_MESSAGES(TKtControleCollectionAffichage)
public:
    enum TypeLook : uint8_t { lookMainForm, lookParam };
    // Makes a tab of the strip's class for an object.
    using TClasseOnglet =
        std::function<TGraphicTab*(TKtControleCollectionAffichage*, TObjetAffichage*)>;

    explicit TKtControleCollectionAffichage(TComponent* AOwner);
    ~TKtControleCollectionAffichage() override;

    TCollectionAffichage* Collection() const { return FCollection; }
    TGroupesDeTravail* GroupesDeTravail() const { return FGroupesDeTravail; }
    // Null empties the strip.
    void SetCollection(TCollectionAffichage* ACollection);
    // The tab of the address's first level, or null.
    TGraphicTab* NaviguerVersAdresse(const String& AAdresse, bool AForcer);
    void MajPersonnalisation();
    TGraphicTab* OngletDeObjet(const TObjetAffichage* AObjet) const;
    // Compared without regard to case.
    TGraphicTab* OngletDeIdentifiant(const String& AIdentifiant) const;

    TKtControleCollectionAffichage* JumelageControleGroupeEtOnglets() const { return FJumelage; }
    void SetJumelageControleGroupeEtOnglets(TKtControleCollectionAffichage* AValue);
    TypeLook Look() const { return FLook; }
    void SetLook(TypeLook AValue);
    TOrientationGraphicTab Orientation() const { return FOrientation; }
    void SetOrientation(TOrientationGraphicTab AValue);
    TypeTreeMode ModeParametrage() const { return FModeParametrage; }
    void SetClasseOnglet(TClasseOnglet AClasse) { FClasseOnglet = std::move(AClasse); }
    // 0 full captions, 1 short ones, as the last layout chose.
    int32_t FormeLibelle() const { return FFormeLibelle; }
    int32_t LargeurOnglets() const { return FLargeurOnglets; }
    // In collection order.
    std::vector<TGraphicTab*> Onglets() const;
    virtual TColor CouleurFond();
    virtual void LibererOnglets();
    virtual void Disposer();
    virtual void SetModeParametrage(TypeTreeMode AMode);
    virtual bool EstBarreGroupes() { return true; }
    virtual bool PeutActiver(TGraphicTab* ATab);
    // AParAdresse: from SetCollection and address navigation; ignored here.
    virtual void Activer(TGraphicTab* ATab, bool AParAdresse);
    virtual void FormeLibelleChangee() {}
    virtual TGraphicTab* CreerOnglets();
    virtual void Rafraichir(bool ACourantSeulement);

    std::unique_ptr<TypeDicoDebug> GetInfosDebug(TypesDebugGenerique AGenres) override;

    // Filled by the owner; the strip never makes them.
    bool AvecControlesLateraux = false;
    // The fifth is the customisation button, whose caption shows the counters.
    std::array<TControl*, 5> ControlesLateraux{};
    TKtFlatBoutonImage* BoutonBande = nullptr;
    std::array<TMenuItem*, 5> ElementsMenuMode{};
    int32_t LargeurReservee = 0;
    IInfoDebug* FournisseurDebug = nullptr;

    TNotifyQueryActionObjetAffichage OnQueryPageActivate;
    TNotifyActionObjetAffichage OnPageActivate;
    TNotifyActionObjetAffichage OnPageEnter;
    TNotifyActionObjetAffichage OnPageLeave;
    TNotifyTreeSettings OnNotifyTreeSettings;

protected:
    void Paint() override;
    void Resize() override;
    void ChangeScale(int32_t AM, int32_t AD) override;

private:
    friend class TGraphicTab;
    void CMEnabledChanged(TMessage& AMessage);
    void WMLibererMenu(TMessage& AMessage);
    TGraphicTab* NouvelOnglet(TObjetAffichage* AObjet);
    int32_t Echelle(int32_t ALongueur) const;
    void DonnerMode(TCollectionAffichage* ACollection, TypeTreeMode AMode);

    TKtControleCollectionAffichage* FJumelage = nullptr;
    TCollectionAffichage* FCollection = nullptr;
    TGroupesDeTravail* FGroupesDeTravail = nullptr;
    TClasseOnglet FClasseOnglet;
    int32_t FFormeLibelle = 0;
    int32_t FLargeurLaterale = 0;
    int32_t FLargeurOnglets = 0;
    TOrientationGraphicTab FOrientation = OGT_Horizontal;
    // In reverse order of the collection.
    std::vector<TGraphicTab*> FOnglets;
    TypeLook FLook = lookMainForm;
    TypeTreeMode FModeParametrage = tmApplySettings;
};

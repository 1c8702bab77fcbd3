#pragma once
// The displays of an administered entity's screens: each display or tab keeps its entity and
// the instantiator of its screen frame, which the main window asks for the frame when the
// display is shown. With them, the main window's navigation bar: a column of tabs, one level
// only, that says which display must be shown.

#include "CommunProduits/Affichage/controls/KtControleCollectionAffichage.h"
#include "CommunProduits/Navigation/GroupesOngletsAffichages.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Interfaces.h"

#include <array>
#include <functional>
#include <memory>

class TComponent;
class TControl;
class TEntiteAdministrable;
class TKtControleCollectionAffichageAS;
class TKtPngImage;

// Creates the screen frame of a display, owned by AOwner (the main window); null when the
// screen does not exist yet.
class IInstanciateurFrameAS : public virtual IInterface {
    KT_INTERFACE(IInstanciateurFrameAS, "{E5BA6A0D-FAAA-4ACC-86B6-2A635DC0B12F}")
public:
    virtual TControl* CreerFrame(TComponent* AOwner) = 0;
};

// The base of the screens' instantiators: the entity the screen works for (not owned).
class TInstanciateurFrameAS : public TObjetInterfacable, public virtual IInstanciateurFrameAS {
    KT_CLASSE(TInstanciateurFrameAS, TObjetInterfacable)
public:
    explicit TInstanciateurFrameAS(TEntiteAdministrable* AEntite);

    // No frame here: each screen's instantiator makes its own.
    TControl* CreerFrame(TComponent* AOwner) override;

    TEntiteAdministrable* Entite() const { return FEntite; }

private:
    TEntiteAdministrable* FEntite;
};

// A display of an entity. A change of display that the user makes (the events' flag True)
// asks the entity for the user's log-in first; a change made by the program is always
// accepted.
class TAffichageAS : public TObjetAffichage {
    KT_CLASSE(TAffichageAS, TObjetAffichage)
public:
    TAffichageAS(TCollectionAffichage* ACollection, const String& AIdentifiant,
                 TEntiteAdministrable* AEntite);

    TEntiteAdministrable* Entite() const { return FEntite; }
    // Null for a display without screen.
    IInstanciateurFrameAS* Instanciateur() const { return FInstanciateur.Get(); }
    void SetInstanciateur(IInstanciateurFrameAS* AInstanciateur);
    // The help topic of the screen.
    const String& RubriqueAide() const { return FRubriqueAide; }
    void SetRubriqueAide(const String& AValeur) { FRubriqueAide = AValeur; }

private:
    TEntiteAdministrable* FEntite;
    Ref<IInstanciateurFrameAS> FInstanciateur;
    String FRubriqueAide;
};

// A tab, with a collection of sub-displays of its own (empty until filled) and a picture in
// three states.
class TOngletAS : public TAffichageAS {
    KT_CLASSE(TOngletAS, TAffichageAS)
public:
    enum EtatImage : uint8_t { eiNormal, eiDesactive, eiSurbrillance };

    TOngletAS(TCollectionAffichage* ACollection, const String& AIdentifiant,
              TEntiteAdministrable* AEntite);
    ~TOngletAS() override;

    // Null (or empty) frees the three pictures; otherwise the PNG resource holds the three
    // states side by side: normal, disabled, highlighted.
    void SetImage(const Char* ANomRessource);
    // Null without picture.
    TKtPngImage* ImageEtat(EtatImage AEtat) const { return FImages[AEtat].get(); }

private:
    std::array<std::unique_ptr<TKtPngImage>, 3> FImages;
};

// The look of one tab of the navigation bar: the current tab a shape rounded on its left in
// the bar's dark colour, the tab under the mouse the same shape in its light colour, no
// separator; the picture on the left, the caption after it.
class TGraphicOngletAS : public TGraphicTab {
    KT_CLASSE(TGraphicOngletAS, TGraphicTab)
public:
    TGraphicOngletAS(TKtControleCollectionAffichageAS* AOwner, TObjetAffichage* AObjetAffichage);

    // The tab's picture for its state; null without one (a display that is no TOngletAS).
    TKtPngImage* ImageAffichee();
    // The larger of 1.1 x the picture's height and the caption's rectangle.
    int32_t HauteurOnglet();

    // A click on the current tab shows its display anew.
    bool ActivableSiSelectionne() override { return true; }
    void PeindreFondSelectionne() override;
    void PeindreFondSurvol() override;
    void PeindreFondNormal() override;
    void DessinerSeparateur() override {}
    void PreparerPolice() override;
    // From 1.1 x the picture's width to the right edge, three times the height of "0".
    TRect RectTexte() override;
    void DessinerTexte() override;
    // In a column, the tab's height, whatever the caption's form.
    int32_t LargeurPourForme(int32_t AForme) override;

protected:
    void Paint() override;

private:
    void PeindreForme(TColor ACouleur);
    TKtControleCollectionAffichageAS* FBandeAS;
};

// (the bar, the display to show)
using TSurChangementAffichageAS =
    std::function<void(TKtControleCollectionAffichageAS* AControle, TAffichageAS* AAffichage)>;

// The main window's navigation bar over the current entity's tabs. The main window creates
// it (owner, parent, alignment), gives it the screens' colour set (SetJeuxCouleurs), the
// entity's collection (SetCollection; null empties the bar when the entity changes), sets
// Enabled, and shows the display that OnChangementAffichage names: when a tab is chosen, by
// the user or when a collection is given, the current display of the tab's sub-collection
// when some sub-display is visible by access right, else the tab itself.
class TKtControleCollectionAffichageAS : public TKtControleCollectionAffichage {
    KT_CLASSE(TKtControleCollectionAffichageAS, TKtControleCollectionAffichage)
public:
    explicit TKtControleCollectionAffichageAS(TComponent* AOwner);

    // The screens' colour set: CouleurFoncee under the current tab, CouleurClaire under the
    // mouse.
    const TJeuxCouleurs& JeuxCouleurs() const { return FJeuxCouleurs; }
    void SetJeuxCouleurs(const TJeuxCouleurs& AValeur);
    TColor CouleurFoncee() const { return FJeuxCouleurs.CouleurFoncee; }
    TColor CouleurClaire() const { return FJeuxCouleurs.CouleurClaire; }
    // Null empties the bar; the former choice is forgotten either way.
    void SetCollection(TCollectionAffichage* ACollection);

    // The display the last choice named; null before any.
    TAffichageAS* AffichageChoisi() const { return FAffichageChoisi; }
    // The display to show when ATab is chosen: the current display of its sub-collection when
    // some sub-display is visible by access right (the tab while none is current), else the
    // tab; null for a tab that is no display of an entity.
    static TAffichageAS* AffichageAMontrer(TGraphicTab* ATab);

    // Tabs only: no work-group level.
    bool EstBarreGroupes() override { return false; }
    // The base's reaction, then the display to show is named.
    void Activer(TGraphicTab* ATab, bool AParAdresse) override;

    TSurChangementAffichageAS OnChangementAffichage;

private:
    TJeuxCouleurs FJeuxCouleurs;
    TAffichageAS* FAffichageChoisi = nullptr;
};

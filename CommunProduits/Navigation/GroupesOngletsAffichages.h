#pragma once
// The console's navigation tree: work groups hold tabs, tabs hold displays, and every level is
// a collection with one current element. The model says which elements are shown (by access
// right and by the user's choice), counts the accessible and the checked ones, and changes the
// current element with before-change and after-change events along the whole path.
//
// It sits in the toolkit's library, below the console, because the toolkit's tab strip draws
// it.

#include "CommunProduits/Affichage/base/KtTessFontCombinaisons.h"
#include "foundation/declarations/TypeJeuCouleur.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Chaines.h"
#include "platform/vcl/Couleurs.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TBitmap;
class TDictionnaireExtensions;
class TDictionnaireObjetParClasse;
class TStringList;
class TObjetAffichage;
class TOnglet;
class TGroupeDeTravail;

enum TypeTreeMode : uint8_t { tmApplySettings, tmShowAll, tmChangeSettings };

// (element, the caller's flag, the element is the one that was asked for)
using TSurApresChangementAffichage =
    std::function<void(TObjetAffichage* AObjet, bool AParametre, bool AEstDemande)>;
// (element, the caller's flag, accept in and out)
using TSurAvantChangementAffichage =
    std::function<void(TObjetAffichage* AObjet, bool AParametre, bool& AAccepter)>;
// (element, the caller's flag)
using TSurQuitterAffichage = std::function<void(TObjetAffichage* AObjet, bool AParametre)>;

// The two values an element's update handler decides: shown by access right, and enabled.
struct TypeEtatMiseAJourAffichage {
    bool VisibleDroitAcces = true;
    bool Visible = true;
};
// (element, the update's context, the new values in and out); the handler may also change
// the element's texts.
using TSurMiseAJourAffichage = std::function<void(TObjetAffichage* AObjet, TObject* AContexte,
                                                  TypeEtatMiseAJourAffichage& AEtat)>;

// What an update changed; each value is its bit in the set.
enum TypeChangementUpdateCollectionAffichage : uint8_t {
    CUCA_Structure = 1, // shown or enabled
    CUCA_Libelles = 2,  // caption, short caption or hint
};
using TypeChangementsUpdateCollectionAffichage = uint8_t;

class TCollectionAffichage {
public:
    // AOwner: the element whose sub-collection this is; null for a root. The collection
    // starts with empty dictionaries of its own.
    explicit TCollectionAffichage(TObjetAffichage* AOwner);
    virtual ~TCollectionAffichage();
    TCollectionAffichage(const TCollectionAffichage&) = delete;
    TCollectionAffichage& operator=(const TCollectionAffichage&) = delete;

    // The objects dictionary and the extensions handed to every element: its own ones are
    // freed first, and from then on the collection does not own them (the giver does). The
    // elements already added get them too.
    void AffecterDictionnaires(TDictionnaireObjetParClasse* AObjets,
                               TDictionnaireExtensions* AExtensions);
    TDictionnaireObjetParClasse* DictionnaireObjets() const { return FDictionnaireObjets; }
    TDictionnaireExtensions* Extensions() const { return FExtensions; }
    bool ProprietaireDictionnaires() const { return FProprietaireDictionnaires; }
    TypeTreeMode ModeParametrage() const { return FModeParametrage; }
    void SetModeParametrage(TypeTreeMode AValeur) { FModeParametrage = AValeur; }

    // -1, and nothing added, when an element bears the same identifier; otherwise the
    // collection takes the element, gives it its dictionaries and answers its position.
    int32_t Ajouter(TObjetAffichage* AObjet);
    int32_t Nombre() const { return static_cast<int32_t>(FList.size()); }
    // Null out of range.
    TObjetAffichage* GetItemFromIndex(int32_t AIndex) const;
    // The first element whose identifier equals the text, both upper-cased (the user's
    // locale maps case as the invariant one); null when none.
    TObjetAffichage* GetItemFromID(const String& AIdentifiant) const;
    int32_t IndexOf(const TObjetAffichage* AObjet) const;

    TObjetAffichage* ObjetAffichageCourant() const { return FObjetAffichageCourant; }
    // A plain assignment (null allowed): no event.
    void SetObjetAffichageCourant(TObjetAffichage* AObjet) { FObjetAffichageCourant = AObjet; }
    TObjetAffichage* Owner() const { return FOwner; }

    // Some element is visible by access right and shown (EstVisibleChecked).
    bool ADesElementsVisiblesChecked() const;
    // Some element is visible by access right, whatever its state.
    bool ADesElementsVisiblesDroitAcces() const;
    // Asks every element's update handler for its new values, through the sub-collections of
    // the elements shown and enabled; after a change of what is shown, recounts and moves the
    // current element to the next one shown when it is no longer shown or enabled (it stays
    // when there is none). What changed, with the debug option that shows every display
    // honoured.
    void Update(TObject* AContexte, TypeChangementsUpdateCollectionAffichage& AChangements);
    // Recounts the accessible and the checked displays, through the sub-collections.
    void UpdateCounters();
    int32_t CheckedCnt() const { return FCheckedCnt; }
    int32_t AccessCount() const { return FAccessCount; }

protected:
    friend class TObjetAffichage;
    // Frees the owned dictionaries but the ones named, and owns none.
    void LibererDictionnaires(TDictionnaireObjetParClasse* AGarderObjets,
                              TDictionnaireExtensions* AGarderExtensions);

    TDictionnaireObjetParClasse* FDictionnaireObjets = nullptr;
    TDictionnaireExtensions* FExtensions = nullptr;
    bool FProprietaireDictionnaires = false;
    TObjetAffichage* FObjetAffichageCourant = nullptr;
    std::vector<TObjetAffichage*> FList; // owned
    TObjetAffichage* FOwner;
    int32_t FCheckedCnt = 0;
    int32_t FAccessCount = 0;
    TypeTreeMode FModeParametrage = tmApplySettings;
};

class TOnglets : public TCollectionAffichage {
public:
    using TCollectionAffichage::TCollectionAffichage;
    TOnglet* OngletCourant() const;
    void SetOngletCourant(TOnglet* AOnglet);
};

class TGroupesDeTravail : public TCollectionAffichage {
public:
    using TCollectionAffichage::TCollectionAffichage;
    TGroupeDeTravail* GroupeDeTravailCourant() const;
    void SetGroupeDeTravailCourant(TGroupeDeTravail* AGroupe);
    bool AffichageEnGris() const { return FAffichageEnGris; }
    void SetAffichageEnGris(bool AValeur) { FAffichageEnGris = AValeur; }
    int32_t HauteurPolice() const { return FHauteurPolice; }
    // Also sets the toolkit's font-size level whose default font has that size (level 0
    // when none has).
    void SetHauteurPolice(int32_t AValeur);

private:
    bool FAffichageEnGris = false;
    int32_t FHauteurPolice = 0;
};

class TObjetAffichage : public TObjetInterfacable {
    KT_CLASSE(TObjetAffichage, TObjetInterfacable)
public:
    // Visible, checked and counted; added to ACollection when one is given.
    TObjetAffichage(TCollectionAffichage* ACollection, const String& AIdentifiant);
    ~TObjetAffichage() override;

    // Those of its collection (null without one).
    TDictionnaireObjetParClasse* DictionnaireObjets() const { return FDictionnaireObjets; }
    TDictionnaireExtensions* Extensions() const { return FExtensions; }
    // Gives them to the element and to its sub-collection (which does not own them).
    void AffecterDictionnaires(TDictionnaireObjetParClasse* AObjets,
                               TDictionnaireExtensions* AExtensions);
    // For the owner of the tree, which fills it at will.
    TStringList* Chaines() const { return FChaines.get(); }

    const String& Identifiant() const { return FIdentifiant; }
    const String& Libelle() const { return FLibelle; }
    void SetLibelle(const String& AValeur) { FLibelle = AValeur; }
    // Shown instead of the caption where the control asks for a short form; may be empty.
    const String& LibelleSecondaire() const { return FLibelleSecondaire; }
    void SetLibelleSecondaire(const String& AValeur) { FLibelleSecondaire = AValeur; }
    // May be unset (not Initialized).
    const TypeInfoChar& Glyphe() const { return FGlyphe; }
    void SetGlyphe(const TypeInfoChar& AValeur) { FGlyphe = AValeur; }
    // The hint text.
    const String& Conseil() const { return FConseil; }
    void SetConseil(const String& AValeur) { FConseil = AValeur; }

    bool VisibleDroitAcces() const { return FVisibleDroitAcces; }
    void SetVisibleDroitAcces(bool AValeur) { FVisibleDroitAcces = AValeur; }
    // Visible by state; an element shown but not visible is not accessible.
    bool Visible() const { return FVisible; }
    void SetVisible(bool AValeur) { FVisible = AValeur; }
    bool Accessible() const { return FVisible; }
    bool Checked() const { return FChecked; }
    // Sets the flag, then clears the temporary reactivation.
    void SetChecked(bool AValeur);
    bool CompteurActif() const { return FCompteurActif; }
    void SetCompteurActif(bool AValeur) { FCompteurActif = AValeur; }
    bool CompteurVisible() const { return FCompteurVisible; }
    void SetCompteurVisible(bool AValeur) { FCompteurVisible = AValeur; }
    bool ReactiveTemporairement() const { return FReactiveTemporairement; }
    // The pending note is set when the value turns True; both go up to every ancestor.
    void SetReactiveTemporairement(bool AValeur);
    // The note "reactivated temporarily" is still to be shown.
    bool MessageReactivationEnAttente() const { return FMessageReactivationEnAttente; }
    void SetMessageReactivationEnAttente(bool AValeur) { FMessageReactivationEnAttente = AValeur; }
    // 0 to 7; 1 and 2 count as checked.
    uint8_t EtatCoche() const { return FEtatCoche; }
    void SetEtatCoche(uint8_t AValeur) { FEtatCoche = AValeur; }
    // The customisation mode the tab strip gives the elements it shows.
    TypeTreeMode ModeArbre() const { return FModeArbre; }
    void SetModeArbre(TypeTreeMode AValeur) { FModeArbre = AValeur; }

    // The element's own collection (owned); null when none.
    TCollectionAffichage* SousCollection() const { return FSousCollection.get(); }
    // Takes ACollection (its owner must be this element), freeing the former one; the new
    // one gets the element's dictionaries when it has some.
    void SetSousCollection(std::unique_ptr<TCollectionAffichage> ACollection);
    TCollectionAffichage* Collection() const { return FCollection; }
    // The owner of its collection; null at the root.
    TObjetAffichage* Proprietaire() const;
    // -1 without collection.
    int32_t Position() const;
    bool EstCourant() const;

    // Visible by access right and (shown by the mode, checked, or reactivated temporarily).
    bool EstVisibleChecked() const;
    // Visible and, by access right or shown, so up to the root.
    bool EstVisibleJusquALaRacine(bool ADroitAcces) const;
    // The first other element of its collection that is visible and shown; with AMemeNiveau
    // false, when none (or its owner is not visible up to the root) the owner's next one.
    TObjetAffichage* ElementVisibleSuivant(bool AMemeNiveau) const;

    // The background of the selected tab.
    virtual TColor CouleurSelection() const { return CouleurFoncee2(); }
    virtual TColor CouleurFoncee1() const { return 0x000000FF; }
    virtual TColor CouleurClaire1() const { return clBtnFace; }
    virtual TColor CouleurFoncee2() const { return 0x00E47501; }
    virtual TColor CouleurClaire2() const { return 0x00000000; }
    // The picture of its menu item; null here.
    virtual TBitmap* Image() { return nullptr; }

    // Makes the element current in its collection, and each ancestor in theirs with
    // AAvecAncetres; AParametre goes to the events. False, and nothing changed, when a
    // before-change handler on the path refuses.
    bool Selectionner(bool AAvecAncetres, bool AParametre);

    TSurApresChangementAffichage SurApresChangement;
    TSurAvantChangementAffichage SurAvantChangement;
    TSurQuitterAffichage SurQuitter;
    TSurMiseAJourAffichage SurMiseAJour;

private:
    friend class TCollectionAffichage;

    TDictionnaireObjetParClasse* FDictionnaireObjets = nullptr;
    TDictionnaireExtensions* FExtensions = nullptr;
    std::unique_ptr<TStringList> FChaines;
    TCollectionAffichage* FCollection = nullptr;
    String FIdentifiant;
    String FLibelle;
    String FLibelleSecondaire;
    TypeInfoChar FGlyphe;
    String FConseil;
    bool FVisibleDroitAcces = true;
    bool FChecked = true;
    bool FCompteurActif = true;
    bool FReactiveTemporairement = false;
    bool FMessageReactivationEnAttente = false;
    bool FCompteurVisible = true;
    bool FVisible = true;
    std::unique_ptr<TCollectionAffichage> FSousCollection;
    uint8_t FEtatCoche = 0;
    TypeTreeMode FModeArbre = tmApplySettings;
};

class TGroupeDeTravail : public TObjetAffichage {
    KT_CLASSE(TGroupeDeTravail, TObjetAffichage)
public:
    // With an empty tab collection of its own.
    TGroupeDeTravail(TGroupesDeTravail* ACollection, const String& AIdentifiant);

    TOnglets* Onglets() const;
    const TJeuxCouleurs& JeuxCouleurs() const { return FJeuxCouleurs; }
    void SetJeuxCouleurs(const TJeuxCouleurs& AValeur) { FJeuxCouleurs = AValeur; }

    TColor CouleurFoncee1() const override { return FJeuxCouleurs.CouleurFoncee; }
    TColor CouleurClaire1() const override { return FJeuxCouleurs.CouleurClaire; }
    TColor CouleurFoncee2() const override { return FJeuxCouleurs.CouleurFoncee; }
    TColor CouleurClaire2() const override { return FJeuxCouleurs.CouleurClaire; }

private:
    TJeuxCouleurs FJeuxCouleurs;
};

class TOnglet : public TObjetAffichage {
    KT_CLASSE(TOnglet, TObjetAffichage)
public:
    using TObjetAffichage::TObjetAffichage;
    // The owner of its collection when that is a work group.
    TGroupeDeTravail* GroupeDeTravail() const;

    TColor CouleurFoncee1() const override;
    TColor CouleurClaire1() const override;
    TColor CouleurFoncee2() const override;
    TColor CouleurClaire2() const override;
};

class TAffichage : public TObjetAffichage {
    KT_CLASSE(TAffichage, TObjetAffichage)
public:
    TAffichage(TCollectionAffichage* ACollection, const String& AIdentifiant);
    ~TAffichage() override;
    // The first ancestor that is a work group; null when none.
    TGroupeDeTravail* GroupeDeTravail() const;

    TColor CouleurFoncee1() const override;
    // Made once and kept: with a picture name, the first of the resource's six states on the
    // menu colour, a square of the menu picture height; else, with a glyph, the glyph as the
    // popup menu draws it; else null. The display keeps it.
    TBitmap* Image() override;
    // The PNG resource of its picture; empty for none.
    const String& NomImage() const { return FNomImage; }
    // Forgets the picture made from the former name.
    void SetNomImage(const String& AValeur);

private:
    String FNomImage;
    std::unique_ptr<TBitmap> FImage;
    bool FImageFaite = false;
};

/*
 * Implements a tree in which collections own elements and an element may own a further collection,
 * each collection remembering one current element. Update runs the elements' handlers from the top
 * down, then recounts and repairs the current element on the way back up. Selectionner changes the
 * current elements along a path, asking every before-change handler on it before touching
 * anything. Dictionaries are shared by plain pointer down the whole tree, so they have to outlive
 * the elements that use them. The display elements also build and cache their menu picture on
 * first demand.
 */
#include "CommunProduits/Navigation/GroupesOngletsAffichages.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtDrawTessFont.h"
#include "CommunProduits/Affichage/base/KtGestionPngImage.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtPNGImage.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/objects/ListeMetaInfo.h"
#include "platform/rtl/FonctionsNationales.h"
#include "platform/rtl/ListeChaines.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Images.h"
#include "serialization/options/OptionsLibrairies.h"

#include <algorithm>

KT_DEFINIR_CLASSE(TObjetAffichage, TObjetInterfacable)
KT_DEFINIR_CLASSE(TGroupeDeTravail, TObjetAffichage)
KT_DEFINIR_CLASSE(TOnglet, TObjetAffichage)
KT_DEFINIR_CLASSE(TAffichage, TObjetAffichage)

namespace {

// Invariant mapping keeps identifier comparison the same under every user locale. "Onglet1" and
// "ONGLET1" therefore count as one identifier.
String Majuscules(const String& ATexte) {
    String resultat;
    plateforme::LCMapStringInvariant(plateforme::LCMAP_UPPERCASE, ATexte, resultat);
    return resultat;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TCollectionAffichage

TCollectionAffichage::TCollectionAffichage(TObjetAffichage* AOwner)
    : FDictionnaireObjets(Creer<TDictionnaireObjetParClasse>(false)),
      FExtensions(Creer<TDictionnaireExtensions>()), FProprietaireDictionnaires(true),
      FOwner(AOwner) {}

// The elements go before the dictionaries, because they hold plain pointers to them.
TCollectionAffichage::~TCollectionAffichage() {
    FObjetAffichageCourant = nullptr;
    std::vector<TObjetAffichage*> elements;
    // The list is emptied first and each back pointer cleared before the release, so an element's
    // destructor finds no collection and does not erase from the vector being walked.
    elements.swap(FList);
    for (TObjetAffichage* element : elements) {
        element->FCollection = nullptr;
        element->Liberer();
    }
    LibererDictionnaires(nullptr, nullptr);
}

// Passing two nulls frees everything owned. A dictionary named in an argument survives, which lets
// AffecterDictionnaires receive the collection's own one back without destroying it. In every case
// the pointers end null and ownership ends.
void TCollectionAffichage::LibererDictionnaires(TDictionnaireObjetParClasse* AGarderObjets,
                                                TDictionnaireExtensions* AGarderExtensions) {
    if (FProprietaireDictionnaires) {
        if (FDictionnaireObjets && FDictionnaireObjets != AGarderObjets) {
            FDictionnaireObjets->Vider();
            FDictionnaireObjets->Free();
        }
        if (FExtensions && FExtensions != AGarderExtensions) {
            FExtensions->Vider();
            FExtensions->Free();
        }
    }
    FDictionnaireObjets = nullptr;
    FExtensions = nullptr;
    FProprietaireDictionnaires = false;
}

// Each element passes the pointers on to its sub-collection, which comes back here, so one call on
// the root reaches the whole tree.
void TCollectionAffichage::AffecterDictionnaires(TDictionnaireObjetParClasse* AObjets,
                                                 TDictionnaireExtensions* AExtensions) {
    // The elements hold plain pointers: they get the new ones before the old ones go.
    for (TObjetAffichage* element : FList)
        element->AffecterDictionnaires(AObjets, AExtensions);
    // Its own ones given back are kept, no longer owned.
    LibererDictionnaires(AObjets, AExtensions);
    FDictionnaireObjets = AObjets;
    FExtensions = AExtensions;
}

int32_t TCollectionAffichage::Ajouter(TObjetAffichage* AObjet) {
    // On a duplicate the element is left untouched: its Collection() stays null and it gets no
    // dictionaries from here.
    if (GetItemFromID(AObjet->Identifiant())) return -1;
    FList.push_back(AObjet);
    AObjet->FCollection = this;
    AObjet->AffecterDictionnaires(FDictionnaireObjets, FExtensions);
    // The position is that of the element just appended: with three elements already present, the
    // fourth gives 3.
    return Nombre() - 1;
}

TObjetAffichage* TCollectionAffichage::GetItemFromIndex(int32_t AIndex) const {
    if (AIndex < 0 || AIndex >= Nombre()) return nullptr;
    return FList[static_cast<size_t>(AIndex)];
}

// A linear search that upper-cases each identifier on every call; the searched text is converted
// once, before the loop.
TObjetAffichage* TCollectionAffichage::GetItemFromID(const String& AIdentifiant) const {
    const String cherche = Majuscules(AIdentifiant);
    for (TObjetAffichage* element : FList)
        if (Majuscules(element->Identifiant()) == cherche) return element;
    return nullptr;
}

int32_t TCollectionAffichage::IndexOf(const TObjetAffichage* AObjet) const {
    const auto it = std::find(FList.begin(), FList.end(), AObjet);
    return it == FList.end() ? -1 : static_cast<int32_t>(it - FList.begin());
}

bool TCollectionAffichage::ADesElementsVisiblesChecked() const {
    return std::any_of(FList.begin(), FList.end(),
                       [](const TObjetAffichage* e) { return e->EstVisibleChecked(); });
}

bool TCollectionAffichage::ADesElementsVisiblesDroitAcces() const {
    return std::any_of(FList.begin(), FList.end(),
                       [](const TObjetAffichage* e) { return e->VisibleDroitAcces(); });
}

// The handler works on a copy of the two visibility values, but writes texts straight into the
// element, so the old texts are saved before it runs. An element without a handler keeps its
// values unless its sub-collection changes them. Handlers must not add or remove elements of this
// collection, since the loop is walking FList.
void TCollectionAffichage::Update(TObject* AContexte,
                                  TypeChangementsUpdateCollectionAffichage& AChangements) {
    AChangements = 0;
    for (TObjetAffichage* element : FList) {
        const bool ancienDroit = element->FVisibleDroitAcces;
        const bool ancienVisible = element->FVisible;
        const String libelle = element->FLibelle;
        const String secondaire = element->FLibelleSecondaire;
        const String conseil = element->FConseil;
        TypeEtatMiseAJourAffichage etat{ancienDroit, ancienVisible};
        bool forcerChecked = false;
        if (element->SurMiseAJour) {
            element->SurMiseAJour(element, AContexte, etat);
            // The option applies only to elements that have a handler, and it overrides whatever
            // the handler decided.
            if (OptionsLibrairiesCourantes.AffichagesToujoursVisibles) {
                etat = {true, true};
                forcerChecked = true;
            }
        }
        if (element->FLibelle != libelle || element->FLibelleSecondaire != secondaire ||
            element->FConseil != conseil)
            AChangements |= CUCA_Libelles;
        TCollectionAffichage* sous = element->SousCollection();
        // An empty sub-collection is left out because it would answer that nothing is accessible
        // and so hide its owner. A new group without tabs thus keeps its own access right.
        if (sous && sous->Nombre() > 0 && etat.VisibleDroitAcces && etat.Visible) {
            TypeChangementsUpdateCollectionAffichage sousChangements = 0;
            sous->Update(AContexte, sousChangements);
            AChangements |= sousChangements;
            // The children have the last word on the owner's access right: a tab whose two
            // displays are both refused is hidden, even if its own handler allowed it.
            etat.VisibleDroitAcces = sous->ADesElementsVisiblesDroitAcces();
        }
        // Forcing counts as a structure change even when both values stay the same, so the recount
        // below still takes place.
        if (etat.VisibleDroitAcces != ancienDroit || etat.Visible != ancienVisible ||
            forcerChecked) {
            AChangements |= CUCA_Structure;
            element->FVisibleDroitAcces = etat.VisibleDroitAcces;
            element->FVisible = etat.Visible;
            // SetChecked also clears the temporary reactivation on this element and its ancestors.
            if (forcerChecked) element->SetChecked(true);
        }
    }
    // Changes in text alone stop here. A structure change in a sub-collection has been merged into
    // AChangements, so the levels above recount as well.
    if (!(AChangements & CUCA_Structure)) return;
    UpdateCounters();
    TObjetAffichage* courant = FObjetAffichageCourant;
    // The replacement is a plain assignment, so neither SurQuitter nor SurApresChangement is
    // raised.
    if (courant && (!courant->EstVisibleChecked() || !courant->Visible()))
        if (TObjetAffichage* suivant = courant->ElementVisibleSuivant(true))
            FObjetAffichageCourant = suivant;
}

// Only elements without a sub-collection count as one; a container adds its children's totals and
// its own checked flag is ignored. A tab with three accessible displays, two of them checked, adds
// 3 and 2. An element skipped by the test is not descended into, so its sub-collection keeps its
// earlier counts. Visible() plays no part.
void TCollectionAffichage::UpdateCounters() {
    FCheckedCnt = 0;
    FAccessCount = 0;
    for (TObjetAffichage* element : FList) {
        if (!element->CompteurVisible() || !element->CompteurActif() ||
            !element->VisibleDroitAcces())
            continue;
        if (TCollectionAffichage* sous = element->SousCollection()) {
            sous->UpdateCounters();
            FCheckedCnt += sous->FCheckedCnt;
            FAccessCount += sous->FAccessCount;
        } else {
            ++FAccessCount;
            if (element->Checked()) ++FCheckedCnt;
        }
    }
}

// Null both when nothing is current and when the current element is not a TOnglet.
TOnglet* TOnglets::OngletCourant() const {
    return dynamic_cast<TOnglet*>(FObjetAffichageCourant);
}

void TOnglets::SetOngletCourant(TOnglet* AOnglet) {
    FObjetAffichageCourant = AOnglet;
}

TGroupeDeTravail* TGroupesDeTravail::GroupeDeTravailCourant() const {
    return dynamic_cast<TGroupeDeTravail*>(FObjetAffichageCourant);
}

void TGroupesDeTravail::SetGroupeDeTravailCourant(TGroupeDeTravail* AGroupe) {
    FObjetAffichageCourant = AGroupe;
}

void TGroupesDeTravail::SetHauteurPolice(int32_t AValeur) {
    FHauteurPolice = AValeur;
    KtJeuxCouleurs::SetNiveauTaillePolice(
        KtJeuxCouleurs::NiveauPourTaille(AValeur, KtJeuxCouleurs::fontDefault));
}

// ---------------------------------------------------------------------------------------------
// TObjetAffichage

TObjetAffichage::TObjetAffichage(TCollectionAffichage* ACollection, const String& AIdentifiant)
    : TObjetInterfacable(false), FChaines(std::make_unique<TStringList>()),
      FIdentifiant(AIdentifiant) {
    // Done in the body because Ajouter reads the identifier, which must already be set.
    if (ACollection) ACollection->Ajouter(this);
}

void TObjetAffichage::AffecterDictionnaires(TDictionnaireObjetParClasse* AObjets,
                                            TDictionnaireExtensions* AExtensions) {
    FDictionnaireObjets = AObjets;
    FExtensions = AExtensions;
    if (FSousCollection) FSousCollection->AffecterDictionnaires(AObjets, AExtensions);
}

// The sub-collection is a member, so it is destroyed after this body and releases its own elements
// then.
TObjetAffichage::~TObjetAffichage() {
    // An element freed by itself leaves its collection.
    if (FCollection) {
        auto& liste = FCollection->FList;
        liste.erase(std::remove(liste.begin(), liste.end(), this), liste.end());
        if (FCollection->FObjetAffichageCourant == this)
            FCollection->FObjetAffichageCourant = nullptr;
    }
}

// The reactivation is cleared for either value, because an explicit choice replaces the temporary
// one.
void TObjetAffichage::SetChecked(bool AValeur) {
    FChecked = AValeur;
    SetReactiveTemporairement(false);
}

void TObjetAffichage::SetReactiveTemporairement(bool AValeur) {
    // Worked out once, from this element's former value, then copied to all its ancestors. A first
    // call with true raises the pending note; a second one finds the flag already set, computes
    // false and clears the note along the path.
    const bool note = AValeur && AValeur != FReactiveTemporairement;
    for (TObjetAffichage* e = this; e; e = e->Proprietaire()) {
        e->FMessageReactivationEnAttente = note;
        e->FReactiveTemporairement = AValeur;
    }
}

void TObjetAffichage::SetSousCollection(std::unique_ptr<TCollectionAffichage> ACollection) {
    FSousCollection = std::move(ACollection);
    // An element that has no dictionaries yet leaves the new collection its own. They are replaced
    // when the element itself receives some.
    if (FSousCollection && FDictionnaireObjets)
        FSousCollection->AffecterDictionnaires(FDictionnaireObjets, FExtensions);
}

TObjetAffichage* TObjetAffichage::Proprietaire() const {
    return FCollection ? FCollection->Owner() : nullptr;
}

int32_t TObjetAffichage::Position() const {
    return FCollection ? FCollection->IndexOf(this) : -1;
}

bool TObjetAffichage::EstCourant() const {
    return FCollection && FCollection->ObjetAffichageCourant() == this;
}

// The access right is required; any one of the other conditions is then enough. An unchecked
// element with FEtatCoche 2 is shown, with 3 it is not, unless the mode or a reactivation shows
// it. FVisible is not consulted, so callers that need an enabled element test Visible() as well.
bool TObjetAffichage::EstVisibleChecked() const {
    return FVisibleDroitAcces &&
           (FModeArbre == tmShowAll || FModeArbre == tmChangeSettings || FEtatCoche == 1 ||
            FEtatCoche == 2 || FChecked || FReactiveTemporairement);
}

bool TObjetAffichage::EstVisibleJusquALaRacine(bool ADroitAcces) const {
    for (const TObjetAffichage* e = this; e; e = e->Proprietaire())
        if (!e->FVisible || !(ADroitAcces ? e->FVisibleDroitAcces : e->EstVisibleChecked()))
            return false;
    return true;
}

// The search starts at the head of the list, not after this element: from the last of three shown
// siblings the answer is the first one.
TObjetAffichage* TObjetAffichage::ElementVisibleSuivant(bool AMemeNiveau) const {
    const auto premierFrere = [this]() -> TObjetAffichage* {
        if (!FCollection) return nullptr;
        for (TObjetAffichage* e : FCollection->FList)
            if (e != this && e->Visible() && e->EstVisibleChecked()) return e;
        return nullptr;
    };
    TObjetAffichage* proprietaire = Proprietaire();
    // At the root there is nowhere to climb, so the siblings are the only candidates whatever
    // AMemeNiveau says.
    if (!proprietaire || AMemeNiveau) return premierFrere();
    if (proprietaire->EstVisibleJusquALaRacine(false))
        if (TObjetAffichage* frere = premierFrere()) return frere;
    // The result may belong to a higher level than this element, or be null once the root's
    // siblings are exhausted.
    return proprietaire->ElementVisibleSuivant(false);
}

// Works in two passes over the same path, both from the root downwards. The first only asks, the
// second changes, so a refusal at any depth leaves every current element as it was.
bool TObjetAffichage::Selectionner(bool AAvecAncetres, bool AParametre) {
    // The path, deepest first: the chain of current elements below, the element, then its
    // ancestors up to the root.
    std::vector<TObjetAffichage*> chemin;
    for (TCollectionAffichage* sous = SousCollection(); sous && sous->ObjetAffichageCourant();
         sous = sous->ObjetAffichageCourant()->SousCollection())
        chemin.push_back(sous->ObjetAffichageCourant());
    // The descent collected the elements from top to bottom; reversing puts the deepest first.
    // Selecting a tab that has a current display, ancestors included, gives display, tab, group,
    // and the reverse iteration below then visits group, tab, display.
    std::reverse(chemin.begin(), chemin.end());
    chemin.push_back(this);
    if (AAvecAncetres)
        for (TObjetAffichage* e = Proprietaire(); e; e = e->Proprietaire())
            chemin.push_back(e);

    for (auto it = chemin.rbegin(); it != chemin.rend(); ++it) {
        if (!(*it)->SurAvantChangement) continue;
        bool accepter = true;
        (*it)->SurAvantChangement(*it, AParametre, accepter);
        // Handlers that had already accepted are not told of the refusal.
        if (!accepter) return false;
    }
    for (auto it = chemin.rbegin(); it != chemin.rend(); ++it) {
        TObjetAffichage* element = *it;
        TCollectionAffichage* collection = element->Collection();
        // An element outside any collection has no current slot to set, so it gets no after-change
        // event either.
        if (!collection) continue;
        // The outgoing element and its chain of current elements below are told while they are
        // still current. Nothing compares them with the new element, so reselecting the current
        // one raises SurQuitter too, and a deep element can receive it once for each level of the
        // path.
        for (TObjetAffichage* quitte = collection->ObjetAffichageCourant(); quitte;
             quitte = quitte->SousCollection() ? quitte->SousCollection()->ObjetAffichageCourant()
                                               : nullptr)
            if (quitte->SurQuitter) quitte->SurQuitter(quitte, AParametre);
        // Set before the event, so that an after-change handler already sees the new current
        // element at this level.
        collection->SetObjetAffichageCourant(element);
        if (element->SurApresChangement)
            element->SurApresChangement(element, AParametre, element == this);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Work groups, tabs and displays

TGroupeDeTravail::TGroupeDeTravail(TGroupesDeTravail* ACollection, const String& AIdentifiant)
    : TObjetAffichage(ACollection, AIdentifiant) {
    // If the base constructor joined a collection, the group already has dictionaries by now, and
    // the tabs' collection receives them here.
    SetSousCollection(std::make_unique<TOnglets>(this));
}

// Null if the sub-collection has been replaced by one that is not a TOnglets.
TOnglets* TGroupeDeTravail::Onglets() const {
    return dynamic_cast<TOnglets*>(SousCollection());
}

TGroupeDeTravail* TOnglet::GroupeDeTravail() const {
    return dynamic_cast<TGroupeDeTravail*>(Proprietaire());
}

// Without a group this gives 0, whereas CouleurFoncee2 falls back to the base class's blue value.
TColor TOnglet::CouleurFoncee1() const {
    const TGroupeDeTravail* g = GroupeDeTravail();
    return g ? g->JeuxCouleurs().CouleurFoncee : 0;
}

TColor TOnglet::CouleurClaire1() const {
    const TGroupeDeTravail* g = GroupeDeTravail();
    return g ? g->JeuxCouleurs().CouleurClaire : TObjetAffichage::CouleurClaire1();
}

TColor TOnglet::CouleurFoncee2() const {
    const TGroupeDeTravail* g = GroupeDeTravail();
    return g ? g->JeuxCouleurs().CouleurFoncee : 0x00E47501;
}

// The fallback equals that of CouleurFoncee2, not the 0 of the base class, so a tab without a
// group has the same second colour for dark and light.
TColor TOnglet::CouleurClaire2() const {
    const TGroupeDeTravail* g = GroupeDeTravail();
    return g ? g->JeuxCouleurs().CouleurClaire : 0x00E47501;
}

// Climbs through any number of levels, since a display may sit below another element than a tab;
// TOnglet looks only at its direct owner.
TGroupeDeTravail* TAffichage::GroupeDeTravail() const {
    for (TObjetAffichage* e = Proprietaire(); e; e = e->Proprietaire())
        if (auto* g = dynamic_cast<TGroupeDeTravail*>(e)) return g;
    return nullptr;
}

// The one colour a display takes from its group; the others, the selection colour included, stay
// those of the base class.
TColor TAffichage::CouleurFoncee1() const {
    const TGroupeDeTravail* g = GroupeDeTravail();
    return g ? g->CouleurFoncee1() : 0;
}

TAffichage::TAffichage(TCollectionAffichage* ACollection, const String& AIdentifiant)
    : TObjetAffichage(ACollection, AIdentifiant) {}

TAffichage::~TAffichage() = default;

// Destroys the cached bitmap, so a pointer obtained earlier from Image() must not be used after
// this call.
void TAffichage::SetNomImage(const String& AValeur) {
    FNomImage = AValeur;
    FImage.reset();
    FImageFaite = false;
}

TBitmap* TAffichage::Image() {
    if (FImageFaite) return FImage.get();
    // Set before the work, so a failure is remembered too: a missing resource gives null on later
    // calls without another load. A glyph assigned after the first call is not taken up until
    // SetNomImage resets the flag.
    FImageFaite = true;
    const int32_t cote = KtControlsUtils::HauteurCocheMenu();
    // A picture name takes precedence, and if its resource fails to load the glyph is not tried
    // instead.
    if (!FNomImage.empty()) {
        auto complete = std::make_unique<TKtPngImage>();
        try {
            complete->LoadFromResourceNameNoDPI(FNomImage);
        } catch (const Exception&) {
            // A missing picture leaves the menu entry without one.
            return nullptr;
        }
        auto etat = std::make_unique<TKtPngImage>();
        TGestionPngImage::CopierGraphicEtatDepuisGraphicComplet(etat.get(), complete.get(), 0, 6);
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->SetPixelFormat(pf32bit);
        bitmap->SetSize(cote, cote);
        TCanvas* c = bitmap->Canvas();
        // The background is filled with the very colour declared transparent further down; the two
        // have to stay the same for the picture's surroundings to drop out.
        c->Brush()->SetColor(clMenu);
        c->Brush()->SetStyle(bsSolid);
        c->FillRect(Rect(0, 0, cote, cote));
        if (!etat->Empty()) c->StretchDraw(Rect(0, 0, cote, cote), etat.get());
        bitmap->SetTransparent(true);
        bitmap->SetTransparentColor(clMenu);
        FImage = std::move(bitmap);
    } else if (Glyphe().Initialized()) {
        // As the popup menu draws a glyph entry's picture.
        auto bitmap = std::make_unique<TBitmap>(cote, cote);
        TCanvas* c = bitmap->Canvas();
        c->Brush()->SetColor(clMenu);
        c->FillRect(Rect(0, 0, cote, cote));
        KtDrawTessFont::DessinerGlyphe(*c, Rect(0, 0, cote, cote), Glyphe(), taCenter,
                                       taVerticalCenter, clNone);
        bitmap->SetTransparentColor(clMenu);
        FImage = std::move(bitmap);
    }
    return FImage.get();
}

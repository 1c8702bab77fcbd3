#include "application/GestionStructureMenu.h"

#include "platform/rtl/ComparaisonLocale.h"
#include "platform/vcl/Composants.h"
#include "platform/vcl/ListesActions.h"
#include "platform/vcl/Menus.h"

#include <algorithm>

// Drops the structure's pointer to an item that its menu frees.
class TGardienItemsStructure : public TComponent {
public:
    explicit TGardienItemsStructure(TStructureMenu& AStructure)
        : TComponent(nullptr), FStructure(AStructure) {}

protected:
    void Notification(TComponent* AComponent, TOperation AOperation) override {
        TComponent::Notification(AComponent, AOperation);
        // Heard from the component's own destructor: the item is no more than a component.
        if (AOperation == opRemove) FStructure.OublierItem(AComponent);
    }

private:
    TStructureMenu& FStructure;
};

namespace {

// The action given to a built level: its update refreshes the children's actions, then
// hides the separator lines that no longer separate visible items.
class TAction_RethinkLines : public TCustomAction {
    KT_CLASSE(TAction_RethinkLines, TCustomAction)
public:
    explicit TAction_RethinkLines(TMenuItem* AMenu) : TCustomAction(AMenu) {
        // Copied from the item, since the item takes its action's state.
        SetCaption(AMenu->Caption);
        SetVisible(AMenu->Visible);
        SetEnabled(AMenu->Enabled);
        SetImageIndex(AMenu->ImageIndex);
        SetHint(AMenu->Hint);
        SetChecked(AMenu->Checked());
        OnUpdate = [AMenu](TObject*) {
            for (int32_t i = 0; i < AMenu->Count(); ++i)
                AMenu->Items(i)->InitiateAction();
            AMenu->RethinkLines();
        };
        OnExecute = [](TObject*) {};
    }
};

KT_DEFINIR_CLASSE(TAction_RethinkLines, TCustomAction)

void LibererItems(TMenuItem* AMenu, int32_t ADebut, int32_t AFin) {
    for (int32_t k = AFin - 1; k >= ADebut; --k)
        AMenu->Items(k)->Free();
}

} // namespace

bool TStructureMenu::TComparaisonSansCasse::operator()(const String& A, const String& B) const {
    return plateforme::ComparerChainesLocaleSansCasse(A, B) < 0;
}

TStructureMenu::TStructureMenu() : FGardien(std::make_unique<TGardienItemsStructure>(*this)) {}

TStructureMenu::~TStructureMenu() {
    // The items belong to their menus; only the watch on them ends.
    for (const TypeElement& element : FElements)
        if (element.item) element.item->RemoveFreeNotification(FGardien.get());
}

int32_t TStructureMenu::ChercherSecteur(const String& ANom) const {
    const auto it = FLibelles.find(ANom);
    return it == FLibelles.end() ? -1 : it->second;
}

bool TStructureMenu::EstSousSecteur(int32_t A, int32_t B) const {
    for (int32_t s = B; s != -1; s = FSecteurs[static_cast<size_t>(s)].pere)
        if (s == A) return true;
    return A == -1;
}

int32_t TStructureMenu::RangSecteur(int32_t ASecteur) const {
    const auto it = std::find(FRangSects.begin(), FRangSects.end(), ASecteur);
    return it == FRangSects.end() ? -1 : static_cast<int32_t>(it - FRangSects.begin());
}

void TStructureMenu::InsererRangSecteur(int32_t ASecteur, int32_t APere) {
    size_t fin = FRangSects.size();
    if (APere != -1) {
        // Just after the end of the parent's subtree.
        fin = static_cast<size_t>(RangSecteur(APere)) + 1;
        while (fin < FRangSects.size() && EstSousSecteur(APere, FRangSects[fin]))
            ++fin;
    }
    FRangSects.insert(FRangSects.begin() + static_cast<std::ptrdiff_t>(fin), ASecteur);
}

int32_t TStructureMenu::AjouterSecteur(int32_t APere, const String& ANom) {
    if (!ANom.empty()) {
        const int32_t connu = ChercherSecteur(ANom);
        if (connu != -1) {
            TypeSecteur& secteur = FSecteurs[static_cast<size_t>(connu)];
            // A parent that would put the sector inside itself is refused.
            if (secteur.pere == -1 && !EstSousSecteur(connu, APere)) secteur.pere = APere;
            return connu;
        }
    }
    const auto numero = static_cast<int32_t>(FSecteurs.size());
    FSecteurs.push_back({ANom, APere, !ANom.empty()});
    if (!ANom.empty()) FLibelles.emplace(ANom, numero);
    InsererRangSecteur(numero, APere);
    return numero;
}

void TStructureMenu::AjouterSecteurs(const String& AConteneur,
                                     const std::vector<String>& ASecteurs) {
    int32_t conteneur = -1;
    if (!FSecteurs.empty() &&
        plateforme::ComparerChainesLocaleSansCasse(FSecteurs.back().libelle, AConteneur) == 0)
        conteneur = static_cast<int32_t>(FSecteurs.size()) - 1;
    if (conteneur == -1) conteneur = ChercherSecteur(AConteneur);
    if (conteneur == -1) conteneur = AjouterSecteur(-1, AConteneur);
    for (const String& nom : ASecteurs)
        AjouterSecteur(conteneur, nom);
}

int32_t TStructureMenu::AjouterActionMenu(const String& AConteneur, TBasicAction* AAction,
                                          TypePositionDansSecteur APosition) {
    const int32_t s = ChercherSecteur(AConteneur);
    if (s == -1 || !AAction) return -1;
    const int32_t rangS = RangSecteur(s);
    size_t d = FRangElems.size();
    auto precedent = [&]() -> const TypeElement& {
        return FElements[static_cast<size_t>(FRangElems[d - 1])];
    };
    // Past the elements of the sectors shown after s, outside it.
    while (d > 0 && RangSecteur(precedent().secteur) > rangS &&
           !EstSousSecteur(s, precedent().secteur))
        --d;
    // Before s's own elements that the new position must precede.
    while (d > 0 && precedent().secteur == s &&
           (APosition == auDebut || (APosition == aLaSuite && precedent().position == aLaFin)))
        --d;
    const auto numero = static_cast<int32_t>(FElements.size());
    FRangElems.insert(FRangElems.begin() + static_cast<std::ptrdiff_t>(d), numero);
    FElements.push_back({String(), nullptr, AAction, s, APosition});
    return numero;
}

void TStructureMenu::SupprimerElement(int32_t AElement) {
    TMenuItem* item = FElements[static_cast<size_t>(AElement)].item;
    FElements.erase(FElements.begin() + AElement);
    if (item) {
        item->RemoveFreeNotification(FGardien.get());
        item->Free();
    }
    std::erase(FRangElems, AElement);
    for (int32_t& rang : FRangElems)
        if (rang > AElement) --rang;
}

void TStructureMenu::ViderSecteur(int32_t ASecteur) {
    for (auto k = static_cast<int32_t>(FElements.size()) - 1; k >= 0; --k)
        if (FElements[static_cast<size_t>(k)].secteur == ASecteur) SupprimerElement(k);
    for (auto s = static_cast<size_t>(ASecteur) + 1; s < FSecteurs.size(); ++s)
        if (FSecteurs[s].pere == ASecteur) ViderSecteur(static_cast<int32_t>(s));
}

void TStructureMenu::ViderContenu(const String& AConteneur) {
    const int32_t s = ChercherSecteur(AConteneur);
    if (s != -1) ViderSecteur(s);
}

void TStructureMenu::SetSeparateur(const String& ASecteur, bool AAvecSeparateur) {
    const int32_t s = ChercherSecteur(ASecteur);
    if (s != -1) FSecteurs[static_cast<size_t>(s)].separat = AAvecSeparateur;
}

void TStructureMenu::OublierItem(const TComponent* AItem) {
    // Compared as addresses: the item is being destroyed (single inheritance, one address).
    for (TypeElement& element : FElements)
        if (static_cast<const void*>(element.item) == static_cast<const void*>(AItem))
            element.item = nullptr;
}

void TStructureMenu::MettreAJourMenu(TMenuItem* ATopMenu, const String& ASecteur) {
    if (!ATopMenu) return;
    const int32_t s = ChercherSecteur(ASecteur);
    size_t r = 0;
    while (r < FRangElems.size() && FElements[static_cast<size_t>(FRangElems[r])].secteur < s)
        ++r;
    ConstruireNiveau(ATopMenu, s, r);
}

void TStructureMenu::PlacerSeparateur(TMenuItem* AMenu, int32_t ASecteur, int32_t& AIndice) {
    const bool separat = FSecteurs[static_cast<size_t>(ASecteur)].separat;
    if (AIndice < AMenu->Count() && AMenu->Items(AIndice)->IsLine()) {
        if (separat)
            ++AIndice;
        else
            AMenu->Items(AIndice)->Free();
        return;
    }
    if (!separat) return;
    auto* ligne = Creer<TMenuItem>(AMenu);
    ligne->Caption = cLineCaption;
    AMenu->Insert(AIndice++, ligne);
    AMenu->AutoLineReduction = maAutomatic;
}

void TStructureMenu::PoserItem(TMenuItem* AMenu, TypeElement& AElement, int32_t AIndice) {
    if (!AElement.item) {
        AElement.item = Creer<TMenuItem>(AMenu);
        AElement.item->FreeNotification(FGardien.get());
    }
    // An item built under another top item moves here rather than being left behind.
    AMenu->Insert(AIndice, AElement.item);
}

void TStructureMenu::ConstruireNiveau(TMenuItem* AMenu, int32_t ASecteur, size_t& ARang) {
    int32_t i = 0;
    int32_t precedent =
        ARang < FRangElems.size() ? FElements[static_cast<size_t>(FRangElems[ARang])].secteur : -1;
    while (ARang < FRangElems.size()) {
        TypeElement& element = FElements[static_cast<size_t>(FRangElems[ARang])];
        const int32_t e = element.secteur;
        if (!EstSousSecteur(ASecteur, e)) break;
        if (e != precedent) {
            // A new sector begins, not a return to an enclosing one.
            if (!EstSousSecteur(e, precedent)) PlacerSeparateur(AMenu, e, i);
            precedent = e;
        }
        const int32_t j = element.item ? AMenu->IndexOf(element.item) : -1;
        if (j >= i) {
            LibererItems(AMenu, i, j);
            ++ARang;
            ++i;
            continue;
        }
        PoserItem(AMenu, element, i++);
        ++ARang;
        if (element.libelle.empty()) {
            element.item->SetAction(element.action);
        } else {
            element.item->Caption = element.libelle;
            ConstruireNiveau(element.item, e, ARang);
        }
    }
    LibererItems(AMenu, i, AMenu->Count());
    if (auto* ancienne = dynamic_cast<TAction_RethinkLines*>(AMenu->Action())) {
        AMenu->SetAction(nullptr);
        ancienne->Free();
    }
    AMenu->SetAction(Creer<TAction_RethinkLines>(AMenu));
}

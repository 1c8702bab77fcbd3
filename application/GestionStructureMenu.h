#pragma once
// A drop-down menu that several parts of the program fill without knowing of each other: a
// tree of named sectors, each holding actions (at its start, after its own, or at its end)
// and sub-sectors, a named sector set apart by a separator line. MettreAJourMenu builds or
// refreshes the menu items under a top item, reusing the items it made before.

#include "platform/rtl/Chaines.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class TBasicAction;
class TComponent;
class TMenuItem;
class TGardienItemsStructure;

enum TypePositionDansSecteur : uint8_t { auDebut, aLaSuite, aLaFin };

class TStructureMenu {
public:
    struct TypeSecteur {
        String libelle; // empty for an anonymous sector
        int32_t pere = -1;
        bool separat = false; // a separator line before the sector's first item
    };
    struct TypeElement {
        String libelle; // empty for an action; otherwise a sub-menu head
        TMenuItem* item = nullptr;
        TBasicAction* action = nullptr;
        int32_t secteur = -1;
        TypePositionDansSecteur position = aLaSuite;
    };

    TStructureMenu();
    ~TStructureMenu();
    TStructureMenu(const TStructureMenu&) = delete;
    TStructureMenu& operator=(const TStructureMenu&) = delete;

    // Each name becomes a sub-sector of the container, made a top-level sector if unknown.
    void AjouterSecteurs(const String& AConteneur, const std::vector<String>& ASecteurs);
    // The new element's number; -1, nothing added, for an unknown sector or no action.
    int32_t AjouterActionMenu(const String& AConteneur, TBasicAction* AAction,
                              TypePositionDansSecteur APosition);
    // Frees the items of the sector's elements and of its sub-sectors'; the sectors stay.
    void ViderContenu(const String& AConteneur);
    void SetSeparateur(const String& ASecteur, bool AAvecSeparateur);
    // Builds the items of the sector (of everything for an empty or unknown name).
    void MettreAJourMenu(TMenuItem* ATopMenu, const String& ASecteur);

    // Sector number by name (case ignored); -1 when unknown.
    int32_t ChercherSecteur(const String& ANom) const;
    const std::vector<TypeElement>& Elements() const { return FElements; }

private:
    struct TComparaisonSansCasse {
        bool operator()(const String& A, const String& B) const;
    };

    int32_t AjouterSecteur(int32_t APere, const String& ANom);
    bool EstSousSecteur(int32_t A, int32_t B) const;
    int32_t RangSecteur(int32_t ASecteur) const;
    void InsererRangSecteur(int32_t ASecteur, int32_t APere);
    void ViderSecteur(int32_t ASecteur);
    void SupprimerElement(int32_t AElement);
    void ConstruireNiveau(TMenuItem* AMenu, int32_t ASecteur, size_t& ARang);
    void PlacerSeparateur(TMenuItem* AMenu, int32_t ASecteur, int32_t& AIndice);
    void PoserItem(TMenuItem* AMenu, TypeElement& AElement, int32_t AIndice);
    void OublierItem(const TComponent* AItem);

    std::vector<TypeElement> FElements;
    std::vector<TypeSecteur> FSecteurs;
    std::map<String, int32_t, TComparaisonSansCasse> FLibelles;
    std::vector<int32_t> FRangSects;
    std::vector<int32_t> FRangElems;
    // Hears of the items freed by their menus, so that no element keeps a dead item.
    std::unique_ptr<TGardienItemsStructure> FGardien;

    friend class TGardienItemsStructure;
};
